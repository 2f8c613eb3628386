// IOF XML 2.0.3 result lists: clock texts, statuses as attributes.

#include <algorithm>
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
  // An absent element ends here, so callers can pass the result of child() untested.
  if (!time) return std::nullopt;
  if (pugi::xml_node clock = time.child("Clock")) return ReadClockText(clock.child_value());
  return ReadClockText(time.child_value());
}

// A CourseLength in metres; the unit attribute may say km.
std::int32_t ReadLength(pugi::xml_node length) {
  // Gives 0, the mark for no length, for an empty, unreadable, negative or huge value. With unit
  // "km", "5.4" becomes 5400; with any other unit, or none, the number counts as metres.
  const std::string_view text = TrimBlanks(length.child_value());
  if (text.empty()) return 0;
  const std::string_view unit = length.attribute("unit").value();
  // The number as the file writes it, whatever the locale's decimal sign (atof would use it).
  const std::string_view number = text.front() == '+' ? text.substr(1) : text;
  double value = 0;
  // from_chars stops at the first character that is not part of the number and still succeeds, so
  // "5400 m" reads as 5400.
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) value = 0;
  const double metres = unit == "km" ? value * 1000 : value;
  // The range test comes before the cast because converting a double that does not fit is
  // undefined; it also turns away infinity and NaN, which from_chars accepts. Adding 0.5 rounds to
  // the nearest metre.
  return metres > 0 && metres < 1e9 ? static_cast<std::int32_t>(metres + 0.5) : 0;
}

// A person may have several Given elements; those with text are joined by one blank in file order.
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

// The EventRaceId a RaceResult names.
std::string_view RaceId(pugi::xml_node raceResult) {
  const std::string_view id = ChildText(raceResult, "EventRaceId");
  return id.empty() ? ChildText(raceResult.child("EventRace"), "EventRaceId") : id;
}

// The races the results belong to: the Event's EventRaces in their order, then any other
// EventRaceId of a RaceResult as it first comes; "" stands for a Result outside any
// RaceResult. Only the races some result belongs to.
std::vector<std::string> RacesOf(pugi::xml_node root) {
  std::vector<std::string> used;
  const auto use = [&used](std::string_view id) {
    if (std::find(used.begin(), used.end(), id) == used.end()) used.emplace_back(id);
  };
  const auto visit = [&use](pugi::xml_node person) {
    if (person.child("Result")) use("");
    for (pugi::xml_node race = person.child("RaceResult"); race; race = race.next_sibling("RaceResult")) {
      use(RaceId(race));
    }
  };
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    for (pugi::xml_node person = classResult.child("PersonResult"); person;
         person = person.next_sibling("PersonResult")) {
      visit(person);
    }
    for (pugi::xml_node team = classResult.child("TeamResult"); team; team = team.next_sibling("TeamResult")) {
      for (pugi::xml_node person = team.child("PersonResult"); person; person = person.next_sibling("PersonResult")) {
        visit(person);
      }
    }
  }
  std::vector<std::string> races;
  if (std::find(used.begin(), used.end(), "") != used.end()) races.emplace_back();
  for (pugi::xml_node race = root.child("Event").child("EventRace"); race; race = race.next_sibling("EventRace")) {
    const std::string_view id = ChildText(race, "EventRaceId");
    if (std::find(used.begin(), used.end(), id) != used.end() &&
        std::find(races.begin(), races.end(), id) == races.end()) {
      races.emplace_back(id);
    }
  }
  for (const std::string& id : used) {
    if (std::find(races.begin(), races.end(), id) == races.end()) races.push_back(id);
  }
  return races;
}

// The person's Result in race: of a file of one race its Result, else that of its one
// RaceResult; empty when the person did not run it.
pugi::xml_node ResultOfRace(pugi::xml_node personResult, const RaceRead& race) {
  if (race.number == 0) {
    if (pugi::xml_node result = personResult.child("Result")) return result;
    return personResult.child("RaceResult").child("Result");
  }
  if (race.id.empty()) return personResult.child("Result");
  for (pugi::xml_node raceResult = personResult.child("RaceResult"); raceResult;
       raceResult = raceResult.next_sibling("RaceResult")) {
    if (RaceId(raceResult) == race.id) return raceResult.child("Result");
  }
  return {};
}

