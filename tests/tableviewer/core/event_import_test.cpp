#include "tableviewer/core/event_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tableviewer/core/group_grid.h"
#include "tests/support/test_paths.h"

namespace tavrino {
namespace {

formats::Runner MakeRunner(const std::string& name, bool ok, std::int32_t result, std::vector<std::int32_t> punches) {
  formats::Runner runner;
  runner.name = name;
  runner.ok = ok;
  runner.result = result;
  runner.punches.assign(punches.begin(), punches.end());
  return runner;
}

struct RowCase {
  const char* name;
  formats::Runner runner;
  SplitTime result;
  std::vector<SplitTime> legs;
};

TEST(TavrinoEventImportTest, EveryRunnerWithItsKnownLegs) {
  constexpr SplitTime M = MissingTime;
  const RowCase cases[] = {
      {"OK", MakeRunner("A", true, 1000, {200, 500}), 1000, {200, 300, 500}},
      {"not OK: no result, legs stay", MakeRunner("A", false, 1000, {200, 500}), M, {200, 300, 500}},
      {"missing punch: both legs empty", MakeRunner("A", true, 1000, {formats::kMissingPunch, 500}), 1000, {M, M, 500}},
      {"no result at all", MakeRunner("A", false, 0, {200, 500}), M, {200, 300, M}},
      {"fewer punches than controls", MakeRunner("A", true, 1000, {200}), 1000, {200, M, M}},
  };
  for (const RowCase& c : cases) {
    formats::Event event;
    formats::EventClass eventClass;
    eventClass.name = "H21";
    eventClass.controls = 2;
    eventClass.runners = {c.runner};
    event.classes.push_back(eventClass);
    const LoadedEvent loaded = ImportEvent(event);
    ASSERT_EQ(loaded.GroupTables.size(), 1u) << c.name;
    const GroupTable& table = loaded.GroupTables[0];
    ASSERT_EQ(table.RunnerCount(), 1) << c.name;
    EXPECT_EQ(table.At(1, 1), c.result) << c.name;
    EXPECT_EQ(table.At(1, 3), c.legs[0]) << c.name;
    EXPECT_EQ(table.At(1, 5), c.legs[1]) << c.name;
    EXPECT_EQ(table.At(1, 9), c.legs[2]) << c.name;
  }
}

TEST(TavrinoEventImportTest, GroupsReadAsQlxGroupLines) {
  formats::Event event;
  event.title = "Vårcupen";
  formats::EventClass first;
  first.name = "Ж21";
  first.controls = 12;
  first.length = 5400;
  first.runners = {MakeRunner("Åström Jöns", true, 1000, {}), MakeRunner("王 小明", false, 0, {}),
                   MakeRunner("Åström Jöns", true, 1000, {})};
  formats::EventClass second;
  second.name = "H45";
  second.length = 4050;
  second.runners = {MakeRunner("Berg Ola", true, 900, {})};
  formats::EventClass empty;
  empty.name = "H90";
  event.classes = {first, empty, second};
  const LoadedEvent loaded = ImportEvent(event);
  EXPECT_EQ(loaded.textEncoding, platform::TextEncoding::kUtf8);
  EXPECT_EQ(loaded.EventTitle, "Vårcupen");
  ASSERT_EQ(loaded.Groups.size(), 2u);
  EXPECT_EQ(loaded.Groups[0].GroupName, "Ж21");
  EXPECT_EQ(loaded.Groups[0].ControlsText, "12 КП");
  EXPECT_EQ(loaded.Groups[0].LengthText, "5.400 км");
  EXPECT_EQ(loaded.Groups[0].RunnerCount(), 3);
  EXPECT_EQ(loaded.Groups[0].ColumnCount, 15);
  EXPECT_EQ(loaded.GroupTables[0].Name(2), "王 小明");
  EXPECT_EQ(loaded.GroupTables[0].Name(3), "Åström Jöns");
  // The class without any runner is not a group.
  EXPECT_EQ(loaded.Groups[1].GroupName, "H45");
  EXPECT_EQ(loaded.Groups[1].ControlsText, "0 КП");
  EXPECT_EQ(loaded.Groups[1].LengthText, "4.050 км");
  EXPECT_EQ(loaded.Groups[1].RunnerCount(), 1);
}

struct FileCase {
  const char* name;
  std::string text;
  LoadOutcome::Status status;
  std::string detail;
};

TEST(TavrinoEventImportTest, LoadTellsTheFormatByContent) {
  const FileCase cases[] = {
      {"start list", "<?xml version=\"1.0\"?>\n<StartList iofVersion=\"3.0\"/>\n", LoadOutcome::Status::kFormatError,
       "это не протокол результатов"},
      {"malformed XML", "<ResultList>\n<Event>\n</ResultList>\n", LoadOutcome::Status::kFormatError,
       "ошибка в строке 3, позиция 3"},
      {"CSV without its columns", "Stno;Surname;First name\n1;A;B\n", LoadOutcome::Status::kFormatError,
       "нет нужных столбцов: Short, Time, Finish punch"},
      {"result list without classes", "<ResultList iofVersion=\"3.0\"/>", LoadOutcome::Status::kFormatError,
       "в файле нет ни одного участника"},
      {"classes without runners",
       "<ResultList iofVersion=\"3.0\"><ClassResult><Class><Name>H21</Name></Class></ClassResult></ResultList>",
       LoadOutcome::Status::kFormatError, "в файле нет ни одного участника"},
  };
  testing_support::TempDir dir;
  for (const FileCase& c : cases) {
    const std::string path = dir.File("results.qlx");
    std::ofstream(path, std::ios::binary) << c.text;
    const LoadOutcome outcome = LoadEventFile(path);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(LoadFailureMessage(outcome, path), "Ошибка в формате файла \"" + path + "\": " + c.detail) << c.name;
    EXPECT_TRUE(outcome.event.Groups.empty()) << c.name;
  }
}

TEST(TavrinoEventImportTest, ExampleFilesOfEveryFormatLoad) {
  struct Example {
    const char* file;
    std::size_t groups;
    const char* firstGroup;
    int firstRunners;
  };
  const Example examples[] = {
      {"spring_cup_iof3.xml", 3, "H21", 4},
      {"spring_cup_iof2.xml", 2, "H21", 3},
      {"city_race_oe.csv", 2, "M21", 4},
      {"relay_oe.csv", 2, "H-1", 2},
  };
  for (const Example& e : examples) {
    const LoadOutcome outcome = LoadEventFile((testing_support::ExamplesDir() / e.file).string());
    ASSERT_EQ(outcome.status, LoadOutcome::Status::kLoaded) << e.file;
    ASSERT_EQ(outcome.event.Groups.size(), e.groups) << e.file;
    EXPECT_EQ(outcome.event.Groups[0].GroupName, e.firstGroup) << e.file;
    EXPECT_EQ(outcome.event.Groups[0].RunnerCount(), e.firstRunners) << e.file;
  }
}

}  // namespace
}  // namespace tavrino

