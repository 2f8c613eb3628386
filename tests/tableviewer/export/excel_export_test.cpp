// The export's statements, recorded: their order, values and colours, its failures, and
// reaching and releasing the spreadsheet application.

#include "tableviewer/export/excel_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "platform/automation/recording_application.h"
#include "platform/automation/recording_connector.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/group_grid.h"
#include "tests/tableviewer/core/one_group_table.h"

namespace tavrino {

namespace {

using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;
using platform::automation::Application;
using platform::automation::RecordingApplication;
using platform::automation::RecordingConnector;
using tavrino::GroupInfo;

// The export hands its texts over in Windows-1251; converting the recorded statements lets the
// expected lists be written in UTF-8.
std::vector<std::string> Utf8Calls(const RecordingApplication& application) {
  std::vector<std::string> calls;
  for (const std::string& call : application.Calls()) calls.push_back(Cp1251ToUtf8(call));
  return calls;
}

// The three fields end up in one cell of the sheet, the name followed by two blanks and the other
// two parted by one.
GroupInfo ExampleGroup() {
  GroupInfo group;
  group.GroupName = Utf8ToCp1251("М21");
  group.ControlsText = Utf8ToCp1251("3 КП");
  group.LengthText = Utf8ToCp1251("4.200 км");
  return group;
}

// 3 controls (N = 6), 2 runners. Places cover 1, 2, 3, 4, negative ones (slow legs) and
// places in the name and result columns, which must never colour.
GridContents ExampleGrid() {
  GridContents grid;
  // Name, result and four legs across; the header and two rows for each runner down.
  grid.Reset(6, 5);
  const std::vector<std::vector<std::string>> rows = {
      {" ", " ", "1   /   6:05", "2   /   7:01", "3   /   5:40", "4   /   6:13"},
      {"Иванов Иван", "0:25:10 (1)", "6:05 (1)", "7:12 (2)", "5:40 (3)", "9:13 (4)"},
      {" ", " ", "6:05 (1)", "13:17 (4)", "18:57 (1)", "28:10 (2)"},
      {"=Петров Пётр", "0:27:02 (2)", "6:30 (2)", "7:01 (1)", "7:44 (1)", ""},
      {" ", " ", "6:30 (2)", "13:31 (2)", "21:15 (3)", ""},
  };
  for (int row = 0; row < 5; ++row) {
    // The lists are indexed by row first, while the grid takes the column first. The second name
    // starts with an equals sign to show that a text is passed on as it stands.
    for (int column = 0; column < 6; ++column) grid.SetText(column, row, Utf8ToCp1251(rows[row][column]));
  }
  const std::vector<std::vector<int>> places = {{1, 2, 3, -4}, {1, 4, 1, 2}, {2, 1, -1, 4}, {2, 2, 3, -2}};
  for (int row = 1; row < 5; ++row) {
    // The places leave out the header row and the first two columns, so places[0][3], which is -4,
    // belongs to column 5 of row 1.
    for (int column = 2; column < 6; ++column) grid.SetPlace(column, row, places[row - 1][column - 2]);
  }
  // In a leg column a place of 1 gives the colour 255; the expected statements have no colour for
  // Cells(8,1) and Cells(8,2).
  grid.SetPlace(0, 1, 1);
  grid.SetPlace(1, 1, 1);
  return grid;
}

TEST(ExcelExportTest, MakesTheStatementsInOrder) {
  RecordingApplication application;
  const std::optional<std::string> failure =
      tavrino::ExportGridToWorkbook(application, ExampleGrid(), Utf8ToCp1251("Кубок района, 12 мая"), ExampleGroup());
  EXPECT_EQ(failure, std::nullopt);
  // A grid column c becomes sheet column c + 1. Grid row 0 goes to sheet row 6 and a later row r
  // to r + 7, so the grid's column 5, row 4 is Cells(11,6). A runner's two rows are written
  // together, column by column, with a colour straight after the value it belongs to. The
  // application is hidden first and shown last, so the sheet is filled out of sight.
  const std::vector<std::string> expected = {
      "Visible = false",
      "WorkBooks.Add",
      "ActiveSheet.Range(Cells(6,1),Cells(6,6)).Font.Bold = 1",
      "Cells(6,1).Value = \" \"",
      "Cells(6,2).Value = \" \"",
      "Cells(6,3).Value = \"1   /   6:05\"",
      "Cells(6,4).Value = \"2   /   7:01\"",
      "Cells(6,5).Value = \"3   /   5:40\"",
      "Cells(6,6).Value = \"4   /   6:13\"",
      // First runner: rows 8 and 9, row 7 stays empty.
      "Cells(8,1).Value = \"Иванов Иван\"",
      "Cells(9,1).Value = \" \"",
      "Cells(8,2).Value = \"0:25:10 (1)\"",
      "Cells(9,2).Value = \" \"",
      "Cells(8,3).Value = \"6:05 (1)\"",
      "Cells(8,3).Font.Color = 255",
      "Cells(9,3).Value = \"6:05 (1)\"",
      "Cells(9,3).Font.Color = 255",
      "Cells(8,4).Value = \"7:12 (2)\"",
      "Cells(8,4).Font.Color = 32768",
      "Cells(9,4).Value = \"13:17 (4)\"",
      "Cells(8,5).Value = \"5:40 (3)\"",
      "Cells(8,5).Font.Color = 32768",
      "Cells(9,5).Value = \"18:57 (1)\"",
      "Cells(9,5).Font.Color = 255",
      "Cells(8,6).Value = \"9:13 (4)\"",
      "Cells(9,6).Value = \"28:10 (2)\"",
      "Cells(9,6).Font.Color = 32768",
      // Second runner: rows 10 and 11.
      "Cells(10,1).Value = \"=Петров Пётр\"",
      "Cells(11,1).Value = \" \"",
      "Cells(10,2).Value = \"0:27:02 (2)\"",
      "Cells(11,2).Value = \" \"",
      "Cells(10,3).Value = \"6:30 (2)\"",
      "Cells(10,3).Font.Color = 32768",
      "Cells(11,3).Value = \"6:30 (2)\"",
      "Cells(11,3).Font.Color = 32768",
      "Cells(10,4).Value = \"7:01 (1)\"",
      "Cells(10,4).Font.Color = 255",
      "Cells(11,4).Value = \"13:31 (2)\"",
      "Cells(11,4).Font.Color = 32768",
      "Cells(10,5).Value = \"7:44 (1)\"",
      "Cells(11,5).Value = \"21:15 (3)\"",
      "Cells(11,5).Font.Color = 32768",
      "Cells(10,6).Value = \"\"",
      "Cells(11,6).Value = \"\"",
      "ActiveSheet.Columns.Item(1).Autofit",
      "ActiveSheet.Columns.Item(2).Autofit",
      "ActiveSheet.Columns.Item(3).Autofit",
      "ActiveSheet.Columns.Item(4).Autofit",
      "ActiveSheet.Columns.Item(5).Autofit",
      "ActiveSheet.Columns.Item(6).Autofit",
      "ActiveSheet.Columns.Item(3).HorizontalAlignment = 4",
      "ActiveSheet.Columns.Item(4).HorizontalAlignment = 4",
      "ActiveSheet.Columns.Item(5).HorizontalAlignment = 4",
      "ActiveSheet.Columns.Item(6).HorizontalAlignment = 4",
      "Cells(2,2).Value = \"Кубок района, 12 мая\"",
      "Cells(2,2).Font.Size = \"14\"",
      "Cells(2,2).Font.Bold = 1",
      "Cells(4,3).Value = \"М21  3 КП 4.200 км\"",
      "Cells(4,3).Font.Size = \"12\"",
      "Cells(4,3).Font.Bold = 1",
      "Visible = true",
  };
  // Comparing the whole list also catches a statement that is added, lost or moved.
  EXPECT_EQ(Utf8Calls(application), expected);
}

// A negative place marks a slow leg and must not be taken by its size: 3 gives 32768, but -3 gives
// no colour.
TEST(ExcelExportTest, PlaceColours) {
  struct Row {
    const char* name;
    std::optional<int> place;
    // With nullopt the export makes no colour statement for the cell, as for Cells(8,6) with its
    // place of -4 above.
    std::optional<int> colour;
  };
  const Row rows[] = {
      {"winner", 1, 255},
      {"second", 2, 32768},
      {"third", 3, 32768},
      {"fourth", 4, std::nullopt},
      {"slow winner", -1, std::nullopt},
      {"slow third", -3, std::nullopt},
      {"zero", 0, std::nullopt},
      {"no place", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(tavrino::PlaceFontColor(row.place), row.colour) << row.name;
}

// The blanks between the fields are written even when a field is missing, so a name alone is
// followed by three of them.
TEST(ExcelExportTest, GroupHeading) {
  struct Row {
    const char* name;
    std::optional<std::string> controls;
    std::optional<std::string> length;
    std::string heading;
  };
  const Row rows[] = {
      {"all fields", "3 КП", "4.200 км", "М21  3 КП 4.200 км"},
      {"no length", "3 КП", std::nullopt, "М21  3 КП "},
      {"name alone", std::nullopt, std::nullopt, "М21   "},
  };
  for (const Row& row : rows) {
    GroupInfo group;
    group.GroupName = Utf8ToCp1251("М21");
    // A missing value leaves the field as a new GroupInfo has it, instead of setting it to an
    // empty text.
    if (row.controls) group.ControlsText = Utf8ToCp1251(*row.controls);
    if (row.length) group.LengthText = Utf8ToCp1251(*row.length);
    EXPECT_EQ(Cp1251ToUtf8(tavrino::GroupHeading(group)), row.heading) << row.name;
  }
}

TEST(ExcelExportTest, AGroupWithoutRunnersGivesTheHeaderAlone) {
  GridContents grid;
  // Two columns and the header row, with neither legs nor runners.
  grid.Reset(2, 1);
  grid.SetText(0, 0, " ");
  grid.SetText(1, 0, " ");
  RecordingApplication application;
  EXPECT_EQ(tavrino::ExportGridToWorkbook(application, grid, "Title", ExampleGroup()), std::nullopt);
  const std::vector<std::string> calls = Utf8Calls(application);
  // Three opening statements, two header cells, two autofits, six for the title and heading, and
  // the final Visible. Right alignment starts at the third column, so there is none here.
  ASSERT_EQ(calls.size(), 14u);
  EXPECT_EQ(calls[2], "ActiveSheet.Range(Cells(6,1),Cells(6,2)).Font.Bold = 1");
  EXPECT_EQ(calls[5], "ActiveSheet.Columns.Item(1).Autofit");
  EXPECT_EQ(calls[7], "Cells(2,2).Value = \"Title\"");
}

// A failing statement ends the export there, with a message of its reason (never the
// statement, whose texts may be megabytes long).
TEST(ExcelExportTest, StopsAtTheFailingStatement) {
  struct Row {
    const char* name;
    // Counted from 0 in the order of the full list above. Call 14 follows three opening
    // statements, six header cells, four name and result cells and the value of Cells(8,3).
    std::size_t failingCall;
    std::string statement;
  };
  const Row rows[] = {
      {"first statement", 0, "Visible = false"},
      {"bold header", 2, "ActiveSheet.Range(Cells(6,1),Cells(6,6)).Font.Bold = 1"},
      {"a colour", 14, "Cells(8,3).Font.Color = 255"},
      {"an autofit", 45, "ActiveSheet.Columns.Item(2).Autofit"},
      {"last statement", 60, "Visible = true"},
  };
  for (const Row& row : rows) {
    RecordingApplication application;
    application.FailFrom(row.failingCall, "the application has gone");
    const std::optional<std::string> failure =
        tavrino::ExportGridToWorkbook(application, ExampleGrid(), Utf8ToCp1251("Кубок"), ExampleGroup());
    ASSERT_TRUE(failure.has_value()) << row.name;
    EXPECT_EQ(Cp1251ToUtf8(*failure), "Ошибка при экспорте в Excel: the application has gone") << row.name;
    // The failing statement is itself recorded, as the last one. So the count is one more than its
    // index, and after an earlier failure no statement follows to show the application.
    EXPECT_EQ(application.Calls().back(), row.statement) << row.name;
    EXPECT_EQ(application.Calls().size(), row.failingCall + 1) << row.name;
  }
}

// A failed write says the system's reason in Russian, whether one group or every group is exported.
TEST(ExcelExportTest, AFailedWriteSaysItsReasonInRussian) {
  struct Row {
    // The error number the system gave, or 0 when there is none; the message then carries the
    // application's own text instead of a Russian reason.
    int systemError;
    const char* message;
  };
  const Row rows[] = {
      {ENOSPC, "Ошибка при экспорте в Excel: не удалось записать файл: нет места на диске"},
      {ENOENT, "Ошибка при экспорте в Excel: не удалось записать файл: папка не найдена"},
      {EACCES, "Ошибка при экспорте в Excel: не удалось записать файл: нет прав на запись"},
      {EPERM, "Ошибка при экспорте в Excel: не удалось записать файл: нет прав на запись"},
      {0, "Ошибка при экспорте в Excel: the file could not be written"},
  };
  // One runner with one control is enough, as the export is made to fail at its fourth statement.
  const GroupTable table = BuildGroupTable({"A 0:20:00 5:07 5:00"}, 1);
  const GroupInfo group = ExampleGroup();
  for (const Row& row : rows) {
    RecordingApplication one;
    one.FailFrom(3, "the file could not be written", row.systemError);
    const std::optional<std::string> oneFailure =
        ExportGridToWorkbook(one, ExampleGrid(), Utf8ToCp1251("Кубок"), group);
    ASSERT_TRUE(oneFailure.has_value()) << row.systemError;
    EXPECT_EQ(Cp1251ToUtf8(*oneFailure), row.message);
    // The second export needs a recorder of its own, since the first one has already failed and
    // holds its statements.
    RecordingApplication all;
    all.FailFrom(3, "the file could not be written", row.systemError);
    const std::optional<std::string> allFailure =
        ExportEveryGroupToWorkbook(all, {group}, {table}, Utf8ToCp1251("Кубок"));
    // Both ways of exporting must give the same message for the same error.
    ASSERT_TRUE(allFailure.has_value()) << row.systemError;
    EXPECT_EQ(Cp1251ToUtf8(*allFailure), row.message);
  }
}

TEST(ExcelExportTest, AttachesFirstThenStarts) {
  RecordingConnector connector;
  auto running = std::make_shared<RecordingApplication>(Application::Origin::kAttached);
  connector.SetRunning(running);
  // The very object that was running is handed back, and the requests below show that no second
  // application was started.
  EXPECT_EQ(tavrino::ObtainApplication(connector), running);
  EXPECT_EQ(connector.Requests(), (std::vector<std::string>{"AttachRunning"}));

  RecordingConnector nothingRunning;
  const std::shared_ptr<Application> started = tavrino::ObtainApplication(nothingRunning);
  ASSERT_NE(started, nullptr);
  // The origin matters later: ReleaseApplication quits an application that was started and leaves
  // an attached one running.
  EXPECT_EQ(started->HowObtained(), Application::Origin::kStarted);
  EXPECT_EQ(nothingRunning.Requests(), (std::vector<std::string>{"AttachRunning", "StartNew"}));

  RecordingConnector nothingAtAll;
  nothingAtAll.SetStartable(false);
  // When nothing runs and nothing can be started the result is a null pointer, which the caller
  // has to check.
  EXPECT_EQ(tavrino::ObtainApplication(nothingAtAll), nullptr);
  EXPECT_EQ(Cp1251ToUtf8(tavrino::StartFailureMessage()), "Ошибка при запуске Excel");
}

// Only an application the program started is quit, and never with alerts off: an
// application the program attached to may hold the user's unsaved work.
TEST(ExcelExportTest, ReleasingQuitsOnlyAnApplicationOfOurOwn) {
  struct Row {
    const char* name;
    Application::Origin origin;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {"started by us", Application::Origin::kStarted, {"Quit"}},
      {"the user's", Application::Origin::kAttached, {}},
  };
  for (const Row& row : rows) {
    // This second pointer keeps the recorder alive, so its statements can still be read after the
    // release has cleared the other one.
    auto application = std::make_shared<RecordingApplication>(row.origin);
    std::shared_ptr<Application> held = application;
    tavrino::ReleaseApplication(held);
    EXPECT_EQ(held, nullptr) << row.name;
    EXPECT_EQ(application->Calls(), row.calls) << row.name;
  }

  std::shared_ptr<Application> none;
  // Releasing a null pointer is allowed and changes nothing.
  tavrino::ReleaseApplication(none);
  EXPECT_EQ(none, nullptr);

  auto gone = std::make_shared<RecordingApplication>(Application::Origin::kStarted);
  // Quit is the first statement and fails here, as when the user has already closed the
  // application. The pointer must be cleared all the same.
  gone->FailFrom(0, "closed by the user");
  std::shared_ptr<Application> held = gone;
  tavrino::ReleaseApplication(held);
  EXPECT_EQ(held, nullptr);
}

}  // namespace

namespace {

// With the group's table the export goes on, before the workbook is shown, with the layout
// a spreadsheet user wants and a sheet of durations: one runner ranked, one without a result.
TEST(ExcelExportTest, WithTheTableTheWorkbookIsArrangedAndGetsADurationsSheet) {
  // A dash stands for a missing time: the second runner has neither a result nor a second leg.
  const tavrino::GroupTable table =
      tavrino::BuildGroupTable({Utf8ToCp1251("Иванов 0:10:00 4:00 6:00"), Utf8ToCp1251("Петров - 3:00 -")}, 1);
  const GridContents grid = tavrino::FillGroupGrid(table);
  // The same grid is exported without and with the table, so that the two lists of statements can
  // be compared.
  RecordingApplication plain;
  ASSERT_EQ(tavrino::ExportGridToWorkbook(plain, grid, "T", ExampleGroup()), std::nullopt);
  RecordingApplication arranged;
  ASSERT_EQ(tavrino::ExportGridToWorkbook(arranged, grid, "T", ExampleGroup(), &table), std::nullopt);

  const std::vector<std::string> before = Utf8Calls(plain);
  const std::vector<std::string> calls = Utf8Calls(arranged);
  // The grid's copy is made exactly as without the table.
  ASSERT_GT(calls.size(), before.size());
  // The last statement without the table is Visible = true. It is left out of the comparison
  // because with the table it comes only after the added statements.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before.size() - 1)),
            std::vector<std::string>(before.begin(), before.end() - 1));
  const std::vector<std::string> added(calls.begin() + static_cast<std::ptrdiff_t>(before.size() - 1), calls.end());
  // Durations are written as fractions of a day: 0:10:00 is 600 / 86400 = 0.006944444444 and 4:00
  // is 0.002777777778. Three columns for the runner and four for each of two legs make the 11
  // columns of the header. A missing value gives no statement at all, so the second runner has
  // just a name, one leg time and the time after it.
  const std::vector<std::string> expected = {
      "ActiveSheet.Name = \"Сплиты\"",
      "Cells(7,2).FreezePanes",
      "Cells(4,3).HorizontalAlignment = -4131",
      "ActiveSheet.PageSetup.Orientation = 2",
      "ActiveSheet.PageSetup.FitToPagesWide = 1",
      "ActiveSheet.PageSetup.PrintTitleRows = \"$1:$6\"",
      "ActiveSheet.PageSetup.PrintTitleColumns = \"$A:$A\"",
      "Worksheets.Add",
      "ActiveSheet.Name = \"Времена\"",
      "ActiveSheet.Range(Cells(1,1),Cells(1,11)).Font.Bold = 1",
      "Cells(1,1).Value = \"Участник\"",
      "Cells(1,2).Value = \"Результат\"",
      "Cells(1,3).Value = \"Место\"",
      "Cells(1,4).Value = \"Перегон 1\"",
      "Cells(1,5).Value = \"Место на перегоне 1\"",
      "Cells(1,6).Value = \"Время после перегона 1\"",
      "Cells(1,7).Value = \"Место после перегона 1\"",
      "Cells(1,8).Value = \"Перегон 2\"",
      "Cells(1,9).Value = \"Место на перегоне 2\"",
      "Cells(1,10).Value = \"Время после перегона 2\"",
      "Cells(1,11).Value = \"Место после перегона 2\"",
      "Cells(2,1).Value = \"Иванов\"",
      "Cells(2,2).Value = 0.006944444444",
      "Cells(2,3).Value = 1",
      "Cells(2,4).Value = 0.002777777778",
      "Cells(2,6).Value = 0.002777777778",
      "Cells(2,5).Value = 1",
      "Cells(2,7).Value = 1",
      "Cells(2,8).Value = 0.004166666667",
      "Cells(2,10).Value = 0.006944444444",
      "Cells(2,9).Value = 1",
      "Cells(2,11).Value = 1",
      // No result: the legs it has, and no place anywhere.
      "Cells(3,1).Value = \"Петров\"",
      "Cells(3,4).Value = 0.002083333333",
      "Cells(3,6).Value = 0.002083333333",
  };
  // This has to hold before the list is cut to the expected length, or the iterators below would
  // run past its end.
  ASSERT_GE(added.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  const std::vector<std::string> tail(added.begin() + static_cast<std::ptrdiff_t>(expected.size()), added.end());
  // Autofit of every column, five duration formats, freeze, four of the print setup, Visible
  EXPECT_EQ(tail.size(), 11u + 5u + 1u + 4u + 1u);
  // The 11 autofits are entries 0 to 10, so the formats start at 11. They go to the five columns
  // of durations, 2, 4, 6, 8 and 10, and the freeze follows at 16.
  EXPECT_EQ(tail[11], "ActiveSheet.Columns.Item(2).NumberFormat = \"[h]:mm:ss\"");
  EXPECT_EQ(tail[16], "Cells(2,2).FreezePanes");
  // The print setup takes entries 17 to 20 and Visible is 21; its rows setting is therefore third
  // from the end.
  EXPECT_EQ(tail[tail.size() - 3], "ActiveSheet.PageSetup.PrintTitleRows = \"$1:$1\"");
  EXPECT_EQ(tail.back(), "Visible = true");
}

// A tab may have 31 characters, and the number that tells two apart has to fit within them: " (2)"
// takes 4, which leaves 27 of the name. The limit counts characters, so 20 Latin and 11 Cyrillic
// letters fit although they take 42 bytes in UTF-8. Names that differ only in case count as taken,
// yet each keeps its own case.
TEST(ExcelExportTest, SheetTabsAreValidAndUnique) {
  const struct {
    const char* name;
    // The names asked for, in order; a later one has to give way to an earlier one. The text with
    // a zero character is given its length of 5, because it would otherwise end at that character.
    std::vector<std::string> bases;
    std::vector<std::string> tabs;
  } rows[] = {
      {"as given", {"М21", "Ж21"}, {"М21", "Ж21"}},
      {"characters a tab may not hold", {"D21/A:1*?[x]\\"}, {"D21_A_1___x__"}},
      {"cut to 31 characters", {std::string(40, 'x')}, {std::string(31, 'x')}},
      {"cut by characters, not bytes",
       {std::string(20, 'x') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
       {std::string(20, 'x') + "ЖЖЖЖЖЖЖЖЖЖЖ"}},
      {"taken, whatever the case", {"H21", "h21", "H21"}, {"H21", "h21 (2)", "H21 (3)"}},
      {"taken after cutting",
       {std::string(35, 'y'), std::string(36, 'y')},
       {std::string(31, 'y'), std::string(27, 'y') + " (2)"}},
      {"empty or quoted", {"", "'A'"}, {"_", "_'A'_"}},
      {"control characters", {std::string("D\0006-2", 5), "D\t1\x7F"}, {"D_6-2", "D_1_"}},
  };
  for (const auto& row : rows) {
    // Holds the tabs taken so far. It is passed on from one name to the next within a case and
    // starts empty for each case, as for a new workbook.
    std::vector<std::string> used;
    std::vector<std::string> tabs;
    for (const std::string& base : row.bases)
      tabs.push_back(UniqueSheetName(base, platform::TextEncoding::kUtf8, used));
    EXPECT_EQ(tabs, row.tabs) << row.name;
  }
}

// The workbook of every group: each group's sheets in list order, the first of each filled
// as the one-group workbook's first sheet is.
TEST(ExcelExportTest, EveryGroupInOneWorkbook) {
  const GroupTable first = BuildGroupTable({"A 0:20:00 5:07 5:00", "B 0:19:00 5:00 4:00"}, 1);
  const GroupTable second = BuildGroupTable({"C 0:30:00 9:00 9:00"}, 1);
  const GridContents grids[] = {FillGroupGrid(first), FillGroupGrid(second)};
  GroupInfo groups[2];
  groups[0].GroupName = "H21";
  groups[1].GroupName = "H21";  // the same name twice: the tabs differ all the same
  // The entries hold pointers, so the groups, grids and tables must outlive this list. The last
  // pointer asks for a sheet of losses; the ordinary grid serves for it, since the test looks at
  // the sheet names and at the first sheet.
  const std::vector<ExportedGroup> exported = {{&groups[0], &grids[0], &first, &grids[0]},
                                               {&groups[1], &grids[1], &second, &grids[1]}};
  RecordingApplication all(platform::automation::Application::Origin::kStarted);
  ASSERT_EQ(ExportGroupsToWorkbook(all, exported, "Title"), std::nullopt);
  std::vector<std::string> names;
  for (const std::string& call : Utf8Calls(all)) {
    // The text before the name has 19 characters; what is left is the name in its quotes.
    if (call.rfind("ActiveSheet.Name = ", 0) == 0) names.push_back(call.substr(19));
  }
  // Three sheets for each group. The number comes after the added word, so the second group's
  // durations sheet is "H21 времена (2)", not "H21 (2) времена".
  EXPECT_EQ(names, (std::vector<std::string>{"\"H21\"", "\"H21 времена\"", "\"H21 потери\"", "\"H21 (2)\"",
                                             "\"H21 времена (2)\"", "\"H21 потери (2)\""}));
  // The first group's grid sheet is written as the one-group workbook's first sheet.
  RecordingApplication one(platform::automation::Application::Origin::kStarted);
  ASSERT_EQ(ExportGridToWorkbook(one, grids[0], "Title", groups[0], &first, &grids[0]), std::nullopt);
  const std::vector<std::string> oneCalls = Utf8Calls(one);
  const std::vector<std::string> allCalls = Utf8Calls(all);
  // The comparison ends at the first naming statement, because from there the two workbooks
  // differ: a single group's sheet has a fixed name, while here it is named after the group.
  const auto sheetName = std::find_if(oneCalls.begin(), oneCalls.end(),
                                      [](const std::string& call) { return call.rfind("ActiveSheet.Name", 0) == 0; });
  const auto length = sheetName - oneCalls.begin();
  EXPECT_EQ(std::vector<std::string>(oneCalls.begin(), sheetName),
            std::vector<std::string>(allCalls.begin(), allCalls.begin() + length));
}

// A group whose file gives tenths keeps them on the durations sheet.
TEST(ExcelExportTest, DurationsOfTenths) {
  // With no controls there is a single leg, the one to the finish.
  GroupTable table = BuildGroupTable({"A 0:20:00 5:07"}, 0);
  // The runner line has whole seconds, so the mark is set by hand; the export goes by it and not
  // by the times themselves.
  table.tenths = true;
  const GridContents grid = FillGroupGrid(table);
  GroupInfo group;
  group.GroupName = "H21";
  RecordingApplication application(platform::automation::Application::Origin::kStarted);
  ASSERT_EQ(ExportGridToWorkbook(application, grid, "Title", group, &table), std::nullopt);
  const std::vector<std::string> calls = Utf8Calls(application);
  // Column 2 is the result. A table without tenths gives it the format [h]:mm:ss, without the
  // decimal.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ActiveSheet.Columns.Item(2).NumberFormat = \"[h]:mm:ss.0\""),
            calls.end());
}

}  // namespace
}  // namespace tavrino
