// IOF XML 2.0.3 result lists: clock texts, statuses as attributes.

#include <charconv>
#include <system_error>
#include <optional>
#include <string>
#include <vector>

#include "data/formats/clock_text.h"
#include "data/formats/iof_readers.h"
#include "data/formats/text_decoding.h"
#include "data/formats/xml_document.h"

namespace formats {
namespace {

// A time element's text, or its Clock child's.
std::optional<std::int32_t> ReadTime(pugi::xml_node time) {
  if (!time) return std::nullopt;
  if (pugi::xml_node clock = time.child("Clock")) return ReadClockText(clock.child_value());
  return ReadClockText(time.child_value());
}

// A CourseLength in metres; the unit attribute may say km.
std::int32_t ReadLength(pugi::xml_node length) {
  const std::string_view text = TrimBlanks(length.child_value());
  if (text.empty()) return 0;
  const std::string_view unit = length.attribute("unit").value();
  // The number as the file writes it, whatever the locale's decimal sign (atof would use it).
  const std::string_view number = text.front() == '+' ? text.substr(1) : text;
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) value = 0;
  const double metres = unit == "km" ? value * 1000 : value;
  return metres > 0 && metres < 1e9 ? static_cast<std::int32_t>(metres + 0.5) : 0;
}

std::string GivenNames(pugi::xml_node personName) {
  std::string given;
  for (pugi::xml_node part = personName.child("Given"); part; part = part.next_sibling("Given")) {
    const std::string_view text = TrimBlanks(part.child_value());
    if (text.empty()) continue;
    if (!given.empty()) given += ' ';
    given += text;
  }
  return given;
}

// The text of a time element, or of its Clock child.
std::string_view TimeText(pugi::xml_node time) {
  if (pugi::xml_node clock = time.child("Clock")) return clock.child_value();
  return time.child_value();
}

// Finish minus start, across midnight; 0 when either is missing.
std::int32_t FinishLessStart(pugi::xml_node result) {
  const auto start = ReadTime(result.child("StartTime"));
  const auto finish = ReadTime(result.child("FinishTime"));
  if (start && finish) return (*finish - *start + 86400) % 86400;
  return 0;
}

// Time, else finish minus start.
void ReadResultTime(pugi::xml_node result, Runner& runner) {
  const std::int32_t finishLessStart = FinishLessStart(result);
  if (const auto time = ReadTime(result.child("Time"))) {
    runner.result = *time;
    runner.resultFraction = TenthsOf(TimeText(result.child("Time")));
    SetAdjustment(runner, finishLessStart);
    return;
  }
  runner.result = finishLessStart;
}

// A club's name, else its short name.
std::string_view ClubName(pugi::xml_node club) {
  const std::string_view name = ChildText(club, "Name");
  return name.empty() ? ChildText(club, "ShortName") : name;
}

Runner ReadRunner(pugi::xml_node personResult, std::pmr::memory_resource* storage) {
  Runner runner(storage);
  const pugi::xml_node personName = personResult.child("Person").child("PersonName");
  JoinName(ChildText(personName, "Family"), GivenNames(personName), runner.name);
  runner.club = ClubName(personResult.child("Club"));
  const pugi::xml_node result = personResult.child("Result");
  ReadResultTime(result, runner);
  if (const auto start = ReadTime(result.child("StartTime"))) runner.startClock = *start % 86400;
  const pugi::xml_node variant = result.child("CourseVariant");
  pugi::xml_node length = result.child("CourseLength");
  if (!length) length = variant.child("CourseLength");
  runner.courseLength = ReadLength(length);
  runner.courseVariant = ChildText(variant, "Name");
  ReserveIofPunches(result, runner);
  for (pugi::xml_node split = result.child("SplitTime"); split; split = split.next_sibling("SplitTime")) {
    if (std::string_view(split.attribute("status").value()) == "Additional") continue;
    AddIofPunch(ReadTime(split.child("Time")), TimeText(split.child("Time")), ChildText(split, "ControlCode"), runner);
  }
  SettleIofTenths(runner);
  // A runner whose status the file leaves out is not taken as OK.
  SetIofStatus(result.child("CompetitorStatus").attribute("value").value(), runner);
  return runner;
}

std::string ClassName(pugi::xml_node classResult) {
  std::string name(ChildText(classResult, "ClassShortName"));
  if (name.empty()) name = ChildText(classResult.child("Class"), "ClassShortName");
  if (name.empty()) name = ChildText(classResult.child("Class"), "Name");
  return name;
}

// A relay team: each PersonResult is one leg, its Result's TeamSequence the leg's number
// (else its place among the team's members).
void ReadTeam(pugi::xml_node team, const RaceRead&, std::vector<LegRunner>& runners, TeamCounts& counts,
              std::pmr::memory_resource* storage) {
  const std::string_view teamClub = ClubName(team.child("Club"));
  std::optional<std::int32_t> teamStart = ReadTime(team.child("StartTime"));
  if (!teamStart) {
    for (pugi::xml_node person = team.child("PersonResult"); person; person = person.next_sibling("PersonResult")) {
      const auto start = ReadTime(person.child("Result").child("StartTime"));
      if (start && (!teamStart || *start < *teamStart)) teamStart = start;
    }
  }
  long position = 0;
  for (pugi::xml_node person = team.child("PersonResult"); person; person = person.next_sibling("PersonResult")) {
    ++position;
    LegRunner& legRunner = runners.emplace_back(LegRunner{0, ReadRunner(person, storage)});
    Runner& runner = legRunner.runner;
    if (runner.club.empty()) runner.club = teamClub;
    const pugi::xml_node result = person.child("Result");
    const std::int32_t offset =
        runner.startClock != kNoClock && teamStart ? (runner.startClock - *teamStart % 86400 + 86400) % 86400 : 0;
    CountFromLegStart(runner, FinishLessStart(result), offset, counts);
    std::string_view sequence = ChildText(result, "TeamSequence");
    if (sequence.empty()) sequence = ChildText(person, "TeamSequence");
    const auto leg = ReadSecondsText(sequence);
    legRunner.leg = leg && *leg > 0 ? *leg : position;
  }
}

}  // namespace

bool ReadIof2ResultList(pugi::xml_node root, Event& event, ReadError&) {
  pugi::xml_node eventNode = root.child("Event");
  event.title = ChildText(eventNode, "Name");
  std::pmr::memory_resource* storage = event.Storage();
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    const std::string name = ClassName(classResult);
    if (classResult.child("PersonResult")) {
      EventClass& eventClass = event.classes.emplace_back();
      eventClass.name = name;
      eventClass.runners.reserve(CountChildren(classResult, "PersonResult"));
      for (pugi::xml_node person = classResult.child("PersonResult"); person;
           person = person.next_sibling("PersonResult")) {
        eventClass.runners.push_back(ReadRunner(person, storage));
      }
      // The class's length is its first runner's where the file gives one.
      for (const Runner& runner : eventClass.runners) {
        if (runner.courseLength > 0) {
          eventClass.length = runner.courseLength;
          break;
        }
      }
    }
    if (classResult.child("TeamResult")) ReadRelayClass(classResult, name, RaceRead{}, ReadTeam, event);
  }
  return true;
}

}  // namespace formats
