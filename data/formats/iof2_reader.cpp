// IOF XML 2.0.3 result lists: clock texts, statuses as attributes.

#include <charconv>
#include <system_error>
#include <string>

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

std::int32_t ReadResultTime(pugi::xml_node result) {
  if (const auto time = ReadTime(result.child("Time"))) return *time;
  const auto start = ReadTime(result.child("StartTime"));
  const auto finish = ReadTime(result.child("FinishTime"));
  // Clock texts carry no date, so a day is added and the remainder taken: a start at 23:50:00
  // (85800) and a finish at 0:40:00 (2400) give 3000 seconds.
  if (start && finish) return (*finish - *start + 86400) % 86400;
  return 0;
}

Runner ReadRunner(pugi::xml_node personResult) {
  Runner runner;
  const pugi::xml_node personName = personResult.child("Person").child("PersonName");
  JoinName(ChildText(personName, "Family"), GivenNames(personName), runner.name);
  // Without a Result this is a null node, on which pugixml lookups give empty values: the runner
  // is then not ok, with result 0 and no punches.
  const pugi::xml_node result = personResult.child("Result");
  // A runner whose status the file leaves out is not taken as OK.
  runner.ok = std::string_view(result.child("CompetitorStatus").attribute("value").value()) == "OK";
  runner.result = ReadResultTime(result);
  pugi::xml_node length = result.child("CourseLength");
  if (!length) length = result.child("CourseVariant").child("CourseLength");
  runner.courseLength = ReadLength(length);
  for (pugi::xml_node split = result.child("SplitTime"); split; split = split.next_sibling("SplitTime")) {
    // Skipped before either list grows, since punches holds course controls only.
    if (std::string_view(split.attribute("status").value()) == "Additional") continue;
    const auto time = ReadTime(split.child("Time"));
    runner.punches.push_back(time ? *time : kMissingPunch);
    // Added even for a missing punch, so that the codes and punches stay in step, one code for
    // each punch.
    AddControlCode(runner, ChildText(split, "ControlCode"));
  }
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

}  // namespace

// Sets no control count, so controls stays -1 and ControlCount falls back to the most punches of a
// runner. The result is true even for a list without classes.
bool ReadIof2ResultList(pugi::xml_node root, Event& event, ReadError&) {
  pugi::xml_node eventNode = root.child("Event");
  event.title = ChildText(eventNode, "Name");
  for (pugi::xml_node classResult = root.child("ClassResult"); classResult;
       classResult = classResult.next_sibling("ClassResult")) {
    EventClass& eventClass = event.classes.emplace_back();
    eventClass.name = ClassName(classResult);
    for (pugi::xml_node person = classResult.child("PersonResult"); person;
         person = person.next_sibling("PersonResult")) {
      eventClass.runners.push_back(ReadRunner(person));
    }
    // The class's length is its first runner's where the file gives one.
    for (const Runner& runner : eventClass.runners) {
      // Runners with length 0 are passed over. Runners on another variant keep their own length,
      // which CourseLength prefers to this one.
      if (runner.courseLength > 0) {
        eventClass.length = runner.courseLength;
        break;
      }
    }
  }
  return true;
}

}  // namespace formats
