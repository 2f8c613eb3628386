/*
 * Runs CheckEvent over small events built in code and compares the repaired classes and the notes
 * with tables of cases. Make turns a short description into a Runner, each test puts such runners
 * into a class, and CheckEvent then changes the event in place, so the tests look at that same
 * event afterwards. Expected punches and codes are matched by runner index, which relies on the
 * runners keeping their order. The last test goes through the readers instead, to show that the
 * same checks are applied to files.
 */
#include "data/formats/event_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/formats/read_event.h"
#include "tests/data/formats/event_testing.h"

namespace formats {
namespace {

// The codes form one string with a semicolon after each code, in the order of the punches. The
// fractions may be left out: -1 means a result without tenths, and an empty list means punches
// without them.
struct RunnerIn {
  bool ok;
  std::int32_t result;
  std::vector<std::int32_t> punches;
  std::string codes;
  std::int8_t resultFraction = -1;
  std::vector<std::int8_t> punchFractions = {};
};

// Copies the input as it is, so a case can hold values that contradict each other. No clocks or
// adjustment are set, and a test that needs another status must set it afterwards.
Runner Make(const RunnerIn& in) {
  Runner runner;
  runner.name = "Runner";
  runner.ok = in.ok;
  // A runner who is not ok gets a final status here, which matters to the start list test below.
  runner.status = in.ok ? RunnerStatus::kOk : RunnerStatus::kMissingPunch;
  runner.result = in.result;
  runner.resultFraction = in.resultFraction;
  runner.punches.assign(in.punches.begin(), in.punches.end());
  runner.punchFractions.assign(in.punchFractions.begin(), in.punchFractions.end());
  runner.controlCodes = in.codes;
  return runner;
}

// A count of 0 stands for a note that must not appear.
struct NoteWant {
  NoteKind kind;
  std::string detail;
  int count;
};

// The expected punches and codes have one entry per runner, in the order of the runners. A
// controls value of -1 is a course whose number of controls is not given, and it stays -1 after a
// repair.
struct CheckCase {
  const char* name;
  int controls;
  std::vector<RunnerIn> runners;
  int controlsAfter;
  std::vector<std::vector<std::int32_t>> punchesAfter;
  std::vector<std::string> codesAfter;
  std::vector<NoteWant> notes;
};

// Each case gets an event of its own with a single class, and its notes must match in number,
// order and content.
TEST(EventChecksTest, RepairsAndNotesByTheRules) {
  // A finish unit is dropped only if no runner contradicts it: punches of 900 and 1000 equal the
  // results and a missing one does not object, while 940 against a result of 950 keeps the control
  // for the whole class. Whole seconds are compared, so 900 matches 900.5. The backwards count is
  // one of legs, not runners: 0 to 0 and 300 to 300 for the first runner and 300 to 250 for the
  // second make 3. Repeats are dropped only when adjacent, so 31;32;31; stays.
  const CheckCase cases[] = {
      {"finish unit punched by every finisher at the finish",
       3,
       {{true, 900, {300, 600, 900}, "31;32;F1;"},
        {false, 1000, {320, kMissingPunch, 1000}, "31;32;F1;"},
        {false, 0, {330, 640, kMissingPunch}, "31;32;F1;"}},
       2,
       {{300, 600}, {320, kMissingPunch}, {330, 640}},
       {"31;32;", "31;32;", "31;32;"},
       {{NoteKind::kFinishUnitDropped, "F1", 3}, {NoteKind::kOkWithMissingPunches, "", 0}}},
      {"finish unit without codes, at one place of the course",
       -1,
       {{true, 900, {300, 900}, ""}, {true, 950, {310, 950}, ""}},
       -1,
       {{300}, {310}},
       {"", ""},
       {{NoteKind::kFinishUnitDropped, "?", 2}}},
      {"one finisher punches the last control earlier: no finish unit",
       2,
       {{true, 900, {300, 900}, "31;F1;"}, {true, 950, {310, 940}, "31;F1;"}},
       2,
       {{300, 900}, {310, 940}},
       {"31;F1;", "31;F1;"},
       {{NoteKind::kResultNotFinishMinusStart, "", 1}}},
      {"a result in tenths and the unit's punch without them: still the finish unit",
       2,
       {{true, 900, {400, 900}, "31;F1;", 5, {2, 0}}},
       1,
       {{400}},
       {"31;"},
       {{NoteKind::kFinishUnitDropped, "F1", 1}}},
      {"legs of 0 s or less between controls",
       3,
       {{true, 900, {0, 300, 300}, "31;32;33;"}, {true, 950, {300, 250, 600}, "31;32;33;"}},
       3,
       {{0, 300, 300}, {300, 250, 600}},
       {"31;32;33;", "31;32;33;"},
       {{NoteKind::kBackwardsSplit, "", 3}}},
      {"results that are not finish less start: the whole class",
       1,
       {{true, 500, {600}, "31;"}, {true, 550, {700}, "31;"}, {false, 0, {800}, "31;"}},
       1,
       {{600}, {700}, {800}},
       {"31;", "31;", "31;"},
       {{NoteKind::kResultNotFinishMinusStart, "", 2}}},
      {"valid results with missing punches are counted",
       2,
       {{true, 900, {kMissingPunch, 600}, "31;32;"},
        {true, 950, {300, kMissingPunch}, "31;32;"},
        {false, 990, {kMissingPunch, 700}, "31;32;"}},
       2,
       {{kMissingPunch, 600}, {300, kMissingPunch}, {kMissingPunch, 700}},
       {"31;32;", "31;32;", "31;32;"},
       {{NoteKind::kOkWithMissingPunches, "", 2}}},
      {"a control punched twice in a row: the repeat dropped, a missing first time taken from it",
       2,
       {{true, 900, {300, 420, 800}, "31;31;32;"},
        {true, 950, {kMissingPunch, 330, 700}, "31;31;32;"},
        {true, 990, {300, 600, 640}, "31;32;31;"}},
       2,
       {{300, 800}, {330, 700}, {300, 600, 640}},
       {"31;32;", "31;32;", "31;32;31;"},
       {{NoteKind::kRepeatedPunchesDropped, "", 2}}},
      {"a valid status without a time: no result yet",
       1,
       {{true, 900, {300}, "31;"}, {true, 0, {400}, "31;"}},
       1,
       {{300}, {400}},
       {"31;", "31;"},
       {{NoteKind::kOkWithoutTime, "", 1}}},
      {"nothing odd, no note", 1, {{true, 900, {300}, "31;"}}, 1, {{300}}, {"31;"}, {}},
  };
  for (const CheckCase& c : cases) {
    Event event;
    EventClass& eventClass = event.classes.emplace_back();
    eventClass.name = "H21";
    eventClass.controls = c.controls;
    for (const RunnerIn& in : c.runners) eventClass.runners.push_back(Make(in));
    ReadError error;
    // Stops the test if the event is refused, since the lines after it index into the class.
    ASSERT_TRUE(CheckEvent(event, error)) << c.name;
    const EventClass& after = event.classes.at(0);
    EXPECT_EQ(after.controls, c.controlsAfter) << c.name;
    for (std::size_t i = 0; i < c.punchesAfter.size(); ++i) {
      EXPECT_EQ(testing_support::PunchesOf(after.runners[i]), c.punchesAfter[i]) << c.name << " #" << i;
      EXPECT_EQ(std::string(after.runners[i].controlCodes), c.codesAfter[i]) << c.name << " #" << i;
      // Fractions run parallel to the punches, so a repair that drops a punch has to drop its
      // fraction too. In the case with tenths, {2, 0} must lose its second entry along with the
      // punch at 900.
      EXPECT_TRUE(after.runners[i].punchFractions.empty() ||
                  after.runners[i].punchFractions.size() == after.runners[i].punches.size())
          << c.name;
    }
    std::vector<NoteWant> expected;
    // Entries with a count of 0 are left out of the expected list, and the size check below then
    // fails if CheckEvent gave such a note. The first case uses this to show that missing punches
    // of runners who are not ok raise no note.
    for (const NoteWant& want : c.notes) {
      if (want.count > 0) expected.push_back(want);
    }
    ASSERT_EQ(event.notes.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(event.notes[i].kind, expected[i].kind) << c.name;
      EXPECT_EQ(event.notes[i].className, "H21") << c.name;
      EXPECT_EQ(event.notes[i].detail, expected[i].detail) << c.name;
      EXPECT_EQ(event.notes[i].count, expected[i].count) << c.name;
    }
  }
}

// In the cases where names are dropped each runner has a name of his own, so the expected count is
// that of the names and of the runners alike.
struct VariantCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> runners;  // course name, codes
  bool kept;
  int names;  // the note's count where the names are dropped
};

// Course names are kept where each names its own sequence of controls, and dropped where
// one sequence goes under two names (a relay that names every team's leg, forkings whose
// forked controls the file does not give).
TEST(EventChecksTest, CourseNamesThatDoNotTellCoursesApartAreDropped) {
  // One clash is enough to clear the names of the whole class: 12.1 has its own sequence 33;32;,
  // yet it loses its name because 10.1 and 11.1 share 31;32;. Runners without codes prove nothing
  // either way, so they keep their names beside distinct courses but cannot uphold them alone.
  const VariantCase cases[] = {
      {"each name its own controls", {{"A", "31;32;"}, {"B", "32;31;"}, {"A", "31;32;"}}, true, 0},
      {"one sequence under every team's own name",
       {{"10.1", "31;32;"}, {"11.1", "31;32;"}, {"12.1", "33;32;"}},
       false,
       3},
      {"forkings with the same radio controls", {{"AB", "46;65;"}, {"BA", "46;65;"}}, false, 2},
      {"no runner has codes: the names tell nothing", {{"A", ""}, {"B", ""}}, false, 2},
      {"a runner without codes besides distinct courses",
       {{"A", "31;32;"}, {"B", "32;31;"}, {"A", ""}, {"B", ""}},
       true,
       0},
      {"one name alone", {{"A", "31;"}, {"A", "31;"}}, true, 0},
  };
  for (const VariantCase& c : cases) {
    Event event;
    EventClass& eventClass = event.classes.emplace_back();
    eventClass.name = "H21";
    for (const auto& [variant, codes] : c.runners) {
      Runner runner = Make({true, 900, {}, codes});
      // Gives one punch for each code, counted by the semicolons: "31;32;" makes two. Punches and
      // codes have to match in number for the class to be well formed.
      runner.punches.assign(static_cast<std::size_t>(std::count(codes.begin(), codes.end(), ';')), 300);
      runner.courseVariant = variant;
      eventClass.runners.push_back(std::move(runner));
    }
    ReadError error;
    ASSERT_TRUE(CheckEvent(event, error)) << c.name;
    for (std::size_t i = 0; i < c.runners.size(); ++i) {
      // Every runner is checked, so a partial clearing of the names would fail.
      EXPECT_EQ(std::string(event.classes[0].runners[i].courseVariant), c.kept ? c.runners[i].first : "")
          << c.name << " #" << i;
    }
    // Looks for this one kind instead of comparing all notes, because all punches are at 300 and
    // legs of 0 s raise a note of their own.
    const auto note = std::find_if(event.notes.begin(), event.notes.end(),
                                   [](const Note& n) { return n.kind == NoteKind::kVariantNamesDropped; });
    EXPECT_EQ(note != event.notes.end(), !c.kept) << c.name;
    // The count can be read only when the note was found; its absence in a wrong place is already
    // reported by the line above.
    if (note != event.notes.end()) {
      EXPECT_EQ(note->count, c.names) << c.name;
    }
  }
}

// The codes are the same for all runners of a case, before and after, so one string each is
// enough.
struct OrderCase {
  const char* name;
  std::vector<std::vector<std::int32_t>> punches;  // each runner's, by the listed codes
  std::string codes;
  std::string codesAfter;
};

// Controls listed by code are put in the order of their times only where the codes ascend,
// most runners run backwards between them as listed and nearly none in the times' order.
TEST(EventChecksTest, ControlsListedByCodeArePutInTheOrderOfTheirTimes) {
  // In the first case 46 comes before 65 by code, but the two runners with both punches reach 65
  // first, at 688 and 624 against 1385 and 1384. The third has no time at 65 and so cannot tell.
  // The second case has the same times with codes that do not ascend, and the order stays; in the
  // third only one of three runs backwards, 300 to 200.
  const OrderCase cases[] = {
      {"radio controls by code",
       {{1385, 688, 1687}, {1384, 624, 1689}, {1392, kMissingPunch, 1697}},
       "46;65;100;",
       "65;46;100;"},
      {"codes not ascending: a course's own order, kept",
       {{1385, 688, 1687}, {1384, 624, 1689}},
       "65;46;100;",
       "65;46;100;"},
      {"one runner of three backwards: a fault of his, kept",
       {{300, 200, 900}, {100, 200, 900}, {110, 210, 910}},
       "31;32;33;",
       "31;32;33;"},
      {"in order already", {{100, 200, 300}, {110, 210, 310}}, "31;32;33;", "31;32;33;"},
  };
  for (const OrderCase& c : cases) {
    Event event;
    EventClass& eventClass = event.classes.emplace_back();
    eventClass.name = "H21";
    for (const std::vector<std::int32_t>& punches : c.punches)
      eventClass.runners.push_back(Make({true, 2000, punches, c.codes}));
    ReadError error;
    ASSERT_TRUE(CheckEvent(event, error)) << c.name;
    // The case has no flag for a reordering; it is taken from the codes having changed.
    const bool reordered = c.codes != c.codesAfter;
    for (std::size_t i = 0; i < c.punches.size(); ++i) {
      const Runner& runner = event.classes[0].runners[i];
      EXPECT_EQ(std::string(runner.controlCodes), c.codesAfter) << c.name;
      std::vector<std::int32_t> expected = c.punches[i];
      // Holds for an exchange of the first two controls only, which is the one reordering in the
      // table; a case that moves others needs another way to state its punches. A missing punch
      // moves with its control, so the third runner becomes missing, 1392, 1697.
      if (reordered) std::swap(expected[0], expected[1]);
      EXPECT_EQ(testing_support::PunchesOf(runner), expected) << c.name << " #" << i;
    }
    // The note must appear exactly when the order was changed. Other kinds are not looked at, as a
    // class that keeps backwards times may have those as well.
    const bool noted = std::any_of(event.notes.begin(), event.notes.end(),
                                   [](const Note& n) { return n.kind == NoteKind::kControlsOrderedByTime; });
    EXPECT_EQ(noted, reordered) << c.name;
  }
}

// The class with a runner stands between two empty ones, so removal is tested on both sides of it.
TEST(EventChecksTest, ClassesWithoutRunnersAreLeftOutAndNoRunnerIsNoResults) {
  Event event;
  event.classes.resize(3);
  event.classes[0].name = "Empty";
  event.classes[1].name = "H21";
  event.classes[1].runners.push_back(Make({true, 900, {}, ""}));
  event.classes[2].name = "Empty too";
  ReadError error;
  ASSERT_TRUE(CheckEvent(event, error));
  ASSERT_EQ(event.classes.size(), 1u);
  EXPECT_EQ(event.classes[0].name, "H21");

  // Classes without a single runner make the whole event fail, with a reason of its own that
  // differs from that of a start list.
  Event none;
  none.classes.resize(2);
  EXPECT_FALSE(CheckEvent(none, error));
  EXPECT_EQ(error.failure, ReadFailure::kNoRunners);
}

// Describes the second runner of a class of two; the first is still to run in every case. The read
// field is what CheckEvent must return.
struct StartListCase {
  const char* name;
  bool ok;
  RunnerStatus status;
  std::int32_t result;
  std::vector<std::int32_t> punches;
  bool read;
};

// A list whose every runner is still to run (no time, no punch, no final status) is a start
// list rather than results, refused with its reason; one such runner beside a result reads.
TEST(EventChecksTest, ListsOfRunnersStillToRunAreNoResults) {
  // One sign of a run is enough for the list to be read: a single punch even after a missing one,
  // a time, or a final status. A valid status counts only together with a time, so kOk with a
  // result of 0 is refused.
  const StartListCase cases[] = {
      {"every runner still to run", false, RunnerStatus::kOther, 0, {}, false},
      {"a punch", false, RunnerStatus::kOther, 0, {kMissingPunch, 300}, true},
      {"a time", false, RunnerStatus::kOther, 900, {}, true},
      {"did not start is a final status", false, RunnerStatus::kDidNotStart, 0, {}, true},
      {"a valid status without a time is still to run", true, RunnerStatus::kOk, 0, {}, false},
      {"a valid status with a time", true, RunnerStatus::kOk, 900, {}, true},
  };
  for (const StartListCase& c : cases) {
    Event event;
    EventClass& eventClass = event.classes.emplace_back();
    eventClass.name = "M10";
    eventClass.runners.push_back(Make({false, 0, {}, ""}));
    // Make has set the status of a missing punch, which is final and would make every case read,
    // so it has to be replaced.
    eventClass.runners.back().status = RunnerStatus::kOther;
    Runner other = Make({c.ok, c.result, c.punches, ""});
    // Set after Make for the same reason, since Make knows only two statuses.
    other.status = c.status;
    eventClass.runners.push_back(std::move(other));
    ReadError error;
    EXPECT_EQ(CheckEvent(event, error), c.read) << c.name;
    if (!c.read) {
      EXPECT_EQ(error.failure, ReadFailure::kNotResults) << c.name;
      // The detail is searched for the words and not compared as a whole, so the rest of the
      // message may change.
      EXPECT_NE(error.detail.find("start list"), std::string::npos) << c.name;
    }
  }
}

// The checks run for every format: the finish unit of an IOF file and of a CSV export.
TEST(EventChecksTest, EveryFormatIsChecked) {
  // Writes the runner's total time both as the result and as the punch at F1, which makes F1 a
  // finish unit for any time passed in. Control 31 is at 200 for everyone.
  const auto person = [](const std::string& family, int time) {
    const std::string t = std::to_string(time);
    return "<PersonResult><Person><Name><Family>" + family + "</Family></Name></Person><Result><Time>" + t +
           "</Time><Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>200</Time></SplitTime>"
           "<SplitTime><ControlCode>F1</ControlCode><Time>" +
           t + "</Time></SplitTime></Result></PersonResult>";
  };
  // The course is given two controls, F1 among them, so the repair has to lower that number as
  // well as drop the punches.
  const Event xml = testing_support::ReadAs(
      "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\"><ClassResult><Class>"
      "<Name>M21</Name></Class><Course><NumberOfControls>2</NumberOfControls></Course>" +
          person("A", 900) + person("B", 1000) + "</ClassResult></ResultList>",
      Format::kIofXml3);
  ASSERT_EQ(xml.classes.size(), 1u);
  EXPECT_EQ(xml.classes[0].controls, 1);
  EXPECT_EQ(testing_support::PunchesOf(xml.classes[0].runners[1]), std::vector<std::int32_t>{200});
  // The finish leg is the result less the last punch left, 1000 - 200 = 800. With F1 still there
  // the list would have three legs, the last of 0 s.
  EXPECT_EQ(LegTimes(xml.classes[0].runners[1]), (std::vector<std::int32_t>{200, 800}));
  ASSERT_EQ(xml.notes.size(), 1u);
  EXPECT_EQ(xml.notes[0].kind, NoteKind::kFinishUnitDropped);

  // The same situation in minutes and seconds: 15:00 and 16:40 are 900 and 1000 s and stand both
  // as Time and as the punch at F1, while 03:20 is 200 s. There are no Start and Finish columns,
  // so no clocks take part.
  const Event csv = testing_support::ReadAs(
      "Stno;Surname;First name;Time;Classifier;Pl;Short;km;Course controls;Finish punch;Control1;Punch1;Control2;"
      "Punch2\r\n1;Novák;Petr;15:00;0;1;M21;4,2;2;15:00;31;03:20;F1;15:00\r\n"
      "2;Dvořák;Jan;16:40;0;2;M21;4,2;2;16:40;31;03:30;F1;16:40\r\n",
      Format::kOeCsv);
  ASSERT_EQ(csv.classes.size(), 1u);
  EXPECT_EQ(testing_support::PunchesOf(csv.classes[0].runners[0]), std::vector<std::int32_t>{200});
  ASSERT_EQ(csv.notes.size(), 1u);
  EXPECT_EQ(csv.notes[0].kind, NoteKind::kFinishUnitDropped);
  // The detail names the dropped unit by its code, taken from the Control2 column.
  EXPECT_EQ(csv.notes[0].detail, "F1");
}

}  // namespace
}  // namespace formats
