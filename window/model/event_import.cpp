#include "window/model/event_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "data/formats/read_event.h"

namespace virelka {
namespace {

// The control codes of a runner's course as one key; empty when any code is missing.
std::string_view CodeKey(const formats::Runner& runner) {
  const std::string_view codes = runner.controlCodes;
  if (codes.starts_with(';') || codes.find(";;") != std::string_view::npos) return {};
  return codes;
}

// Fills record's leg slots and masks from runner's punches; false when no leg of the
// runner, the finish leg included, has a known time above 0 s.
bool FillLegs(const formats::Runner& runner, RunnerRecord& record) {
  const std::vector<std::int32_t> legs = formats::LegTimes(runner);
  bool anyKnown = false;
  for (const std::int32_t leg : legs) anyKnown = anyKnown || (leg != formats::kUnknownLeg && leg > 0);
  // The slots add up to the time at every control that is known: a slot whose leg is
  // unknown holds 0, unless a known control ends it, when it holds the time of the whole
  // stretch since the last known control.
  // The finish leg goes after the controls, as a QLX line may list it, where a slot is left.
  const int controls = static_cast<int>(runner.punches.size());
  const int stored = std::min(controls + 1, kMaxStoredSplits);
  std::int32_t lastKnown = 0;
  for (int slot = 0; slot < stored; ++slot) {
    const std::int32_t punch = slot < controls ? runner.punches[static_cast<std::size_t>(slot)] : runner.result;
    const std::int32_t leg = legs[static_cast<std::size_t>(slot)];
    if (leg == formats::kUnknownLeg || leg <= 0) record.unknownLegs |= SlotMask{1} << slot;
    if (punch == formats::kMissingPunch) {
      record.unknownControls |= SlotMask{1} << slot;
      continue;
    }
    record.splits[slot] = static_cast<std::int32_t>(std::int64_t{punch} - lastKnown);
    lastKnown = punch;
  }
  return anyKnown;
}

// What event holds of the memory: its runners and the texts and punches they keep.
std::size_t EventBytes(const formats::Event& event) {
  std::size_t bytes = 0;
  for (const formats::EventClass& eventClass : event.classes) {
    bytes += sizeof(formats::EventClass) + eventClass.runners.capacity() * sizeof(formats::Runner);
    for (const formats::Runner& runner : eventClass.runners) {
      bytes += runner.name.capacity() + runner.club.capacity() + runner.controlCodes.capacity() +
               runner.courseVariant.capacity() + runner.punches.capacity() * sizeof(std::int32_t) +
               runner.punchFractions.capacity();
    }
  }
  return bytes;
}

// Whether making the records of event's runners, beside the event and the file's bytes,
// would pass what a results file of fileBytes may take (8 × its size + 64 MiB, as every
// reader keeps): the file is then refused before the records are made. A file of rows of a
// few bytes each reads within the budget but costs a record of some 300 bytes a runner.
bool RecordsOverBudget(const formats::Event& event, std::uintmax_t fileBytes) {
  constexpr std::uintmax_t kProcessBytes = std::uintmax_t{20} << 20;
  std::uintmax_t runners = 0;
  for (const formats::EventClass& eventClass : event.classes) runners += eventClass.runners.size();
  const std::uintmax_t need = kProcessBytes + fileBytes + EventBytes(event) + runners * sizeof(RunnerRecord);
  return need > 8 * fileBytes + (std::uintmax_t{64} << 20);
}

}  // namespace

void ImportEvent(const formats::Event& event, CResultFile& results) {
  results.textEncoding = platform::TextEncoding::kUtf8;
  results.title = event.title;
  results.notes = event.notes;
  std::map<std::string, int, std::less<>> byCodes;  // code sequence -> course position
  for (const formats::EventClass& eventClass : event.classes) {
    const std::string_view group = eventClass.name;
    const int controls = formats::ControlCount(eventClass);
    int withoutLegs = 0;
    int beyondChart = 0;  // the most controls of a runner whose course the chart cuts
    for (const formats::Runner& runner : eventClass.runners) {
      // A not-competing runner with a valid result takes part like any other.
      if (!runner.ok || runner.result <= 0) {
        ++results.runnersWithoutResult;
        continue;
      }
      RunnerRecord record;
      record.Clear();
      if (!FillLegs(runner, record)) {
        ++withoutLegs;  // nothing to compare: every leg unknown
        continue;
      }
      record.SetWholeGroup(group);
      record.SetWholeName(runner.name);
      record.result = runner.result;
      const std::int32_t length = formats::CourseLength(eventClass, runner);
      const std::string_view codes = CodeKey(runner);
      CCourse* course = nullptr;
      if (codes.empty()) {
        course = &results.courses.FindOrAdd(controls, length);
      } else if (auto it = byCodes.find(codes); it != byCodes.end()) {
        course = &results.courses.Item(it->second);
      } else {
        course = &results.courses.AddUnindexed(static_cast<std::int32_t>(runner.punches.size()), length);
        byCodes.emplace(std::string(codes), results.courses.Count());
      }
      course->groups.Add(std::string(group));
      if (static_cast<int>(runner.punches.size()) > kMaxStoredSplits)
        beyondChart = std::max(beyondChart, static_cast<int>(runner.punches.size()));
      course->legCount = std::max(course->legCount, std::min(static_cast<std::int32_t>(runner.punches.size()) + 1,
                                                             std::int32_t{kMaxStoredSplits}));
      course->runners.push_back(std::move(record));
    }
    if (withoutLegs > 0) {
      formats::Note note;
      note.kind = formats::NoteKind::kRunnersWithoutLegs;
      note.className = eventClass.name;
      note.count = withoutLegs;
      results.notes.push_back(std::move(note));
    }
    if (beyondChart > 0) {
      formats::Note note;
      note.kind = formats::NoteKind::kControlsBeyondChart;
      note.className = eventClass.name;
      note.detail = std::to_string(kMaxStoredSplits);
      note.count = beyondChart;
      results.notes.push_back(std::move(note));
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
    return notRead ? -1 : std::max(error.line, 1);
  }
  std::error_code sizeError;
  const std::uintmax_t fileBytes = std::filesystem::file_size(path, sizeError);
  if (!sizeError && RecordsOverBudget(event, fileBytes)) {
    results.lastError = {};
    results.lastError.failure = formats::ReadFailure::kOutOfMemory;
    return -1;
  }
  results.path = path;
  ImportEvent(event, results);
  return 0;
}

}  // namespace virelka
