/*
 * Builds events in memory, turns them into a CResultFile with ImportEvent and checks the courses,
 * split slots and notes that come out. Punch times count from the start, so a leg is the
 * difference between two neighbouring times: punches 200 and 500 with the result 1000 give the
 * legs 200, 300 and 500. Small helpers make the input and turn stored records back into comparable
 * values. Later tests start from text, first through the CSV reader and then through
 * CResultFile::Load, which picks the reader and reports where a file fails.
 */
#include "window/model/event_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/formats/notes.h"
#include "data/formats/oe_csv_reader.h"
#include "window/model/result_file.h"
#include "tests/support/test_paths.h"

namespace virelka {
namespace {

using formats::kMissingPunch;

// The punches are running times, not legs, and leave out the finish, which comes from result. A
// punch may be kMissingPunch.
formats::Runner MakeRunner(const std::string& name, bool ok, std::int32_t result, std::vector<std::int32_t> punches,
                           std::vector<std::string> codes = {}) {
  formats::Runner runner;
  runner.name = name;
  runner.ok = ok;
  runner.result = result;
  runner.punches.assign(punches.begin(), punches.end());
  for (const std::string& code : codes) formats::AddControlCode(runner, code);
  return runner;
}

// A controls value of -1 stands for a class that does not state its number; the import then goes
// by the punches of its runners.
formats::EventClass MakeClass(const std::string& name, int controls, std::int32_t length,
                              std::vector<formats::Runner> runners) {
  formats::EventClass eventClass;
  eventClass.name = name;
  eventClass.controls = controls;
  eventClass.length = length;
  eventClass.runners = std::move(runners);
  return eventClass;
}

// The slots up to the end of the list, an unknown leg as "?" before what its slot holds.
std::string Legs(const RunnerRecord& record) {
  std::string legs;
  // The end is asked of the record, not read from a zero slot, because an unknown leg may itself
  // hold 0 in the middle of the list.
  for (int i = 0; i < kSplitSlots && !record.EndsLegs(i); ++i) {
    if (!legs.empty()) legs += ' ';
    if (!record.LegKnown(i)) legs += '?';
    legs += std::to_string(record.splits[i]);
  }
  return legs;
}

// Stops at the first zero, so it suits only runners whose legs are all known; Legs copes with the
// others.
std::vector<std::int32_t> Splits(const RunnerRecord& record) {
  std::vector<std::int32_t> splits;
  for (int i = 0; i < kSplitSlots && record.splits[i] != 0; ++i) splits.push_back(record.splits[i]);
  return splits;
}

// legs is written in the notation of Legs() and stays empty for a runner who is not taken.
struct RunnerCase {
  const char* name;
  formats::Runner runner;
  bool taken;
  std::string legs;
};

// A missing punch spoils two legs. With 200, missing, 700 and the result 1000, the second leg
// holds 0 and the third 700 - 200 = 500, both marked unknown, while the finish leg of 300 is
// known. With 200, 200, 700 only the second leg is unknown, since both ends of the third were
// punched. If the last punch is missing, the finish leg holds 1000 - 200 = 800, again unknown.
TEST(EventImportTest, TakesValidRunnersWithEveryKnownLeg) {
  formats::Runner notCompeting = MakeRunner("A", true, 1000, {200, 500});
  // Such a runner is still taken: what counts is the valid result, not the ranking.
  notCompeting.notCompeting = true;
  const RunnerCase cases[] = {
      {"OK with all legs", MakeRunner("A", true, 1000, {200, 500}), true, "200 300 500"},
      {"not competing, valid", notCompeting, true, "200 300 500"},
      {"not OK", MakeRunner("A", false, 1000, {200, 500}), false, ""},
      {"OK without a result", MakeRunner("A", true, 0, {200, 500}), false, ""},
      {"no split times: one leg", MakeRunner("A", true, 1000, {}), true, "1000"},
      {"a missing punch: the two legs beside it", MakeRunner("A", true, 1000, {200, kMissingPunch, 700}), true,
       "200 ?0 ?500 300"},
      {"a leg of 0 is unknown", MakeRunner("A", true, 1000, {200, 200, 700}), true, "200 ?0 500 300"},
      {"a negative leg is unknown", MakeRunner("A", true, 1000, {300, 200, 700}), true, "300 ?-100 500 300"},
      {"first punch missing", MakeRunner("A", true, 1000, {kMissingPunch, 700}), true, "?0 ?700 300"},
      {"last punch missing", MakeRunner("A", true, 1000, {200, kMissingPunch}), true, "200 ?0 ?800"},
      {"every punch missing: nothing to compare", MakeRunner("A", true, 1000, {kMissingPunch, kMissingPunch}), false,
       ""},
  };
  for (const RunnerCase& c : cases) {
    formats::Event event;
    event.classes.push_back(MakeClass("H21", -1, 3000, {c.runner}));
    CResultFile results;
    ImportEvent(event, results);
    // A runner who is turned away does not even leave an empty course behind.
    ASSERT_EQ(results.courses.Count(), c.taken ? 1 : 0) << c.name;
    // Without a course there is no Item(1) to look at.
    if (!c.taken) continue;
    ASSERT_EQ(results.courses.Item(1).runners.size(), 1u) << c.name;
    EXPECT_EQ(Legs(results.courses.Item(1).runners[0]), c.legs) << c.name;
  }
}

TEST(EventImportTest, RunnersWithoutAnyKnownLegAreCountedInANote) {
  formats::Event event;
  formats::Note readerNote;
  // Stands for a note left by a reader. The import must keep it unchanged and place its own notes
  // after it.
  readerNote.kind = formats::NoteKind::kFinishUnitDropped;
  readerNote.detail = "F1";
  event.notes.push_back(readerNote);
  event.classes.push_back(
      MakeClass("H21", 2, 3000,
                {MakeRunner("A", true, 1000, {kMissingPunch, kMissingPunch}), MakeRunner("B", true, 900, {300, 600}),
                 MakeRunner("C", true, 1100, {kMissingPunch, kMissingPunch})}));
  CResultFile results;
  ImportEvent(event, results);
  ASSERT_EQ(results.courses.Count(), 1);
  EXPECT_EQ(results.courses.Item(1).runners.size(), 1u);
  ASSERT_EQ(results.notes.size(), 2u);
  EXPECT_EQ(results.notes[0], readerNote);
  EXPECT_EQ(results.notes[1].kind, formats::NoteKind::kRunnersWithoutLegs);
  EXPECT_EQ(results.notes[1].className, "H21");
  // A and C share one note with a count of 2, as they are of the same class; B has known legs and
  // is the only runner stored.
  EXPECT_EQ(results.notes[1].count, 2);
}

TEST(EventImportTest, ACourseOfMoreControlsThanTheChartShowsIsNoted) {
  // 40 controls are all shown; of 41 and 60 the chart shows 40: a note says so, once a class.
  const auto punches = [](int controls) {
    std::vector<std::int32_t> times;
    for (int k = 1; k <= controls; ++k) times.push_back(60 * k);
    return times;
  };
  formats::Event event;
  event.classes.push_back(MakeClass("H21", 40, 3000, {MakeRunner("A", true, 2460, punches(40))}));
  event.classes.push_back(
      MakeClass("H35", -1, 3000, {MakeRunner("C", true, 3660, punches(60)), MakeRunner("B", true, 2520, punches(41))}));
  CResultFile results;
  ImportEvent(event, results);
  // H21 sits exactly on the limit and gets no note. H35 has runners with 60 and 41 controls, and
  // its single note names the larger number.
  ASSERT_EQ(results.notes.size(), 1u);
  EXPECT_EQ(results.notes[0].kind, formats::NoteKind::kControlsBeyondChart);
  EXPECT_EQ(formats::NoteText(results.notes[0], formats::NoteLanguage::kEnglish),
            "H35: a course of 60 controls: the chart shows the first 40, the later ones within the leg to the finish");
  EXPECT_EQ(formats::NoteText(results.notes[0], formats::NoteLanguage::kRussian),
            "H35: на дистанции 60 КП: график показывает первые 40, остальные входят в перегон на финиш");
}

TEST(EventImportTest, AVoidedControlKeepsEveryLaterControl) {
  // Control 2 failed for everybody: the course keeps its three controls.
  formats::Event event;
  event.classes.push_back(MakeClass("H21", 3, 3000,
                                    {MakeRunner("A", true, 1000, {200, kMissingPunch, 700}),
                                     MakeRunner("B", true, 1200, {300, kMissingPunch, 800})}));
  CResultFile results;
  ImportEvent(event, results);
  ASSERT_EQ(results.courses.Count(), 1);
  const CCourse& course = results.courses.Item(1);
  // legCount is the index of the finish leg, so three controls give 3 although four slots are
  // filled.
  EXPECT_EQ(course.legCount, 3);
  EXPECT_EQ(Legs(course.runners[1]), "300 ?0 ?500 400");
  // Controls are numbered from 1. Control 3 is known from its own punch at 800, even though the
  // leg leading to it is not, because that leg starts at the missing control 2.
  EXPECT_FALSE(course.runners[1].ControlKnown(2));
  EXPECT_TRUE(course.runners[1].ControlKnown(3));
}

TEST(EventImportTest, KeepsAtMostFortyLegs) {
  std::vector<std::int32_t> punches;
  for (int i = 1; i <= 45; ++i) punches.push_back(i * 60);
  formats::Event event;
  // 45 controls and the finish make 46 legs of 60 each, none of them zero, so the count of kept
  // splits below shows the cut alone.
  event.classes.push_back(MakeClass("H21", 45, 9000, {MakeRunner("A", true, 46 * 60, punches)}));
  CResultFile results;
  ImportEvent(event, results);
  EXPECT_EQ(Splits(results.courses.Item(1).runners[0]).size(), 40u);
  EXPECT_LE(results.courses.Item(1).legCount, 40);
}

TEST(EventImportTest, CoursesByControlCodesWhereGiven) {
  const std::vector<std::string> codesA = {"31", "32", "33"};
  const std::vector<std::string> codesB = {"31", "34", "33"};
  formats::Event event;
  // H21 is forked: its two variants have the same controls and length but not the same codes.
  event.classes.push_back(MakeClass(
      "H21", 3, 4000,
      {MakeRunner("A", true, 1000, {100, 200, 300}, codesA), MakeRunner("B", true, 1100, {100, 200, 300}, codesB)}));
  event.classes.push_back(MakeClass("D21", 3, 4000, {MakeRunner("C", true, 1200, {100, 200, 300}, codesA)}));
  // Without codes, controls and length decide, as for QLX.
  event.classes.push_back(MakeClass("H45", 3, 4000, {MakeRunner("D", true, 1300, {100, 200, 300})}));
  event.classes.push_back(MakeClass("H50", 3, 4000, {MakeRunner("E", true, 1400, {100, 200, 300})}));
  CResultFile results;
  ImportEvent(event, results);
  // The numbers follow first use: A opens course 1 and B, with other codes, course 2. C joins A
  // although the class differs, and D opens course 3, which E shares. The controls and length are
  // the same throughout, so codes alone separate the first two courses, and having none sets the
  // third apart.
  ASSERT_EQ(results.courses.Count(), 3);
  EXPECT_EQ(results.courses.Item(1).Label(), "H21, D21");
  EXPECT_EQ(results.courses.Item(1).runners.size(), 2u);
  // A forked class appears in the label of each of its variants.
  EXPECT_EQ(results.courses.Item(2).Label(), "H21");
  EXPECT_EQ(results.courses.Item(3).Label(), "H45, H50");
  EXPECT_EQ(results.courses.Item(3).key.controls, 3);
  EXPECT_EQ(results.courses.Item(3).key.length, 4000);
  EXPECT_EQ(results.courses.Item(1).legCount, 3);
}

// Control codes as long as the CSV export may write them, each course told apart from the
// next by the last character of one code (the first pair, or the last), read from the file:
// every character of a code counts, so no two of them share a course.
TEST(EventImportTest, LongControlCodesKeepCoursesApart) {
  std::string csv =
      "Stno;Surname;First name;Time;Classifier;Pl;Short;km;Course controls;Finish punch;"
      "Control1;Punch1;Control2;Punch2\r\n";
  // Each length gives three code pairs: the plain one, one with the first code changed at its end
  // and one with the last code changed. For 7 these are AAAAAAA with BBBBBBB, AAAAAAC with
  // BBBBBBB, and AAAAAAA with BBBBBBD.
  const std::size_t lengths[] = {7, 8, 9};
  int row = 0;
  for (const std::size_t length : lengths) {
    const std::string first(length, 'A');
    const std::string last(length, 'B');
    const std::string firstOther = first.substr(0, length - 1) + 'C';
    const std::string lastOther = last.substr(0, length - 1) + 'D';
    const std::string codes[][2] = {{first, last}, {firstOther, last}, {first, lastOther}};
    for (const auto& pair : codes) {
      ++row;
      // The class name comes from the code length, so the three runners of one length share a
      // class. Distance and number of controls are the same in each row, which leaves only the
      // codes to tell courses apart.
      csv += std::to_string(row) + ";Runner" + std::to_string(row) + ";Anna;30:00;0;1;H" + std::to_string(length) +
             ";4,2;2;30:00;" + pair[0] + ";10:00;" + pair[1] + ";20:00\r\n";
    }
  }
  formats::Event event;
  formats::ReadError error;
  ASSERT_TRUE(formats::ReadOeCsv(csv, event, error)) << error.detail;
  // Must hold before classes[1] is read; that is the class with codes of length 8, whose second
  // runner has the changed first code.
  ASSERT_EQ(event.classes.size(), 3u);
  EXPECT_EQ(event.classes[1].runners[1].controlCodes, "AAAAAAAC;BBBBBBBB;");
  CResultFile results;
  ImportEvent(event, results);
  // Three lengths with three pairs each make nine courses. If codes were compared only in part,
  // some rows would merge, giving fewer courses or more than one runner in a course.
  ASSERT_EQ(results.courses.Count(), 9);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(results.courses.Item(i).runners.size(), 1u) << "course " << i;
}

TEST(EventImportTest, TextsStayUtf8AndWhole) {
  formats::Event event;
  event.title = "Vårcupen";
  // 13 Chinese characters of 3 bytes and classes longer than the QLX fields: never cut, so
  // that two classes never look the same.
  event.classes.push_back(MakeClass("男子精英组别", 0, 0, {MakeRunner("王小明王小明王小明王小明王", true, 1000, {})}));
  event.classes.push_back(
      MakeClass("Light Green", 0, 0, {MakeRunner("Blankenship Anna Lucia Gonzalez", true, 900, {})}));
  event.classes.push_back(MakeClass("Light Green Plus", 0, 0, {MakeRunner("B", true, 800, {})}));
  CResultFile results;
  ImportEvent(event, results);
  // Imported texts are kept as UTF-8, whereas a loaded QLX file is marked as CP1251, so whoever
  // shows them has to ask for the encoding.
  EXPECT_EQ(results.textEncoding, platform::TextEncoding::kUtf8);
  EXPECT_EQ(results.title, "Vårcupen");
  const RunnerRecord& record = results.courses.Item(1).runners[0];
  EXPECT_EQ(std::string(record.Name()), "王小明王小明王小明王小明王");
  EXPECT_EQ(std::string(record.Group()), "男子精英组别");
  EXPECT_EQ(results.courses.Item(1).groups.Item(1), "男子精英组别");
  const CCourse& greens = results.courses.Item(1);
  // The three classes have 0 controls, length 0 and no codes, so they fall into one course with
  // the runners in class order. The check also guards the indexes used below.
  ASSERT_EQ(greens.runners.size(), 3u);
  EXPECT_EQ(greens.Label(), "男子精英组别, Light Green, Light Green Plus");
  EXPECT_EQ(std::string(greens.runners[1].Name()), "Blankenship Anna Lucia Gonzalez");
  EXPECT_EQ(std::string(greens.runners[2].Group()), "Light Green Plus");
}

// Binary mode writes line ends as given on any platform. The temporary stream closes at the end of
// the statement, so the text is on disk before the file is loaded.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// result is what Load returns: 0 on success, and in the failing rows the same number as line. A
// column of 0 means that the column is not compared.
struct LoadCase {
  const char* name;
  std::string text;
  int result;
  LoadFailure failure;
  int line;
  int column;
};

TEST(EventImportTest, LoadTellsTheFormatByContent) {
  const std::string resultList =
      "<?xml version=\"1.0\"?>\n<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">"
      "<ClassResult><Class><Name>H21</Name></Class><PersonResult><Person><Name><Family>Åström</Family><Given>Jöns"
      "</Given></Name></Person><Result><Time>600</Time><Status>OK</Status></Result></PersonResult></ClassResult>"
      "</ResultList>\n";
  const LoadCase cases[] = {
      {"IOF XML 3.0 whatever the name", resultList, 0, LoadFailure::kNone, 0, 0},
      {"start list", "<?xml version=\"1.0\"?>\n<StartList iofVersion=\"3.0\"/>\n", 1, LoadFailure::kNotResults, 1, 0},
      {"malformed XML", "<?xml version=\"1.0\"?>\n<ResultList>\n  <Event>\n</ResultList>\n", 4,
       LoadFailure::kBadContent, 4, 3},
      {"CSV without its columns", "Stno;Surname;First name\n1;A;B\n", 1, LoadFailure::kBadContent, 1, 0},
  };
  testing_support::TempDir dir;
  for (const LoadCase& c : cases) {
    // Each case reuses one name with the QLX extension, so only the content can lead to the right
    // reader.
    const std::string path = dir.File("results.qlx");
    WriteFile(path, c.text);
    CResultFile results;
    EXPECT_EQ(results.Load(path.c_str()), c.result) << c.name;
    EXPECT_EQ(results.loaded, c.result == 0) << c.name;
    EXPECT_EQ(results.lastError.failure, c.failure) << c.name;
    EXPECT_EQ(results.lastError.line, c.line) << c.name;
    if (c.column > 0) {
      EXPECT_EQ(results.lastError.column, c.column) << c.name;
    }
    // A failed load must leave the object as if nothing had been read: no courses, no name and the
    // default encoding, even if the reader had already got through part of the file.
    if (c.result != 0) {
      EXPECT_EQ(results.courses.Count(), 0) << c.name;
      EXPECT_EQ(results.DisplayName(), "") << c.name;
      EXPECT_EQ(results.textEncoding, platform::TextEncoding::kCp1251) << c.name;
    }
  }
}

TEST(EventImportTest, ExampleFilesOfEveryFormatLoad) {
  struct Example {
    const char* file;
    int courses;
    const char* firstLabel;
  };
  const Example examples[] = {
      {"spring_cup_iof3.xml", 2, "H21, D21"},
      {"spring_cup_iof2.xml", 1, "H21, D21"},
      {"city_race_oe.csv", 1, "M21, W21"},
      {"relay_oe.csv", 2, "H-1"},
  };
  for (const Example& e : examples) {
    const std::string path = (testing_support::ExamplesDir() / e.file).string();
    CResultFile results;
    EXPECT_EQ(results.Load(path.c_str()), 0) << e.file;
    EXPECT_EQ(results.courses.Count(), e.courses) << e.file;
    // If a load fails, the count above reports it, and this keeps the test from reading a course
    // that is not there.
    if (results.courses.Has(1)) {
      EXPECT_EQ(results.courses.Item(1).Label(), e.firstLabel) << e.file;
    }
  }
  // The QLX example is loaded apart from the table because the point here is its encoding, which
  // must stay CP1251.
  CResultFile qlx;
  const std::string path = (testing_support::ExamplesDir() / "example_event.qlx").string();
  EXPECT_EQ(qlx.Load(path.c_str()), 0);
  EXPECT_EQ(qlx.textEncoding, platform::TextEncoding::kCp1251);
}

}  // namespace
}  // namespace virelka
