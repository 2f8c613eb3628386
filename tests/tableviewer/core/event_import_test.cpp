/*
 * Checks that results from XML and CSV exports end up in the same LoadedEvent that .qlx files
 * give. Two cases build a formats::Event in memory and pass it to ImportEvent, which turns times
 * at the controls into leg times and class data into the texts of a group line. The other two go
 * through LoadEventFile, which chooses the reader by content. Imported text is UTF-8, so names are
 * compared as they stand in the source.
 */
#include "tableviewer/core/event_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace tavrino {
namespace {

// Punches are seconds since the start in the order of the controls, with kMissingPunch for a
// control that has no time. ok and result are independent: a runner can have a finish time and
// still not be OK.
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
  // Expected in column 1. It is MissingTime for a runner who is not OK, even if a finish time
  // exists.
  SplitTime result;
  // Two controls make three legs; the last one runs to the finish.
  std::vector<SplitTime> legs;
};

TEST(TavrinoEventImportTest, EveryRunnerWithItsKnownLegs) {
  constexpr SplitTime M = MissingTime;
  // A leg is the difference of neighbouring times: punches 200 and 500 with result 1000 give 200,
  // 300 and 500. It needs both ends, so a missing first punch empties legs 1 and 2 but leaves 1000
  // - 500. With only one punch, leg 2 has no end and the last leg no beginning. A result of 0
  // counts as no finish time, not as a finish at second 0.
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
    // The legs stand in columns 3, 5 and 9. The step is uneven, so a leg's column cannot be found
    // by adding 2 each time.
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
  // Two runners share name and result and must remain two rows; nothing may use the name as a key.
  first.runners = {MakeRunner("Åström Jöns", true, 1000, {}), MakeRunner("王 小明", false, 0, {}),
                   MakeRunner("Åström Jöns", true, 1000, {})};
  formats::EventClass second;
  second.name = "H45";
  second.length = 4050;
  event.classes = {first, second};
  const LoadedEvent loaded = ImportEvent(event);
  // CP1251 has neither Å nor 王, so converting these names would lose letters. The event therefore
  // has to say which encoding its text is in.
  EXPECT_EQ(loaded.textEncoding, platform::TextEncoding::kUtf8);
  EXPECT_EQ(loaded.EventTitle, "Vårcupen");
  ASSERT_EQ(loaded.Groups.size(), 2u);
  EXPECT_EQ(loaded.Groups[0].GroupName, "Ж21");
  EXPECT_EQ(loaded.Groups[0].ControlsText, "12 КП");
  // Metres become kilometres with three decimals: 5400 gives 5.400, and 4050 below keeps its inner
  // zero as 4.050.
  EXPECT_EQ(loaded.Groups[0].LengthText, "5.400 км");
  EXPECT_EQ(loaded.Groups[0].RunnerCount(), 3);
  // 12 controls plus name, result and the leg to the finish.
  EXPECT_EQ(loaded.Groups[0].ColumnCount, 15);
  EXPECT_EQ(loaded.GroupTables[0].Name(2), "王 小明");
  EXPECT_EQ(loaded.GroupTables[0].Name(3), "Åström Jöns");
  // No control count was set for this class, which reads as 0. The class has no runners either,
  // yet ImportEvent keeps it as a group.
  EXPECT_EQ(loaded.Groups[1].ControlsText, "0 КП");
  EXPECT_EQ(loaded.Groups[1].LengthText, "4.050 км");
  EXPECT_EQ(loaded.Groups[1].RunnerCount(), 0);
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
  };
  testing_support::TempDir dir;
  for (const FileCase& c : cases) {
    // The name ends in .qlx for XML and CSV alike, so the extension cannot be what selects the
    // reader.
    const std::string path = dir.File("results.qlx");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before LoadEventFile opens the path.
    std::ofstream(path, std::ios::binary) << c.text;
    const LoadOutcome outcome = LoadEventFile(path);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(LoadFailureMessage(outcome, path), "Ошибка в формате файла: " + c.detail) << c.name;
    // A failed load must not hand out groups read before the error.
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
    // ASSERT, since the checks below index Groups[0], which does not exist after a failed load.
    ASSERT_EQ(outcome.status, LoadOutcome::Status::kLoaded) << e.file;
    ASSERT_EQ(outcome.event.Groups.size(), e.groups) << e.file;
    EXPECT_EQ(outcome.event.Groups[0].GroupName, e.firstGroup) << e.file;
    EXPECT_EQ(outcome.event.Groups[0].RunnerCount(), e.firstRunners) << e.file;
  }
}

}  // namespace
}  // namespace tavrino