Runner ReadRunner(pugi::xml_node personResult, pugi::xml_node result, std::pmr::memory_resource* storage) {
  Runner runner(storage);
  const pugi::xml_node personName = personResult.child("Person").child("PersonName");
  JoinName(ChildText(personName, "Family"), GivenNames(personName), runner.name);
  runner.club = ClubName(personResult.child("Club"));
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

// Tries the short name on the result itself, then the short name in its Class, then the full name
// there.
std::string ClassName(pugi::xml_node classResult) {
  std::string name(ChildText(classResult, "ClassShortName"));
  if (name.empty()) name = ChildText(classResult.child("Class"), "ClassShortName");
  if (name.empty()) name = ChildText(classResult.child("Class"), "Name");
  return name;
}

// A relay team: each PersonResult is one leg, its Result's TeamSequence the leg's number
// (else its place among the team's members).
void ReadTeam(pugi::xml_node team, const RaceRead& race, std::vector<LegRunner>& runners, TeamCounts& counts,
              std::pmr::memory_resource* storage) {
  const std::string_view teamClub = ClubName(team.child("Club"));
  std::optional<std::int32_t> teamStart = ReadTime(team.child("StartTime"));
  if (!teamStart) {
    for (pugi::xml_node person = team.child("PersonResult"); person; person = person.next_sibling("PersonResult")) {
      const auto start = ReadTime(ResultOfRace(person, race).child("StartTime"));
      if (start && (!teamStart || *start < *teamStart)) teamStart = start;
    }
  }
  long position = 0;
  for (pugi::xml_node person = team.child("PersonResult"); person; person = person.next_sibling("PersonResult")) {
    ++position;
    const pugi::xml_node result = ResultOfRace(person, race);
    // Of a multi-race event, a member without a result of this race ran only the others.
    if (race.number != 0 && !result) continue;
    LegRunner& legRunner = runners.emplace_back(LegRunner{0, ReadRunner(person, result, storage)});
    Runner& runner = legRunner.runner;
    if (runner.club.empty()) runner.club = teamClub;
    const std::int32_t offset =
        runner.startClock != kNoClock && teamStart ? (runner.startClock - *teamStart % 86400 + 86400) % 86400 : 0;
    CountFromLegStart(runner, FinishLessStart(result), offset, counts);
    std::string_view sequence = ChildText(result, "TeamSequence");
    if (sequence.empty()) sequence = ChildText(person, "TeamSequence");
    const auto leg = ReadSecondsText(sequence);
    legRunner.leg = leg && *leg > 0 ? *leg : position;
  }
}

// The classes of one race, in file order.
void ReadRace(pugi::xml_node root, const RaceRead& race, Event& event) {
  std::pmr::memory_resource* storage = event.Storage();
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    const std::string name = ClassName(classResult);
    if (classResult.child("PersonResult")) {
      EventClass eventClass;
      eventClass.name = name + race.suffix;
      eventClass.runners.reserve(CountChildren(classResult, "PersonResult"));
      for (pugi::xml_node person = classResult.child("PersonResult"); person;
           person = person.next_sibling("PersonResult")) {
        const pugi::xml_node result = ResultOfRace(person, race);
        if (race.number == 0 || result) eventClass.runners.push_back(ReadRunner(person, result, storage));
      }
      // The class's length is its first runner's where the file gives one.
      for (const Runner& runner : eventClass.runners) {
        if (runner.courseLength > 0) {
          eventClass.length = runner.courseLength;
          break;
        }
      }
      // A class of a multi-race event that did not run this race is no class of it.
      if (race.number == 0 || !eventClass.runners.empty()) event.classes.push_back(std::move(eventClass));
    }
    if (classResult.child("TeamResult")) ReadRelayClass(classResult, name, race, ReadTeam, event);
  }
}

}  // namespace

bool ReadIof2ResultList(pugi::xml_node root, Event& event, ReadError&) {
  event.title = ChildText(root.child("Event"), "Name");
  // A multi-race event's results are all read: each race's classes are classes of their own,
  // their names ending in the race's place among the event's races ("H21 (2)").
  const std::vector<std::string> races = RacesOf(root);
  if (races.size() <= 1) {
    ReadRace(root, RaceRead{}, event);
    return true;
  }
  for (std::size_t i = 0; i < races.size(); ++i) {
    const long number = static_cast<long>(i) + 1;
    ReadRace(root, RaceRead{number, " (" + std::to_string(number) + ")", races[i]}, event);
  }
  return true;
}

}  // namespace formats
