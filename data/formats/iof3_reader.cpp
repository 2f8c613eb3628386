// IOF XML 3.0 result lists: times in seconds, statuses as words, relays as team results.

#include <cstring>
#include <map>
#include <string>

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

// Time, else finish minus start: the date-times make a race past midnight come out right.
std::int32_t ReadResultTime(pugi::xml_node result) {
  // Any Time that reads is final, even 0; the date-times are used only when it does not read.
  if (const auto time = ReadSecondsText(ChildText(result, "Time"))) return *time;
  const auto start = ReadDateTimeText(ChildText(result, "StartTime"));
  const auto finish = ReadDateTimeText(ChildText(result, "FinishTime"));
  // The finish must lie after the start by less than 366 days, which also keeps the difference,
  // below 31622400, within 32 bits for the cast.
  if (start && finish && *finish > *start && *finish - *start < 366LL * 86400) {
    return static_cast<std::int32_t>(*finish - *start);
  }
  return 0;
}

// Person and result come as separate nodes so that single runners and team members share this
// code.
Runner ReadRunner(pugi::xml_node person, pugi::xml_node result) {
  Runner runner;
  const pugi::xml_node name = person.child("Name");
  JoinName(ChildText(name, "Family"), ChildText(name, "Given"), runner.name);
  runner.ok = ChildText(result, "Status") == "OK";
  runner.result = ReadResultTime(result);
  runner.courseLength = ReadLength(result.child("Course"));
  for (pugi::xml_node split = result.child("SplitTime"); split; split = split.next_sibling("SplitTime")) {
    const std::string_view status = split.attribute("status").value();
    if (status == "Additional") continue;
    const auto time = ReadSecondsText(ChildText(split, "Time"));
    // The status Missing outweighs a time given beside it. The punch is still stored, as
    // kMissingPunch, to hold its place in course order.
    runner.punches.push_back(status != "Missing" && time ? *time : kMissingPunch);
    AddControlCode(runner, ChildText(split, "ControlCode"));
  }
  return runner;
}

void ReadClassCourse(pugi::xml_node classResult, EventClass& eventClass) {
  const pugi::xml_node course = classResult.child("Course");
  eventClass.length = ReadLength(course);
  // controls keeps its -1 when the number does not read; a 0 that reads counts as given, and
  // ControlCount returns it.
  if (const auto controls = ReadSecondsText(ChildText(course, "NumberOfControls"))) eventClass.controls = *controls;
}

// Regroups the results from teams to legs, so that each leg becomes a class with one runner for
// each member result, in team order. The leg classes get no length or control count of their own:
// lengths come from the runners, and ControlCount uses their punches.
void ReadTeamClass(pugi::xml_node classResult, const std::string& className, Event& event) {
  std::map<long, EventClass> legs;
  for (pugi::xml_node team = classResult.child("TeamResult"); team; team = team.next_sibling("TeamResult")) {
    for (pugi::xml_node member = team.child("TeamMemberResult"); member;
         member = member.next_sibling("TeamMemberResult")) {
      const pugi::xml_node result = member.child("Result");
      const auto leg = ReadSecondsText(ChildText(result, "Leg"));
      // Members whose leg does not read are gathered under leg 0. The lookup creates a leg's class
      // at its first member.
      EventClass& legClass = legs[leg ? *leg : 0];
      legClass.runners.push_back(ReadRunner(member.child("Person"), result));
    }
  }
  // The map yields the legs by number, not by first appearance: legs met as 2, 10, 1 are appended
  // as 1, 2, 10, and class "H21" gives "H21-1", "H21-2" and "H21-10".
  for (auto& [leg, legClass] : legs) {
    legClass.name = className + "-" + std::to_string(leg);
    event.classes.push_back(std::move(legClass));
  }
}

}  // namespace

bool ReadIof3ResultList(pugi::xml_node root, Event& event, ReadError&) {
  event.title = ChildText(root.child("Event"), "Name");
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    const pugi::xml_node classNode = classResult.child("Class");
    std::string name(ChildText(classNode, "Name"));
    if (name.empty()) name = ChildText(classNode, "ShortName");
    // One TeamResult is enough to treat the whole class as a relay; its own Course and
    // PersonResult elements are then not read.
    if (classResult.child("TeamResult")) {
      ReadTeamClass(classResult, name, event);
      continue;
    }
    // The reference stays valid while the runners are added, because event.classes does not grow
    // again until the next class.
    EventClass& eventClass = event.classes.emplace_back();
    eventClass.name = name;
    ReadClassCourse(classResult, eventClass);
    for (pugi::xml_node person = classResult.child("PersonResult"); person;
         person = person.next_sibling("PersonResult")) {
      eventClass.runners.push_back(ReadRunner(person.child("Person"), person.child("Result")));
    }
  }
  return true;
}

}  // namespace formats
