// IOF XML 3.0 result lists: times in seconds, statuses as words, relays as team results.

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "data/formats/clock_text.h"
#include "data/formats/iof_readers.h"
#include "data/formats/text_decoding.h"
#include "data/formats/xml_document.h"

namespace formats {
namespace {

// ReadSecondsText serves here as a plain number reader: a fraction of a metre is dropped, and a
// text that does not read gives 0, the mark for no length.
std::int32_t ReadLength(pugi::xml_node course) {
  const auto metres = ReadSecondsText(ChildText(course, "Length"));
  return metres ? *metres : 0;
}

// The Organisation child of node; some timing programs spell it Organization.
pugi::xml_node OrganisationOf(pugi::xml_node node) {
  const pugi::xml_node organisation = node.child("Organisation");
  return organisation ? organisation : node.child("Organization");
}

// An organisation's name, else its short name.
std::string_view OrganisationName(pugi::xml_node organisation) {
  const std::string_view name = ChildText(organisation, "Name");
  return name.empty() ? ChildText(organisation, "ShortName") : name;
}

// Finish minus start: the date-times make a race past midnight come out right. 0 when
// either is missing.
std::int32_t FinishLessStart(pugi::xml_node result) {
  const auto start = ReadDateTimeText(ChildText(result, "StartTime"));
  const auto finish = ReadDateTimeText(ChildText(result, "FinishTime"));
  if (start && finish && *finish > *start && *finish - *start < 366LL * 86400) {
    return static_cast<std::int32_t>(*finish - *start);
  }
  return 0;
}

// Time, else finish minus start.
void ReadResultTime(pugi::xml_node result, Runner& runner) {
  const std::int32_t finishLessStart = FinishLessStart(result);
  const std::string_view text = ChildText(result, "Time");
  if (const auto time = ReadSecondsText(text)) {
    runner.result = *time;
    runner.resultFraction = TenthsOf(text);
    SetAdjustment(runner, finishLessStart);
    return;
  }
  runner.result = finishLessStart;
}

// The runner's name from a Person element.
void ReadPerson(pugi::xml_node person, Runner& runner) {
  const pugi::xml_node name = person.child("Name");
  JoinName(ChildText(name, "Family"), ChildText(name, "Given"), runner.name);
}

void ReadResult(pugi::xml_node result, Runner& runner) {
  ReadResultTime(result, runner);
  runner.startClock = ClockOfDay(ChildText(result, "StartTime"));
  const pugi::xml_node course = result.child("Course");
  runner.courseLength = ReadLength(course);
  runner.courseVariant = ChildText(course, "Name");
  ReserveIofPunches(result, runner);
  for (pugi::xml_node split = result.child("SplitTime"); split; split = split.next_sibling("SplitTime")) {
    const std::string_view status = split.attribute("status").value();
    if (status == "Additional") continue;
    const std::string_view text = ChildText(split, "Time");
    const auto time = status != "Missing" ? ReadSecondsText(text) : std::nullopt;
    AddIofPunch(time, text, ChildText(split, "ControlCode"), runner);
  }
  SettleIofTenths(runner);
  SetIofStatus(ChildText(result, "Status"), runner);
}

// A race number as the file writes it; nothing when the text is not a positive whole number.
std::optional<long> ReadRaceNumber(std::string_view text) {
  text = TrimBlanks(text);
  long number = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (failure != std::errc() || end != text.data() + text.size() || number <= 0) return std::nullopt;
  return number;
}

// The race a Result belongs to: its raceNumber attribute (some writers give a RaceNumber
// child instead), else its place among the results that follow the same person.
long RaceOf(pugi::xml_node result, long position) {
  std::string_view text = result.attribute("raceNumber").value();
  if (text.empty()) text = ChildText(result, "RaceNumber");
  return ReadRaceNumber(text).value_or(position);
}

// Calls visit(result, race) for each Result child of holder (a PersonResult or a
// TeamMemberResult, where each Person starts its own results).
template <typename Visit>
void ForEachResult(pugi::xml_node holder, Visit visit) {
  long position = 0;
  for (pugi::xml_node child = holder.first_child(); child; child = child.next_sibling()) {
    if (std::strcmp(child.name(), "Person") == 0) {
      position = 0;
    } else if (std::strcmp(child.name(), "Result") == 0) {
      ++position;
      visit(child, RaceOf(child, position));
    }
  }
}

// The races the file's results belong to, in ascending order.
std::vector<long> RacesOf(pugi::xml_node root) {
  std::vector<long> races;
  const auto add = [&races](pugi::xml_node, long race) {
    if (std::find(races.begin(), races.end(), race) == races.end()) races.push_back(race);
  };
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    for (pugi::xml_node person = classResult.child("PersonResult"); person;
         person = person.next_sibling("PersonResult")) {
      ForEachResult(person, add);
    }
    for (pugi::xml_node team = classResult.child("TeamResult"); team; team = team.next_sibling("TeamResult")) {
      for (pugi::xml_node member = team.child("TeamMemberResult"); member;
           member = member.next_sibling("TeamMemberResult")) {
        ForEachResult(member, add);
      }
    }
  }
  std::sort(races.begin(), races.end());
  return races;
}

// The person's Result of race (the first when every result is read); empty when the person
// did not run it.
pugi::xml_node ResultOfRace(pugi::xml_node personResult, const RaceRead& race) {
  if (race.number == 0) return personResult.child("Result");
  pugi::xml_node found;
  ForEachResult(personResult, [&](pugi::xml_node result, long number) {
    if (!found && number == race.number) found = result;
  });
  return found;
}

Runner ReadRunner(pugi::xml_node personResult, pugi::xml_node result, std::pmr::memory_resource* storage) {
  Runner runner(storage);
  ReadPerson(personResult.child("Person"), runner);
  runner.club = OrganisationName(OrganisationOf(personResult));
  ReadResult(result, runner);
  return runner;
}

// The class's course in race: the Course of that race number, else one that names no race.
pugi::xml_node CourseOfRace(pugi::xml_node classResult, const RaceRead& race) {
  if (race.number == 0) return classResult.child("Course");
  pugi::xml_node common;
  for (pugi::xml_node course = classResult.child("Course"); course; course = course.next_sibling("Course")) {
    const pugi::xml_attribute number = course.attribute("raceNumber");
    if (!number) {
      if (!common) common = course;
    } else if (ReadRaceNumber(number.value()) == race.number) {
      return course;
    }
  }
  return common;
}

void ReadClassCourse(pugi::xml_node classResult, const RaceRead& race, EventClass& eventClass) {
  const pugi::xml_node course = CourseOfRace(classResult, race);
  eventClass.length = ReadLength(course);
  if (const auto controls = ReadSecondsText(ChildText(course, "NumberOfControls"))) eventClass.controls = *controls;
}

bool IsNamed(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

bool IsOrganisation(pugi::xml_node node) { return IsNamed(node, "Organisation") || IsNamed(node, "Organization"); }

// A Result that says anything: a leg, a time, a status or a split.
bool HoldsResult(pugi::xml_node result) {
  return result.child("Leg") || result.child("Time") || result.child("Status") || result.child("SplitTime") ||
         result.child("StartTime") || result.child("FinishTime");
}

// One team member read from a Person and the Result after it.
struct MemberRead {
  pugi::xml_node person;
  pugi::xml_node organisation;
  pugi::xml_node result;
};

// A team's members. A TeamMemberResult is one member (a Person and its Result), but some
// timing programs put every member of the team into one, Person after Result: each Person
// with the first Result that follows it is one member.
void ReadTeam(pugi::xml_node team, const RaceRead& race, std::vector<LegRunner>& runners, TeamCounts& counts,
              std::pmr::memory_resource* storage) {
  const std::string_view teamClub = OrganisationName(OrganisationOf(team));
  std::vector<MemberRead> members;
  for (pugi::xml_node member = team.child("TeamMemberResult"); member;
       member = member.next_sibling("TeamMemberResult")) {
    const std::size_t before = members.size();
    bool resultWithoutPerson = false;
    long position = 0;
    for (pugi::xml_node child = member.first_child(); child; child = child.next_sibling()) {
      if (IsNamed(child, "Person")) {
        members.push_back({child, OrganisationOf(member), {}});
        position = 0;
      } else if (IsOrganisation(child) && members.size() > before) {
        members.back().organisation = child;
      } else if (IsNamed(child, "Result")) {
        ++position;
        if (race.number != 0 && RaceOf(child, position) != race.number) continue;
        if (members.size() > before && !members.back().result) {
          members.back().result = child;
        } else if (members.size() == before && HoldsResult(child)) {
          resultWithoutPerson = true;
        }
      }
    }
    if (resultWithoutPerson) ++counts.notRead;
    // Of a multi-race event, a member without a result of this race ran only the others.
    std::ptrdiff_t elsewhere = 0;
    if (race.number != 0) {
      const auto ran = std::remove_if(members.begin() + static_cast<std::ptrdiff_t>(before), members.end(),
                                      [](const MemberRead& read) { return !read.result; });
      elsewhere = members.end() - ran;
      members.erase(ran, members.end());
    }
    // A member without a name and without a result gives no runner.
    const auto empty = [](const MemberRead& read) {
      const pugi::xml_node name = read.person.child("Name");
      return ChildText(name, "Family").empty() && ChildText(name, "Given").empty() && !HoldsResult(read.result);
    };
    members.erase(std::remove_if(members.begin() + static_cast<std::ptrdiff_t>(before), members.end(), empty),
                  members.end());
    if (members.size() == before && !resultWithoutPerson && elsewhere == 0) ++counts.empty;
  }
  // The team's start: the earliest start of its members (the first leg's).
  std::optional<std::int64_t> teamStart;
  for (const MemberRead& member : members) {
    const auto start = ReadDateTimeText(ChildText(member.result, "StartTime"));
    if (start && (!teamStart || *start < *teamStart)) teamStart = start;
  }
  long position = 0;
  for (const MemberRead& member : members) {
    ++position;
    LegRunner& legRunner = runners.emplace_back(LegRunner{0, Runner(storage)});
    Runner& runner = legRunner.runner;
    ReadPerson(member.person, runner);
    runner.club = OrganisationName(member.organisation);
    if (runner.club.empty()) runner.club = teamClub;
    ReadResult(member.result, runner);
    const auto start = ReadDateTimeText(ChildText(member.result, "StartTime"));
    const std::int32_t offset = start && teamStart ? static_cast<std::int32_t>(*start - *teamStart) : 0;
    CountFromLegStart(runner, FinishLessStart(member.result), offset, counts);
    const auto leg = ReadSecondsText(ChildText(member.result, "Leg"));
    legRunner.leg = leg && *leg > 0 ? *leg : position;
  }
}

// The classes of one race, in file order.
void ReadRace(pugi::xml_node root, const RaceRead& race, Event& event) {
  std::pmr::memory_resource* storage = event.Storage();
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    const pugi::xml_node classNode = classResult.child("Class");
    std::string name(ChildText(classNode, "Name"));
    if (name.empty()) name = ChildText(classNode, "ShortName");
    if (classResult.child("PersonResult")) {
      EventClass eventClass;
      eventClass.name = name + race.suffix;
      ReadClassCourse(classResult, race, eventClass);
      eventClass.runners.reserve(CountChildren(classResult, "PersonResult"));
      for (pugi::xml_node person = classResult.child("PersonResult"); person;
           person = person.next_sibling("PersonResult")) {
        const pugi::xml_node result = ResultOfRace(person, race);
        if (race.number == 0 || result) eventClass.runners.push_back(ReadRunner(person, result, storage));
      }
      // A class of a multi-race event that did not run this race is no class of it.
      if (race.number == 0 || !eventClass.runners.empty()) event.classes.push_back(std::move(eventClass));
    }
    if (classResult.child("TeamResult")) ReadRelayClass(classResult, name, race, ReadTeam, event);
  }
}

}  // namespace

bool ReadIof3ResultList(pugi::xml_node root, Event& event, ReadError&) {
  event.title = ChildText(root.child("Event"), "Name");
  // A multi-race event's results are all read: each race's classes are classes of their own,
  // their names ending in the race's number ("H21 (2)").
  const std::vector<long> races = RacesOf(root);
  if (races.size() <= 1) {
    ReadRace(root, RaceRead{}, event);
    return true;
  }
  for (const long number : races) ReadRace(root, RaceRead{number, " (" + std::to_string(number) + ")", {}}, event);
  return true;
}

}  // namespace formats