namespace tavrino {
namespace {

formats::Runner CodedRunner(const std::string& name, formats::RunnerStatus status, std::int32_t result,
                            std::vector<std::int32_t> punches, const std::string& codes) {
  formats::Runner runner = MakeRunner(name, status == formats::RunnerStatus::kOk, result, punches);
  runner.status = status;
  for (std::size_t start = 0; start < codes.size(); start += 3) formats::AddControlCode(runner, codes.substr(start, 2));
  return runner;
}

LoadedEvent ImportClass(std::vector<formats::Runner> runners, int controls = -1) {
  formats::Event event;
  formats::EventClass eventClass;
  eventClass.name = "H21";
  eventClass.controls = controls;
  eventClass.runners = std::move(runners);
  event.classes.push_back(std::move(eventClass));
  return ImportEvent(event);
}

constexpr SplitTime M = MissingTime;
constexpr auto kOk = formats::RunnerStatus::kOk;
constexpr auto kMp = formats::RunnerStatus::kMissingPunch;

TEST(TavrinoEventImportTest, PunchesGoToTheirControlsByCode) {
  // B missed control 32: its punch list lacks it, and its punch at 33 stays at control 3.
  const LoadedEvent loaded = ImportClass(
      {CodedRunner("A", kOk, 1000, {200, 500, 800}, "31 32 33"), CodedRunner("B", kMp, 1100, {210, 820}, "31 33")});
  ASSERT_EQ(1u, loaded.Groups.size());
  const GroupTable& table = loaded.GroupTables[0];
  ASSERT_EQ(3, table.controls);
  EXPECT_EQ(210, table.At(2, 3));
  EXPECT_EQ(M, table.At(2, 5));     // leg 2 unknown
  EXPECT_EQ(M, table.At(2, 9));     // leg 3 unknown
  EXPECT_EQ(820, table.At(2, 11));  // the time at control 3, from the file
  EXPECT_EQ(280, table.At(2, 13));  // the finish leg
  EXPECT_EQ(1100, table.At(2, 15));
  EXPECT_EQ("п.п.", table.statuses.at(2));
}

TEST(TavrinoEventImportTest, AfterAMissingPunchTheLaterTimesAreTheFiles) {
  const LoadedEvent loaded = ImportClass(
      {MakeRunner("A", true, 1000, {200, 500, 800}), MakeRunner("B", true, 1100, {210, formats::kMissingPunch, 820})},
      3);
  const GroupTable& table = loaded.GroupTables[0];
  EXPECT_EQ(M, table.At(2, 7));
  EXPECT_EQ(820, table.At(2, 11));
  EXPECT_EQ(1100, table.At(2, 15));
  // B is ranked by its result; the unknown legs have no place, the known times have theirs.
  EXPECT_EQ(2, table.Place(2, 2));
  EXPECT_EQ(0, table.Place(2, 6));
  EXPECT_EQ(0, table.Place(2, 8));
  EXPECT_EQ(2, table.Place(2, 12));
}

TEST(TavrinoEventImportTest, AForkedClassIsAGroupPerVariant) {
  struct ForkCase {
    const char* name;
    bool namedVariants;
    std::vector<std::string> groups;
  };
  const ForkCase cases[] = {
      {"variants named by the file", true, {"H21 (A)", "H21 (B)"}},
      {"variants told by the codes", false, {"H21 (вариант 1)", "H21 (вариант 2)"}},
  };
  for (const ForkCase& c : cases) {
    std::vector<formats::Runner> runners = {
        CodedRunner("A1", kOk, 1000, {200, 500}, "31 32"), CodedRunner("B1", kOk, 900, {300, 600}, "32 31"),
        CodedRunner("A2", kOk, 1100, {250, 550}, "31 32"), CodedRunner("B2", kMp, 950, {310, 620}, "32 31")};
    if (c.namedVariants) {
      for (formats::Runner& runner : runners) runner.courseVariant = runner.name.substr(0, 1);
    }
    const LoadedEvent loaded = ImportClass(runners);
    ASSERT_EQ(c.groups.size(), loaded.Groups.size()) << c.name;
    for (std::size_t g = 0; g < c.groups.size(); ++g) EXPECT_EQ(c.groups[g], loaded.Groups[g].GroupName) << c.name;
    EXPECT_EQ("A2", loaded.GroupTables[0].Name(2)) << c.name;
    // The runners of each variant are ranked among themselves.
    EXPECT_EQ(1, loaded.GroupTables[1].Place(1, 2)) << c.name;
    ASSERT_EQ(2, loaded.GroupTables[1].RunnerCount()) << c.name;
    // B2, mispunched, joins the variant whose codes its punches match.
    EXPECT_EQ("B2", loaded.GroupTables[1].Name(2)) << c.name;
    EXPECT_EQ(310, loaded.GroupTables[1].At(2, 3)) << c.name;
  }
}

TEST(TavrinoEventImportTest, StatusesAndNotCompetingRunnersStandUnranked) {
  struct StatusCase {
    const char* name;
    formats::RunnerStatus status;
    bool notCompeting;
    std::string resultText;
  };
  const StatusCase cases[] = {
      {"mispunch", formats::RunnerStatus::kMissingPunch, false, "п.п."},
      {"did not finish", formats::RunnerStatus::kDidNotFinish, false, "сошёл"},
      {"disqualified", formats::RunnerStatus::kDisqualified, false, "дискв."},
      {"did not start", formats::RunnerStatus::kDidNotStart, false, "н/с"},
      {"not competing", formats::RunnerStatus::kOk, true, "0:15:00 в/к"},
  };
  for (const StatusCase& c : cases) {
    formats::Runner other = MakeRunner("A", true, 1000, {400});
    formats::Runner runner = MakeRunner("B", c.status == kOk, 900, {300});
    runner.status = c.status;
    runner.notCompeting = c.notCompeting;
    runner.club = "OK Linné";
    const LoadedEvent loaded = ImportClass({other, runner}, 1);
    const GroupTable& table = loaded.GroupTables[0];
    EXPECT_FALSE(table.IsRanked(2)) << c.name;
    EXPECT_EQ(1, table.Place(1, 2)) << c.name;
    const GridContents grid = FillGroupGrid(table);
    EXPECT_EQ("B", grid.Text(0, 3)) << c.name;
    EXPECT_EQ(c.resultText, grid.Text(1, 3)) << c.name;
    EXPECT_EQ("OK Linné", grid.Text(0, 4)) << c.name;
    // The times at the controls punched stay.
    EXPECT_EQ("5:00", grid.Text(2, 3)) << c.name;
    EXPECT_FALSE(grid.Place(2, 3).has_value()) << c.name;
  }
}

TEST(TavrinoEventImportTest, TenthsAreKeptRankedAndShown) {
  formats::Runner a = MakeRunner("A", true, 801, {400});
  a.resultFraction = 8;
  a.punchFractions = {3};
  formats::Runner b = MakeRunner("B", true, 801, {400});
  b.resultFraction = 0;
  b.punchFractions = {5};
  const LoadedEvent loaded = ImportClass({a, b}, 1);
  const GroupTable& table = loaded.GroupTables[0];
  EXPECT_TRUE(table.tenths);
  EXPECT_EQ(2, table.Place(1, 2));
  EXPECT_EQ(1, table.Place(2, 2));
  const GridContents grid = FillGroupGrid(table);
  EXPECT_EQ("B", grid.Text(0, 1));
  EXPECT_EQ("0:13:21.0 (1)", grid.Text(1, 1));
  EXPECT_EQ("0:13:21.8 (2)", grid.Text(1, 3));
  EXPECT_EQ("6:40.3 (1)", grid.Text(2, 3));
  EXPECT_EQ("6:40.5 (1)", grid.Text(3, 1));
  EXPECT_EQ("6:41.5 (2)", grid.Text(3, 3));
}

}  // namespace
}  // namespace tavrino
