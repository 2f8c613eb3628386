/*
 * Checks how IOF 3.0 result lists become an Event: times, punches and names of single runners,
 * relay legs and races split into classes, and the errors for files that are refused. Person,
 * Split and MultiRacePerson make fragments of XML, ResultList puts them in a document, and Read
 * sends that through the same entry point as other formats. Larger results are flattened by
 * ClassNames and RunnersByClass, so that order and content are compared at once. The last test
 * reads whole example files from disk instead of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/read_event.h"
#include "data/formats/text_decoding.h"
#include "tests/support/test_paths.h"
#include "tests/data/formats/event_testing.h"

namespace formats {
namespace {

// An empty braced list cannot be an argument of EXPECT_EQ, so the empty vector needs a name and a
// type.
const std::vector<std::int32_t> kNoPunches;

// The classes are inserted unescaped. Both the default namespace and iofVersion are set on the
// root, as in a complete 3.0 file.
std::string ResultList(const std::string& classes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">\n"
         "<Event><Name>Test event</Name></Event>\n" +
         classes + "</ResultList>\n";
}

// An empty result still writes an empty Result element, so the person is in the file with neither
// time nor status.
std::string Person(const std::string& family, const std::string& given, const std::string& result) {
  return "<PersonResult><Person><Name><Family>" + family + "</Family><Given>" + given +
         "</Given></Name></Person><Result>" + result + "</Result></PersonResult>";
}

// Empty arguments leave out the status attribute or the Time element rather than write them empty,
// so a case can tell a split without a time from one marked by its status.
std::string Split(const std::string& code, const std::string& time, const std::string& status = "") {
  return "<SplitTime" + (status.empty() ? "" : " status=\"" + status + "\"") + "><ControlCode>" + code +
         "</ControlCode>" + (time.empty() ? "" : "<Time>" + time + "</Time>") + "</SplitTime>";
}

// Also checks that the text was recognised as 3.0 and not as 2.0.3, whose root element has the
// same name.
Event Read(const std::string& xml) { return testing_support::ReadAs(xml, Format::kIofXml3); }

// What one Result must give. The flag ok is listed apart from seconds because a runner who is not
// OK keeps the time and the punches.
struct RunnerCase {
  const char* name;
  std::string result;  // the Result element's content
  bool ok;
  std::int32_t seconds;
  std::vector<std::int32_t> punches;
};

TEST(Iof3ReaderTest, ReadsRunnersByTheRules) {
  // Fractions are cut: 1201.7 gives 1201 and 99.9 gives 99. An Additional split gives no entry at
  // all, while a Missing one keeps its place as kMissingPunch even though it has a time of 200, so
  // later punches stay in line with their controls. A runner with status OK stays OK despite such
  // a gap. From 23:50:00 to 00:14:30 on the next date is 24 * 60 + 30 = 1470 s. With no time and
  // no clocks the result is 0.
  const RunnerCase cases[] = {
      {"OK with splits",
       "<Time>1300</Time><Status>OK</Status>" + Split("31", "245") + Split("32", "530"),
       true,
       1300,
       {245, 530}},
      {"fractions truncated", "<Time>1201.7</Time><Status>OK</Status>" + Split("31", "99.9"), true, 1201, {99}},
      {"additional punch ignored",
       "<Time>900</Time><Status>OK</Status>" + Split("31", "200") + Split("99", "300", "Additional") +
           Split("32", "400"),
       true,
       900,
       {200, 400}},
      {"missing punch",
       "<Time>900</Time><Status>OK</Status>" + Split("31", "200", "Missing") + Split("32", "400"),
       true,
       900,
       {kMissingPunch, 400}},
      {"split without time",
       "<Time>900</Time><Status>OK</Status>" + Split("31", "") + Split("32", "400"),
       true,
       900,
       {kMissingPunch, 400}},
      {"not OK", "<Time>900</Time><Status>MissingPunch</Status>" + Split("31", "200"), false, 900, {200}},
      {"no status", "<Time>900</Time>", false, 900, {}},
      {"time from start and finish past midnight",
       "<StartTime>2026-05-12T23:50:00+02:00</StartTime><FinishTime>2026-05-13T00:14:30+02:00</FinishTime>"
       "<Status>OK</Status>",
       true,
       1470,
       {}},
      {"no time at all", "<Status>DidNotFinish</Status>", false, 0, {}},
  };
  for (const RunnerCase& c : cases) {
    const Event event = Read(
        ResultList("<ClassResult><Class><Name>H21</Name></Class>" + Person("A", "B", c.result) + "</ClassResult>"));
    ASSERT_EQ(event.classes.size(), 1u) << c.name;
    // Runners are indexed next, so a reader that dropped the person must stop the test here and
    // not read past the end.
    ASSERT_EQ(event.classes[0].runners.size(), 1u) << c.name;
    const Runner& runner = event.classes[0].runners[0];
    EXPECT_EQ(runner.ok, c.ok) << c.name;
    EXPECT_EQ(runner.result, c.seconds) << c.name;
    EXPECT_EQ(testing_support::PunchesOf(runner), c.punches) << c.name;
  }
}

// The reference D800 is half of a surrogate pair and no character of its own; written out as it
// stands it would make the class name invalid UTF-8. The test asks for a valid name and leaves
// open what replaces it. The other references are ordinary characters: 738B is 王, 5C0F and 660E
// are 小明.
TEST(Iof3ReaderTest, CharacterReferencesGiveWellFormedTexts) {
  const Event event = Read(ResultList("<ClassResult><Class><Name>H&#xD800;21</Name></Class>" +
                                      Person("&#x738B;", "&#x5C0F;&#x660E;", "<Time>100</Time><Status>OK</Status>") +
                                      "</ClassResult>"));
  ASSERT_EQ(event.classes.size(), 1u);
  EXPECT_EQ(event.classes[0].runners[0].name, "王 小明");
  EXPECT_TRUE(IsValidUtf8(event.classes[0].name)) << event.classes[0].name;
}

TEST(Iof3ReaderTest, NamesClassesAndCourses) {
  // Blanks around names are trimmed, an empty family leaves no leading blank before the given
  // name, and a class without Name falls back to ShortName. The second class has no Course, so its
  // number of controls is -1, which keeps "not given" apart from a course of 0 controls.
  const Event event = Read(
      ResultList("<ClassResult><Class><Name> H21 </Name></Class><Course><Length>5400</Length><NumberOfControls>12"
                 "</NumberOfControls></Course>" +
                 Person(" Åström ", " Jöns ", "<Time>100</Time><Status>OK</Status>") + Person("", "Mononym", "") +
                 Person("王", "小明", "") + "</ClassResult><ClassResult><Class><ShortName>D21</ShortName></Class>" +
                 Person("B", "C", "") + "</ClassResult>"));
  EXPECT_EQ(event.title, "Test event");
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[0].name, "H21");
  EXPECT_EQ(event.classes[0].length, 5400);
  EXPECT_EQ(event.classes[0].controls, 12);
  EXPECT_EQ(event.classes[0].runners[0].name, "Åström Jöns");
  EXPECT_EQ(event.classes[0].runners[1].name, "Mononym");
  EXPECT_EQ(event.classes[0].runners[2].name, "王 小明");
  EXPECT_EQ(event.classes[1].name, "D21");
  EXPECT_EQ(event.classes[1].controls, -1);
}

TEST(Iof3ReaderTest, RelayLegsBecomeClasses) {
  // The leg number is written inside the Result, so it and not the member's place in the team has
  // to decide the class.
  const auto member = [](const std::string& family, int leg, int time) {
    return "<TeamMemberResult><Person><Name><Family>" + family +
           "</Family><Given>X</Given></Name></Person><Result><Leg>" + std::to_string(leg) + "</Leg><Time>" +
           std::to_string(time) + "</Time><Status>OK</Status>" + Split("31", "100") + "</Result></TeamMemberResult>";
  };
  // Team T2 lists leg 2 before leg 1 on purpose: C must go to H-2 and D to H-1. Within a leg the
  // runners follow the order of the teams, so D comes after A.
  const Event event =
      Read(ResultList("<ClassResult><Class><Name>H</Name></Class><TeamResult><Name>T1</Name>" + member("A", 1, 1000) +
                      member("B", 2, 1100) + "</TeamResult><TeamResult><Name>T2</Name>" + member("C", 2, 1200) +
                      member("D", 1, 1300) + "</TeamResult></ClassResult>"));
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[0].name, "H-1");
  EXPECT_EQ(event.classes[1].name, "H-2");
  ASSERT_EQ(event.classes[0].runners.size(), 2u);
  EXPECT_EQ(event.classes[0].runners[0].name, "A X");
  EXPECT_EQ(event.classes[0].runners[1].name, "D X");
  EXPECT_EQ(event.classes[1].runners[0].result, 1100);
  EXPECT_EQ(event.classes[1].runners[1].name, "C X");
}

// A relay runner whose time and splits count from one moment before the start the file gives
// (a restart before the changeover): the leg's own time, and the splits from its start.
TEST(Iof3ReaderTest, ARelayRunnersTimeAndSplitsFromAnEarlierMomentCountFromTheLegsStart) {
  // Start and finish are clock times on one date without a time zone. The time is passed
  // separately so that it can disagree with them.
  const auto member = [](const std::string& family, int leg, const std::string& start, const std::string& finish,
                         int time, const std::string& splits) {
    return "<TeamMemberResult><Person><Name><Family>" + family +
           "</Family><Given>X</Given></Name></Person><Result><Leg>" + std::to_string(leg) +
           "</Leg><StartTime>2019-06-12T" + start + "</StartTime><FinishTime>2019-06-12T" + finish +
           "</FinishTime><Time>" + std::to_string(time) + "</Time><Status>OK</Status>" + splits +
           "</Result></TeamMemberResult>";
  };
  // B runs from 17:45:44 to 18:09:23, which is 1419 s, but the Time says 2556, so it counts from
  // 2556 - 1419 = 1137 s before the start. The same 1137 s come off the splits: 1261 becomes 124
  // and 2539 becomes 1402, both within the leg. A's time of 847 s equals finish minus start, so
  // A's splits stay as written.
  const Event event =
      Read(ResultList("<ClassResult><Class><Name>HD10</Name></Class><TeamResult><Name>ZVO 3</Name>" +
                      member("A", 1, "17:05:00", "17:19:07", 847, Split("62", "83") + Split("100", "839")) +
                      member("B", 2, "17:45:44", "18:09:23", 2556, Split("62", "1261") + Split("100", "2539")) +
                      "</TeamResult></ClassResult>"));
  ASSERT_EQ(event.classes.size(), 2u);
  const Runner& second = event.classes[1].runners.at(0);
  EXPECT_EQ(second.result, 1419);
  EXPECT_EQ(testing_support::PunchesOf(second), (std::vector<std::int32_t>{124, 1402}));
  // Moving the times to the leg's start must not mark the runner as adjusted.
  EXPECT_FALSE(IsAdjusted(second));
  const Runner& first = event.classes[0].runners.at(0);
  EXPECT_EQ(testing_support::PunchesOf(first), (std::vector<std::int32_t>{83, 839}));
}

// Some timing programs spell the element Organization: the club is read all the same, a
// person's and a team's.
TEST(Iof3ReaderTest, AnOrganizationIsTheClubAsAnOrganisationIs) {
  // The person has the element beside the Person, the relay runner has it on the team alone: D's
  // partner name C must still get the team's club, ZVO 1. The class name is not checked here, as
  // the legs have their own test.
  const Event event = Read(ResultList(
      "<ClassResult><Class><Name>H21</Name></Class><PersonResult><Person><Name><Family>A</Family><Given>B</Given>"
      "</Name></Person><Organization><Name>OK Lesní</Name></Organization><Result><Time>100</Time>"
      "<Status>OK</Status></Result></PersonResult></ClassResult>"
      "<ClassResult><Class><Name>HD10</Name></Class><TeamResult><Organization><Name>ZVO 1</Name></Organization>"
      "<TeamMemberResult><Person><Name><Family>C</Family><Given>D</Given></Name></Person><Result><Leg>1</Leg>"
      "<Time>200</Time><Status>OK</Status></Result></TeamMemberResult></TeamResult></ClassResult>"));
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[0].runners[0].club, "OK Lesní");
  EXPECT_EQ(event.classes[1].runners[0].club, "ZVO 1");
}

// A PersonResult with one Result per race; each entry of results is one Result's attributes
// and content.
std::string MultiRacePerson(const std::string& family, const std::vector<std::string>& results) {
  // The opening tag is left unfinished, so an entry must bring its own closing bracket: either
  // attributes first, then the bracket and the content, or the bracket straight away when the
  // Result has no attributes.
  std::string xml = "<PersonResult><Person><Name><Family>" + family + "</Family><Given>X</Given></Name></Person>";
  for (const std::string& result : results) xml += "<Result" + result + "</Result>";
  return xml + "</PersonResult>";
}

// Keeps the order of the event, which the multi-race tests compare as well as the names.
std::vector<std::string> ClassNames(const Event& event) {
  std::vector<std::string> names;
  for (const EventClass& eventClass : event.classes) names.push_back(eventClass.name);
  return names;
}

// Each class's runners as "<name> <result>".
std::vector<std::vector<std::string>> RunnersByClass(const Event& event) {
  std::vector<std::vector<std::string>> classes;
  for (const EventClass& eventClass : event.classes) {
    // The reference stays valid while this class is filled, because the outer vector does not grow
    // again until the next turn of the loop.
    std::vector<std::string>& runners = classes.emplace_back();
    for (const Runner& runner : eventClass.runners) {
      runners.push_back(std::string(runner.name) + " " + std::to_string(runner.result));
    }
  }
  return classes;
}

TEST(Iof3ReaderTest, EveryRaceOfAMultiRaceEventIsRead) {
  struct Case {
    const char* name;
    std::string classes;
    std::vector<std::string> names;                 // the classes read, in order
    std::vector<std::vector<std::string>> runners;  // each class's runners
  };
  const std::string ok = "<Status>OK</Status>";
  // Classes are grouped by race first and by file order within a race, hence H21 (1), D21 (1), H21
  // (2), D21 (2). C writes race 2 before race 1 and must be sorted by the number. With races 1 and
  // 3 the second class is H21 (3): the number is the file's, not a running count. Results without
  // numbers are counted by position. A file with race 2 alone has nothing to tell apart, so the
  // name stays H21.
  const Case cases[] = {
      {"race numbers as attributes, one runner missing race 2",
       "<ClassResult><Class><Name>H21</Name></Class>" +
           MultiRacePerson("A",
                           {" raceNumber=\"1\"><Time>1000</Time>" + ok, " raceNumber=\"2\"><Time>2000</Time>" + ok}) +
           MultiRacePerson("B", {" raceNumber=\"1\"><Time>1100</Time>" + ok}) +
           "</ClassResult><ClassResult><Class><Name>D21</Name></Class>" +
           MultiRacePerson("C",
                           {" raceNumber=\"2\"><Time>2200</Time>" + ok, " raceNumber=\"1\"><Time>1200</Time>" + ok}) +
           "</ClassResult>",
       {"H21 (1)", "D21 (1)", "H21 (2)", "D21 (2)"},
       {{"A X 1000", "B X 1100"}, {"C X 1200"}, {"A X 2000"}, {"C X 2200"}}},
      {"race numbers as elements",
       "<ClassResult><Class><Name>H21</Name></Class>" +
           MultiRacePerson("A", {"><RaceNumber>1</RaceNumber><Time>1000</Time>" + ok,
                                 "><RaceNumber>3</RaceNumber><Time>3000</Time>" + ok}) +
           "</ClassResult>",
       {"H21 (1)", "H21 (3)"},
       {{"A X 1000"}, {"A X 3000"}}},
      {"results without numbers are races in their order",
       "<ClassResult><Class><Name>H21</Name></Class>" +
           MultiRacePerson("A", {"><Time>1000</Time>" + ok, "><Time>2000</Time>" + ok}) + "</ClassResult>",
       {"H21 (1)", "H21 (2)"},
       {{"A X 1000"}, {"A X 2000"}}},
      {"one race keeps the class names",
       "<ClassResult><Class><Name>H21</Name></Class>" +
           MultiRacePerson("A", {" raceNumber=\"2\"><Time>2000</Time>" + ok}) +
           MultiRacePerson("B", {" raceNumber=\"2\"><Time>2100</Time>" + ok}) + "</ClassResult>",
       {"H21"},
       {{"A X 2000", "B X 2100"}}},
  };
  for (const Case& c : cases) {
    const Event event = Read(ResultList(c.classes));
    EXPECT_EQ(ClassNames(event), c.names) << c.name;
    EXPECT_EQ(RunnersByClass(event), c.runners) << c.name;
  }
}

TEST(Iof3ReaderTest, EachRaceHasItsCourseAndItsRelayLegs) {
  // The member runs the same leg in both races, so leg and race must be kept apart when the
  // classes are formed.
  const auto member = [](const std::string& family, int leg, int time1, int time2) {
    return "<TeamMemberResult><Person><Name><Family>" + family + "</Family><Given>X</Given></Name></Person>" +
           "<Result raceNumber=\"1\"><Leg>" + std::to_string(leg) + "</Leg><Time>" + std::to_string(time1) +
           "</Time><Status>OK</Status></Result><Result raceNumber=\"2\"><Leg>" + std::to_string(leg) + "</Leg><Time>" +
           std::to_string(time2) + "</Time><Status>OK</Status></Result></TeamMemberResult>";
  };
  const Event event = Read(
      ResultList("<ClassResult><Class><Name>H21</Name></Class><Course raceNumber=\"1\"><Length>5400</Length></Course>"
                 "<Course raceNumber=\"2\"><Length>3100</Length></Course>" +
                 MultiRacePerson("A", {" raceNumber=\"1\"><Time>1000</Time><Status>OK</Status>",
                                       " raceNumber=\"2\"><Time>2000</Time><Status>OK</Status>"}) +
                 "</ClassResult><ClassResult><Class><Name>R</Name></Class><TeamResult>" + member("B", 1, 1500, 2500) +
                 member("C", 2, 1600, 2600) + "</TeamResult></ClassResult>"));
  // A relay class carries the leg first and the race after it. The classes of race 1 come first,
  // so H21 is at index 0 for race 1 and at index 3 for race 2, where the two course lengths are
  // checked.
  const std::vector<std::string> names = {"H21 (1)", "R-1 (1)", "R-2 (1)", "H21 (2)", "R-1 (2)", "R-2 (2)"};
  ASSERT_EQ(ClassNames(event), names);
  EXPECT_EQ(event.classes[0].length, 5400);
  EXPECT_EQ(event.classes[3].length, 3100);
  const std::vector<std::vector<std::string>> runners = {{"A X 1000"}, {"B X 1500"}, {"C X 1600"},
                                                         {"A X 2000"}, {"B X 2500"}, {"C X 2600"}};
  EXPECT_EQ(RunnersByClass(event), runners);
  EXPECT_TRUE(event.notes.empty());
}

// Line and column count from 1; a column of 0 means that the case does not check it.
struct ErrorCase {
  const char* name;
  std::string xml;
  ReadFailure failure;
  int line;
  int column;
};

TEST(Iof3ReaderTest, RefusesWhatIsNoResultList) {
  const ErrorCase cases[] = {
      {"start list", "<?xml version=\"1.0\"?>\n<StartList iofVersion=\"3.0\"></StartList>", ReadFailure::kNotResults, 1,
       0},
      {"entry list", "<EntryList iofVersion=\"3.0\"/>", ReadFailure::kNotResults, 1, 0},
      {"course data", "<CourseData iofVersion=\"3.0\"/>", ReadFailure::kNotResults, 1, 0},
      {"unclosed element", "<ResultList iofVersion=\"3.0\">\n<Event>\n</ResultList>", ReadFailure::kBadContent, 3, 3},
      {"bad attribute", "<ResultList iofVersion=\"3.0\">\n  <Event a=b/>\n</ResultList>", ReadFailure::kBadContent, 2,
       12},
  };
  for (const ErrorCase& c : cases) {
    std::string bytes = c.xml;
    Event event;
    Format format = Format::kQlx;
    ReadError error;
    EXPECT_FALSE(ReadEventBytes(bytes, event, format, error)) << c.name;
    EXPECT_EQ(error.failure, c.failure) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    if (c.column > 0) {
      EXPECT_EQ(error.column, c.column) << c.name;
    }
    // A refused read must leave no half-filled classes behind for the caller.
    EXPECT_TRUE(event.classes.empty()) << c.name;
    if (c.failure == ReadFailure::kNotResults) {
      EXPECT_NE(error.detail.find("not a result list"), std::string::npos) << c.name;
    }
  }
}

// The federation's own examples, kept unchanged in tests/data_files/iof_examples.
TEST(Iof3ReaderTest, ReadsThePublishedExamples) {
  // The same event is used for both files. The count of one class after the second read shows that
  // the first file's two classes were replaced, not added to.
  Event event;
  Format format = Format::kQlx;
  ReadError error;
  const std::string butterfly = (testing_support::TestDataDir() / "iof_examples" / "ResultList1.xml").string();
  ASSERT_TRUE(ReadEventFile(butterfly.c_str(), event, format, error)) << error.detail;
  EXPECT_EQ(format, Format::kIofXml3);
  EXPECT_EQ(event.title, "Example event");
  ASSERT_EQ(event.classes.size(), 2u);
  EXPECT_EQ(event.classes[0].name, "Men Elite");
  EXPECT_EQ(event.classes[0].length, 4650);
  const Runner& wood = event.classes[0].runners[0];
  EXPECT_EQ(wood.name, "Wood George");
  EXPECT_TRUE(wood.ok);
  EXPECT_EQ(wood.result, 2001);
  EXPECT_EQ(testing_support::PunchesOf(wood), (std::vector<std::int32_t>{501, 720, 818, 1136, 1593}));
  // The codes are joined in running order, each with a semicolon after it. Control 31 is visited
  // three times and must appear three times, in line with the five punches.
  EXPECT_EQ(wood.controlCodes, "31;32;31;33;31;");
  const Runner& martin = event.classes[0].runners[1];
  EXPECT_FALSE(martin.ok);
  // The two controls without a punch keep their places at the end, so the list is as long as the
  // course.
  EXPECT_EQ(testing_support::PunchesOf(martin),
            (std::vector<std::int32_t>{693, 1581, 1920, kMissingPunch, kMissingPunch}));
  EXPECT_EQ(event.classes[1].runners[0].result, 0);

  const std::string noSplits = (testing_support::TestDataDir() / "iof_examples" / "ResultList4.xml").string();
  ASSERT_TRUE(ReadEventFile(noSplits.c_str(), event, format, error)) << error.detail;
  ASSERT_EQ(event.classes.size(), 1u);
  EXPECT_EQ(testing_support::PunchesOf(event.classes[0].runners[0]), kNoPunches);
  // Without splits the run is one single leg from start to finish, as long as the result itself.
  EXPECT_EQ(LegTimes(event.classes[0].runners[0]), (std::vector<std::int32_t>{2001}));
}

}  // namespace
}  // namespace formats
