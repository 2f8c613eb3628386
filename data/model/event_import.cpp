/*
 * Copies a read event into the course catalogue, one runner at a time. ImportEventFile reads the
 * file and passes the event to ImportEvent, which picks a course for each accepted runner and
 * appends a record there. Courses are looked up only after a runner is accepted, so a class
 * without one adds none.
 */
#include "data/model/event_import.h"

#include <algorithm>
#include <map>
#include <string>

#include "data/formats/read_event.h"
#include "data/formats/text_decoding.h"

namespace virelka {
namespace {

// The control codes of a runner's course as one key; empty when any code is missing.
std::string_view CodeKey(const formats::Runner& runner) {
  const std::string_view codes = runner.controlCodes;
  // A leading or doubled ';' means a missing code: "31;;33" gives no key, and the runner's course
  // then goes by controls and length.
  if (codes.starts_with(';') || codes.find(";;") != std::string_view::npos) return {};
  return codes;
}

}  // namespace

void ImportEvent(const formats::Event& event, CResultFile& results) {
  results.textEncoding = platform::TextEncoding::kUtf8;
  results.title = event.title;
  std::map<std::string, int, std::less<>> byCodes;  // code sequence -> course position
  for (const formats::EventClass& eventClass : event.classes) {
    const std::string_view group = formats::CutUtf8(eventClass.name, kMaxGroupNameBytes);
    const int controls = formats::ControlCount(eventClass);
    for (const formats::Runner& runner : eventClass.runners) {
      if (!runner.ok || runner.result <= 0) continue;
      const std::int32_t length = formats::CourseLength(eventClass, runner);
      const std::string_view codes = CodeKey(runner);
      CCourse* course = nullptr;
      if (codes.empty()) {
        course = &results.courses.FindOrAdd(controls, length);
      } else if (auto it = byCodes.find(codes); it != byCodes.end()) {
        course = &results.courses.Item(it->second);
      } else {
        // The first runner with a code sequence fixes the course's control count and length; later
        // ones join it whatever their own length.
        course = &results.courses.AddUnindexed(static_cast<std::int32_t>(runner.punches.size()), length);
        // Taken after the add, the count is the new course's position for Item.
        byCodes.emplace(std::string(codes), results.courses.Count());
      }
      course->groups.Add(std::string(group));
      RunnerRecord& record = course->runners.emplace_back();
      record.Clear();
      record.SetGroup(group);
      record.SetName(formats::CutUtf8(runner.name, kMaxRunnerNameBytes));
      record.result = runner.result;
      const std::vector<std::int32_t> legs = formats::LegTimes(runner);
      int stored = 0;
      for (const std::int32_t leg : legs) {
        // Stopping rather than skipping keeps the splits consecutive: legs 95, 80, 0, 70 store
        // only 95 and 80.
        if (stored == kMaxStoredSplits || leg == formats::kUnknownLeg || leg <= 0) break;
        record.splits[stored++] = leg;
      }
      course->legCount = std::max(course->legCount, stored);
    }
  }
  results.courses.SettleLegCounts();
}

int ImportEventFile(const char* path, CResultFile& results) {
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  if (!formats::ReadEventFile(path, event, format, error)) {
    results.lastError = error;
    const bool notRead = error.failure == formats::ReadFailure::kCannotOpen ||
                         error.failure == formats::ReadFailure::kTooLarge ||
                         error.failure == formats::ReadFailure::kOutOfMemory;
    // A fault without a line gives 1, as 0 would read as success.
    return notRead ? -1 : std::max(error.line, 1);
  }
  results.path = path;
  ImportEvent(event, results);
  return 0;
}

}  // namespace virelka
