// Adjusted results: a time column that is not the finish less the start by the clocks
// (a penalty or a credit) stays the result, is noted, and leaves the finish leg unknown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formats/event.h"
#include "data/formats/event_checks.h"
#include "tests/data/formats/adjusted_fixtures.h"
#include "tests/data/formats/event_testing.h"

namespace formats {
namespace {

// A short name that keeps the tables of expected legs readable.
constexpr std::int32_t kU = kUnknownLeg;

// Both CSV fixtures fall through to the last return, since the reader gets the same format for
// named columns and for the layout.
Format FormatOf(const std::string& name) {
  if (name == "iof3") return Format::kIofXml3;
  if (name == "iof2") return Format::kIofXml2;
  return Format::kOeCsv;
}

// Reads each fixture and holds it against one table, so the formats must agree on every value but
// the fraction of a whole-second CSV result.
TEST(AdjustedResultsTest, EveryFormatKeepsTheResultNotesItAndLeavesTheFinishLegUnknown) {
  struct Want {
    const char* name;
    std::int32_t result;
    std::int8_t fraction;
    std::int32_t adjustment;
    bool adjusted;
    std::vector<std::int32_t> legs;
  };
  // The adjustment is the result less the clocks' difference: 960 - 900 = 60 and 940 - 1000 = -60.
  // Per's 950.8 against 950 gives 0, so his finish leg is known, 950 - 650 = 300. The middle legs
  // come from the punches alone, such as 700 - 320 = 380 for Cai. A fraction of -1 means that no
  // tenths were given.
  const Want wants[] = {
      {"Penalty Pia", 960, -1, 60, true, {300, 300, kU}},
      {"Credit Cai", 940, -1, -60, true, {320, 380, kU}},
      {"Plain Per", 950, 8, 0, false, {310, 340, 300}},
  };
  for (const testing_support::AdjustedFixture& fixture : testing_support::AdjustedFixtures()) {
    SCOPED_TRACE(fixture.name);
    // The name is turned into a string for FormatOf, so its comparisons are by text and not by
    // pointer.
    const Event event = testing_support::ReadAs(fixture.bytes, FormatOf(fixture.name));
    ASSERT_EQ(event.classes.size(), 1u);
    const EventClass& m21 = event.classes[0];
    ASSERT_EQ(m21.runners.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const Runner& runner = m21.runners[i];
      const Want& want = wants[i];
      EXPECT_EQ(runner.name, want.name);
      EXPECT_EQ(runner.result, want.result) << want.name;
      // A CSV result without tenths skips this check, so the fraction the reader gives there is
      // left open. Per's 8 is checked in every format.
      if (FormatOf(fixture.name) != Format::kOeCsv || want.fraction >= 0) {
        EXPECT_EQ(runner.resultFraction, want.fraction) << want.name;
      }
      EXPECT_EQ(runner.adjustment, want.adjustment) << want.name;
      EXPECT_EQ(IsAdjusted(runner), want.adjusted) << want.name;
      EXPECT_EQ(LegTimes(runner), want.legs) << want.name;
    }
    // Pia and Cai share one note of the class with a count of 2, rather than having one each.
    ASSERT_EQ(event.notes.size(), 1u);
    EXPECT_EQ(event.notes[0], (Note{NoteKind::kResultNotFinishMinusStart, "M21", {}, {}, 2}));
  }
}

// One runner of class M21 with one control (31) in an OE export by English column names.
std::string OneRunnerCsv(const std::string& start, const std::string& finish, const std::string& time,
                         const std::string& punch, bool finishColumn = true) {
  // The finish argument is ignored when finishColumn is false, and header and row leave the column
  // out together so that the later cells stay aligned. The Finish punch cell is left empty in
  // every row, so the Finish column is the one source of a finish clock.
  return std::string("Stno;Surname;First name;Start;") + (finishColumn ? "Finish;" : "") +
         "Time;Classifier;Pl;Short;Course controls;Finish punch;Control1;Punch1\r\n1;Runner;Rea;" + start + ";" +
         (finishColumn ? finish + ";" : "") + time + ";0;1;M21;1;;31;" + punch + "\r\n";
}

// Each case is a file with one runner, and covers the one-second tolerance, midnight, absent
// clocks and a finish leg that cannot be given even without an adjustment.
TEST(AdjustedResultsTest, TheClocksDecideByMoreThanASecond) {
  struct Case {
    const char* what;
    std::string bytes;
    std::int32_t adjustment;
    bool adjusted;
    std::vector<std::int32_t> legs;
    std::vector<NoteKind> notes;
  };
  // From 23:55:00 to 00:10:00 is 900 s, so a day is added where the finish is below the start.
  // 15:01 is 901 s and one off, hence no adjustment and a finish leg of 901 - 300 = 601; 14:58 is
  // two off and gives -2. 12:00:00 is 43200 s, whose excess of 42300 is cut to 32767. An unknown
  // finish leg need not mean an adjustment: a result of 240 s below a punch at 300, or a punch at
  // 930 after a finish at 900, also gives one, each with its own kind of note.
  const Case cases[] = {
      {"across midnight, the time agrees",
       OneRunnerCsv("23:55:00", "00:10:00", "15:00", "5:00"),
       0,
       false,
       {300, 600},
       {}},
      {"across midnight, a penalty",
       OneRunnerCsv("23:55:00", "00:10:00", "16:00", "5:00"),
       60,
       true,
       {300, kU},
       {NoteKind::kResultNotFinishMinusStart}},
      {"a second off: rounding, not adjusted",
       OneRunnerCsv("10:00:00", "10:15:00", "15:01", "5:00"),
       0,
       false,
       {300, 601},
       {}},
      {"two seconds off: adjusted",
       OneRunnerCsv("10:00:00", "10:15:00", "14:58", "5:00"),
       -2,
       true,
       {300, kU},
       {NoteKind::kResultNotFinishMinusStart}},
      {"no finish clock: the result's own finish leg",
       OneRunnerCsv("10:00:00", "", "16:00", "5:00"),
       0,
       false,
       {300, 660},
       {}},
      {"a penalty beyond nine hours, cut to the field's range",
       OneRunnerCsv("10:00:00", "10:15:00", "12:00:00", "5:00"),
       32767,
       true,
       {300, kU},
       {NoteKind::kResultNotFinishMinusStart}},
      {"no finish column", OneRunnerCsv("10:00:00", "", "16:00", "5:00", false), 0, false, {300, 660}, {}},
      {"no start clock", OneRunnerCsv("", "10:15:00", "16:00", "5:00"), 0, false, {300, 660}, {}},
      {"no clocks, a result below the last punch",
       OneRunnerCsv("", "", "4:00", "5:00"),
       0,
       false,
       {300, kU},
       {NoteKind::kResultNotFinishMinusStart}},
      {"the clocks agree, the last punch after the finish",
       OneRunnerCsv("10:00:00", "10:15:00", "15:00", "15:30"),
       0,
       false,
       {930, kU},
       {NoteKind::kBackwardsSplit}},
      {"IOF 3.0 without a Time: finish less start",
       "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\"><ClassResult><Class>"
       "<Name>M21</Name></Class><PersonResult><Person><Name><Family>Runner</Family></Name></Person><Result>"
       "<StartTime>2026-05-10T23:55:00Z</StartTime><FinishTime>2026-05-11T00:10:00Z</FinishTime>"
       "<Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>300</Time></SplitTime></Result>"
       "</PersonResult></ClassResult></ResultList>",
       0,
       false,
       {300, 600},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A leading angle bracket is enough to tell the formats apart, as every CSV case begins with
    // its header.
    const Event event = testing_support::ReadAs(c.bytes, c.bytes.starts_with("<") ? Format::kIofXml3 : Format::kOeCsv);
    ASSERT_EQ(event.classes.size(), 1u);
    ASSERT_EQ(event.classes[0].runners.size(), 1u);
    const Runner& runner = event.classes[0].runners[0];
    EXPECT_EQ(runner.adjustment, c.adjustment);
    EXPECT_EQ(IsAdjusted(runner), c.adjusted);
    EXPECT_EQ(LegTimes(runner), c.legs);
    // Only the kinds are compared, but as whole lists, so an unexpected extra note fails the case
    // too.
    std::vector<NoteKind> notes;
    for (const Note& note : event.notes) notes.push_back(note.kind);
    EXPECT_EQ(notes, c.notes);
  }
}

// A relay member whose file counts its time from the team's start is brought to its own
// leg start and is then no adjusted result.
TEST(AdjustedResultsTest, ARelayTimeFromTheTeamStartIsNoAdjustedResult) {
  // The split is 300 for both members and counts from the member's own start, whatever the Time
  // passed in counts from.
  const auto member = [](int leg, const char* start, const char* finish, int time) {
    return std::string("<TeamMemberResult><Person><Name><Family>Leg") + std::to_string(leg) +
           "</Family></Name></Person><Result><Leg>" + std::to_string(leg) + "</Leg><StartTime>2026-05-10T" + start +
           "Z</StartTime><FinishTime>2026-05-10T" + finish + "Z</FinishTime><Time>" + std::to_string(time) +
           "</Time><Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>300" +
           "</Time></SplitTime></Result></TeamMemberResult>";
  };
  // The second member runs 900 s by the clocks but has a Time of 1800, which is counted from
  // 10:00:00. Taken as it stands it would look like a penalty of 900 s.
  const Event event = testing_support::ReadAs(
      "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\"><ClassResult><Class>"
      "<Name>D16</Name></Class><TeamResult><Name>Team</Name>" +
          member(1, "10:00:00", "10:15:00", 900) + member(2, "10:15:00", "10:30:00", 1800) +
          "</TeamResult></ClassResult></ResultList>",
      Format::kIofXml3);
  // Each leg of the relay becomes a class of its own, so the second member is the first runner of
  // class 1.
  ASSERT_EQ(event.classes.size(), 2u);
  const Runner& second = event.classes[1].runners.at(0);
  EXPECT_EQ(second.result, 900);
  EXPECT_FALSE(IsAdjusted(second));
  // The finish leg is 900 - 300 = 600, which shows that the split was not moved along with the
  // result.
  EXPECT_EQ(LegTimes(second), (std::vector<std::int32_t>{300, 600}));
  // Other notes are allowed here; only the one about adjusted results must be absent.
  for (const Note& note : event.notes) EXPECT_NE(note.kind, NoteKind::kResultNotFinishMinusStart);
}

}  // namespace
}  // namespace formats
