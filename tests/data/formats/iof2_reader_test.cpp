/*
 * Builds small IOF 2.0.3 result lists as strings, has the reader turn them into an Event, and
 * compares runners, classes and lengths with values worked out by hand. ResultList supplies the
 * document around a body and Person the runner inside it, so a test spells out little more than
 * the element it is about. Read passes the text through ReadEventBytes and checks success and the
 * detected format. The tests that expect a refusal or need their own Event element do without some
 * of these helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/read_event.h"
#include "tests/data/formats/event_testing.h"

namespace formats {
namespace {

// The encoding argument changes the declaration alone and converts no byte: a caller must pass a
// body already in that encoding. The title stays the same bytes whatever is declared.
std::string ResultList(const std::string& body, const std::string& encoding = "UTF-8") {
  return "<?xml version=\"1.0\" encoding=\"" + encoding +
         "\"?>\n<!DOCTYPE ResultList SYSTEM \"IOFdata.dtd\">\n<ResultList>\n<IOFVersion version=\"2.0.3\"/>\n"
         "<Event><EventId>1</EventId><Name>Höstkavlen</Name></Event>\n" +
         body + "</ResultList>\n";
}

// The result goes in as raw XML, so it must be well formed. Two Given elements make the reader
// join them: the expected name is the family, then both given names, with single blanks between.
std::string Person(const std::string& family, const std::string& result) {
  return "<PersonResult><Person><PersonName><Family>" + family +
         "</Family><Given sequence=\"1\">Anna</Given><Given sequence=\"2\">Maria</Given></PersonName></Person><Result>" +
         result + "</Result></PersonResult>";
}

// ReadAs starts its format at kQlx, so kIofXml2 here can come only from the reader. It reports a
// failed read without stopping the test, which is why callers assert the number of classes before
// they index them.
Event Read(const std::string& xml) { return testing_support::ReadAs(xml, Format::kIofXml2); }

// A result, so that a file of one runner is a result list rather than a start list.
const std::string kFinished = "<Time>31:10</Time><CompetitorStatus value=\"OK\"/>";

// One Result element's content and the runner it must give: whole seconds, and one punch per
// split, counted from the start.
struct RunnerCase {
  const char* name;
  std::string result;
  bool ok;
  std::int32_t seconds;
  std::vector<std::int32_t> punches;
};

TEST(Iof2ReaderTest, ReadsRunnersByTheRules) {
  // An empty time leaves the Time element out altogether, which is how a split with a control but
  // no time is written.
  const auto split = [](const std::string& time) {
    return "<SplitTime sequence=\"1\"><ControlCode>31</ControlCode>" +
           (time.empty() ? std::string() : "<Time timeFormat=\"MM:SS\">" + time + "</Time>") + "</SplitTime>";
  };
  // Minutes may run past 59: 62:10 is 62 * 60 + 10 = 3730 s. Tenths are cut, not rounded, so
  // 100:05.9 gives 6005. Without a Time the result comes from the clocks, and a finish earlier
  // than the start lies after midnight: 23:50:00 to 00:10:00 is 1200 s.
  const RunnerCase cases[] = {
      {"minutes past 59",
       "<Time timeFormat=\"MM:SS\">62:10</Time><CompetitorStatus value=\"OK\"/>" + split("12:05"),
       true,
       3730,
       {725}},
      {"hours", "<Time timeFormat=\"HH:MM:SS\">1:04:30</Time><CompetitorStatus value=\"OK\"/>", true, 3870, {}},
      {"tenths", "<Time>100:05.9</Time><CompetitorStatus value=\"OK\"/>" + split("58:02.7"), true, 6005, {3482}},
      {"split without time",
       "<Time>30:00</Time><CompetitorStatus value=\"OK\"/>" + split(""),
       true,
       1800,
       {kMissingPunch}},
      {"no status is not OK", "<Time>30:00</Time>", false, 1800, {}},
      {"status not OK", "<Time>30:00</Time><CompetitorStatus value=\"MisPunch\"/>", false, 1800, {}},
      {"clock start and finish",
       "<StartTime><Clock>23:50:00</Clock></StartTime><FinishTime><Clock>00:10:00</Clock>"
       "</FinishTime><CompetitorStatus value=\"OK\"/>",
       true,
       1200,
       {}},
  };
  for (const RunnerCase& c : cases) {
    const Event event = Read(ResultList("<ClassResult><ClassShortName>H21</ClassShortName>" +
                                        Person("Sjöberg", c.result) + "</ClassResult>"));
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    const Runner& runner = event.classes[0].runners[0];
    EXPECT_EQ(runner.name, "Sjöberg Anna Maria") << c.name;
    EXPECT_EQ(runner.ok, c.ok) << c.name;
    EXPECT_EQ(runner.result, c.seconds) << c.name;
    EXPECT_EQ(testing_support::PunchesOf(runner), c.punches) << c.name;
  }
}

TEST(Iof2ReaderTest, HonoursTheDeclaredEncoding) {
  struct Case {
    const char* name;
    const char* encoding;
    // The literals are split after the hex escape because the escape would otherwise take in the
    // letters b and e that follow, which are hex digits too.
    std::string family;  // as bytes in that encoding
    std::string utf8;
  };
  const Case cases[] = {
      {"Latin-1", "ISO-8859-1",
       "Sj\xF6"
       "berg",
       "Sjöberg"},
      {"Windows-1252", "windows-1252",
       "\x8A"
       "ebek",
       "Šebek"},
      {"Windows-1251", "windows-1251", "\xC8\xE2\xE0\xED\xEE\xE2", "Иванов"},
      {"UTF-8", "UTF-8", "Dvořák", "Dvořák"},
      // The title is UTF-8: the one bad byte of the name is replaced, nothing else decoded again.
      {"a name no reader knows, one byte not UTF-8", "IS\xAA-8859-1",
       "Sj\xF6"
       "berg",
       "Sj\uFFFDberg"},
      {"UTF-8 declared, one byte not UTF-8", "UTF-8",
       "Sj\xF6"
       "berg",
       "Sj\uFFFDberg"},
  };
  for (const Case& c : cases) {
    // The course length stands after the name, so the case also shows that elements behind the
    // converted bytes are still read.
    const Event event = Read(
        ResultList("<ClassResult><ClassShortName>H21</ClassShortName>" +
                       Person(c.family, "<CourseLength unit=\"m\">5400</CourseLength>" + kFinished) + "</ClassResult>",
                   c.encoding));
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    EXPECT_EQ(std::string_view(event.classes[0].runners[0].name), c.utf8 + " Anna Maria") << c.name;
    EXPECT_EQ(event.classes[0].length, 5400) << c.name;
  }
}

// Read as the file writes the number, whatever the process's locale says a decimal sign is.
TEST(Iof2ReaderTest, CourseLengthsInMetresOrKilometres) {
  // A missing unit means metres, blanks and a plus sign around the number are accepted, and a text
  // that is no number gives 0 while the runner is still read.
  const struct {
    const char* element;
    std::int32_t metres;
  } cases[] = {
      {"<CourseLength unit=\"km\">5.4</CourseLength>", 5400},
      {"<CourseLength unit=\"km\"> +4.25 </CourseLength>", 4250},
      // 2.010 * 1000 is 2009.999... in binary: the metres are rounded, not cut.
      {"<CourseLength unit=\"km\">2.010</CourseLength>", 2010},
      {"<CourseLength unit=\"km\">7.199</CourseLength>", 7199},
      {"<CourseLength unit=\"m\">5400</CourseLength>", 5400},
      {"<CourseLength>3900</CourseLength>", 3900},
      {"<CourseLength unit=\"km\">long</CourseLength>", 0},
  };
  for (const auto& c : cases) {
    // The length stands in the runner's Result but is expected on the class.
    const Event event = Read(ResultList("<ClassResult><ClassShortName>H21</ClassShortName>" +
                                        Person("Berg", c.element + kFinished) + "</ClassResult>"));
    ASSERT_EQ(event.classes.size(), 1u) << c.element;
    EXPECT_EQ(event.classes[0].length, c.metres) << c.element;
  }
}

TEST(Iof2ReaderTest, EveryRaceOfAMultiRaceEventIsRead) {
  // RaceResults name their race by EventRaceId; the Event's EventRaces give the races' order.
  const auto race = [](const std::string& id, const std::string& time) {
    return "<RaceResult><EventRaceId>" + id + "</EventRaceId><Result><Time>" + time +
           "</Time><CompetitorStatus value=\"OK\"/></Result></RaceResult>";
  };
  const auto person = [](const std::string& family, const std::string& results) {
    return "<PersonResult><Person><PersonName><Family>" + family + "</Family><Given>X</Given></PersonName></Person>" +
           results + "</PersonResult>";
  };
  // Written out in full because ResultList has no EventRace elements. A's results come with r2
  // first, yet r1 must become race 1, as the Event lists it first. B did not run r2 and is absent
  // from the second class.
  const std::string event =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ResultList>\n<IOFVersion version=\"2.0.3\"/>\n"
      "<Event><EventId>1</EventId><Name>Two days</Name><EventRace><EventRaceId>r1</EventRaceId><Name>Day 1</Name>"
      "</EventRace><EventRace><EventRaceId>r2</EventRaceId><Name>Day 2</Name></EventRace></Event>\n"
      "<ClassResult><ClassShortName>H21</ClassShortName>" +
      person("A", race("r2", "40:00") + race("r1", "30:00")) + person("B", race("r1", "31:00")) +
      "</ClassResult></ResultList>\n";
  const Event read = Read(event);
  std::vector<std::string> classes;
  for (const EventClass& eventClass : read.classes) {
    // Flattens a class to one line of text, so that a single comparison covers class order, names,
    // runner order and results.
    std::string text = eventClass.name + ":";
    for (const Runner& runner : eventClass.runners)
      text += " " + std::string(runner.name) + " " + std::to_string(runner.result);
    classes.push_back(text);
  }
  const std::vector<std::string> expected = {"H21 (1): A X 1800 B X 1860", "H21 (2): A X 2400"};
  EXPECT_EQ(classes, expected);

  // A file of one race in RaceResults keeps its class names.
  const Event single =
      Read(ResultList("<ClassResult><ClassShortName>H21</ClassShortName>" + person("A", race("r1", "30:00")) +
                      person("B", race("r1", "31:00")) + "</ClassResult>"));
  // The Event of ResultList lists no races, so r1 is an id it does not know; both runners must
  // still land in one class without a number.
  ASSERT_EQ(single.classes.size(), 1u);
  EXPECT_EQ(single.classes[0].name, "H21");
  ASSERT_EQ(single.classes[0].runners.size(), 2u);
  EXPECT_EQ(single.classes[0].runners[0].result, 1800);
}

TEST(Iof2ReaderTest, StartListIsNoResultList) {
  // Calls the reader directly, since ReadAs expects success. The root element decides here: the
  // version is the same 2.0.3 as in the result lists.
  std::string bytes = "<?xml version=\"1.0\"?>\n<StartList><IOFVersion version=\"2.0.3\"/></StartList>\n";
  Event event;
  Format format = Format::kQlx;
  ReadError error;
  EXPECT_FALSE(ReadEventBytes(bytes, event, format, error));
  EXPECT_EQ(error.failure, ReadFailure::kNotResults);
}

}  // namespace
}  // namespace formats
