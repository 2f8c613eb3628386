// The export through the workbook backend: the .xlsx file read back with openpyxl, and the
// desktop's part (registration, the private folder, file names, opening) through a fake.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/desktop_qt/desktop_connector.h"
#include "platform/desktop_qt/export_folder.h"
#include "platform/xlsx/file_connector.h"
#include "platform/automation/recording_connector.h"
#include "platform/xlsx/workbook_application.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/export/excel_export.h"
#include "tests/support_qt/fake_desktop.h"
#include "tableviewer/core/group_grid.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;
using testing_support::TempDir;

// The example event up to its first runner, then runners whose texts a workbook must
// keep as they are.
std::vector<std::string> EventLines() {
  // The lines stay in UTF-8 here. Callers convert them to Windows-1251 before ReadEventLines
  // parses them.
  std::vector<std::string> lines = testing_support::ExampleEventLines();
  lines.resize(7);  // the header, the title, the group line of М21 and Иванов Иван
  // The four added lines are three runners, which with Иванов Иван makes four in the group. In the
  // last one the escape \x01 ends before "И" because that letter is no hexadecimal digit; an ASCII
  // letter from A to F there would become part of the escape.
  lines.insert(lines.end(), {
                                "=Петров Пётр               0:27:02 6:30 7:01 6:44 6:47",
                                "Сидоров Олег               0:29:00 6:10 9:40 5:50 7:20",
                                // A text that looks like the file format's own escapes, and a control character.
                                "Козлов_x0041_\x01Илья      0:39:20 9:50 9:50 9:50 9:50",
                            });
  return lines;
}

// Converts line by line, so the texts of the event are in Windows-1251 as well. That is why grid
// texts go through Cp1251ToUtf8 before they are compared with what the workbook holds.
tavrino::LoadedEvent ExampleEvent() {
  std::vector<std::string> lines;
  for (const std::string& line : EventLines()) lines.push_back(Utf8ToCp1251(line));
  return tavrino::ReadEventLines(lines);
}

// Lets a separate Python process open the workbook and print what it found as JSON, so the file is
// judged by another reader than the code that wrote it. A failing script is only recorded, with
// its error output; if it printed no JSON, the parse then throws.
nlohmann::json ReadBack(const std::string& path) {
  const testing_support::CommandResult result =
      testing_support::RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, path});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return nlohmann::json::parse(result.out);
}

// Both numbers count from 1: CellName(6, 3) is "C6". One letter is all it makes, so columns past
// 26 are out of its range.
std::string CellName(int row, int column) {
  return std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row);
}

// The desktop as a test wants it: a folder of the test's, a registration it decides, and
using testing_support::FakeDesktop;

// Takes an application from the connector and exports the first group's grid through it. The
// result is empty on success and otherwise the message for the user, either for an application
// that could not be obtained or for an export that failed. The group's table is not handed over
// here, so these workbooks have one sheet.
std::optional<std::string> ExportThrough(platform::automation::Connector& connector,
                                         const tavrino::LoadedEvent& event) {
  const std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(connector);
  if (!application) return tavrino::StartFailureMessage();
  return tavrino::ExportGridToWorkbook(*application, tavrino::FillGroupGrid(event.GroupTables[0]), event.EventTitle,
                                       event.Groups[0]);
}

// The mask drops the file type bits from the mode, so a private directory compares equal to plain
// 0700.
unsigned Rights(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 0777;
}

TEST(WorkbookExportTest, TheWorkbookHoldsTheGrid) {
  TempDir temp;
  const std::string path = temp.File("group.xlsx");
  const tavrino::LoadedEvent event = ExampleEvent();
  platform::automation::FileConnector connector(path);
  ASSERT_EQ(ExportThrough(connector, event), std::nullopt);

  const nlohmann::json book = ReadBack(path);
  const nlohmann::json& cells = book["cells"];
  EXPECT_EQ(book["sheets"], 1);

  // The title and the group's heading stand above the grid in their own cells and larger fonts;
  // the grid's cells below them are 11 points.
  EXPECT_EQ(cells["B2"]["value"], "Кубок района, 12 мая");
  EXPECT_EQ(cells["B2"]["bold"], true);
  EXPECT_EQ(cells["B2"]["size"], 14.0);
  EXPECT_EQ(cells["C4"]["value"], "М21  3 КП 4.200 км");
  EXPECT_EQ(cells["C4"]["bold"], true);
  EXPECT_EQ(cells["C4"]["size"], 12.0);

  // Every grid cell, its text as a string and its font by the row and place rules.
  const tavrino::GridContents grid = tavrino::FillGroupGrid(event.GroupTables[0]);
  // Six columns are the name, the result and four legs. Nine rows are one header and two rows for
  // each of the four runners, so the runners start at grid rows 1, 3, 5 and 7.
  ASSERT_EQ(grid.columnCount, 6);
  ASSERT_EQ(grid.rowCount, 9);
  for (int row = 0; row < grid.rowCount; ++row) {
    // The header goes to sheet row 6 and row 7 stays empty, so grid row 1 lands on sheet row 8 and
    // grid row 8 on sheet row 15. The runners' names are therefore in A8, A10, A12 and A14.
    const int sheetRow = row == 0 ? 6 : row + 7;
    for (int column = 0; column < grid.columnCount; ++column) {
      const std::string name = CellName(sheetRow, column + 1);
      const std::string text = Cp1251ToUtf8(grid.Text(column, row));
      SCOPED_TRACE(name + " " + text);
      if (text.empty()) {
        // An empty grid text may leave no cell at all or a cell without a value; both count as
        // empty. The contains check has to come first, because reading a missing key of a const
        // JSON object is undefined.
        EXPECT_TRUE(!cells.contains(name) || cells[name]["value"].is_null());
        continue;
      }
      // This must stop the test when the cell is missing, since the lookups below need the key to
      // exist.
      ASSERT_TRUE(cells.contains(name));
      EXPECT_EQ(cells[name]["value"], text);
      // The string type matters for a name such as "=Петров Пётр", which would otherwise be read
      // as a formula.
      EXPECT_EQ(cells[name]["type"], "s");
      EXPECT_EQ(cells[name]["bold"], row == 0);
      EXPECT_EQ(cells[name]["size"], 11.0);
      // Only leg cells below the header can be coloured by place. The first two columns and the
      // header must have no colour of their own, whatever place they hold.
      const std::optional<int> colour =
          column >= 2 && row > 0 ? tavrino::PlaceFontColor(grid.Place(column, row)) : std::nullopt;
      // The grid's colours keep red in the lowest byte, so 255 is red and reads back from the file
      // as FFFF0000, with the opacity in front. The only other colour expected is green, and a
      // JSON null stands for no colour set.
      const nlohmann::json expectedColour = !colour          ? nlohmann::json()
                                            : *colour == 255 ? nlohmann::json("FFFF0000")
                                                             : nlohmann::json("FF008000");
      EXPECT_EQ(cells[name]["color"], expectedColour);
      EXPECT_EQ(cells[name]["align"], column >= 2 ? nlohmann::json("right") : nlohmann::json());
    }
  }
  // Row 7 separates the header from the runners and must have no cells, not even blank ones.
  for (int column = 1; column <= 6; ++column) EXPECT_FALSE(cells.contains(CellName(7, column)));

  // The cells the rules above cover, spelled out once.
  EXPECT_EQ(cells["A10"]["value"], "=Петров Пётр");
  EXPECT_EQ(cells["A10"]["type"], "s");
  EXPECT_EQ(cells["A8"]["color"], nullptr);
  EXPECT_EQ(cells["B8"]["value"], "0:25:10 (1)");
  EXPECT_EQ(cells["B8"]["color"], nullptr);
  EXPECT_EQ(cells["C8"]["value"], "6:05 (1)");
  EXPECT_EQ(cells["C8"]["color"], "FFFF0000");
  // On leg 1 the runners took 6:05, 6:10, 6:30 and 9:50, so 6:10 is second and green, while 6:05
  // in C8 is first and red.
  EXPECT_EQ(cells["C12"]["value"], "6:10 (2)");
  EXPECT_EQ(cells["C12"]["color"], "FF008000");
  // The 9:40 on leg 2 comes after 7:01 and 7:12 and before 9:50. The place is still shown, but the
  // colour is withheld.
  EXPECT_EQ(cells["D12"]["value"], "9:40 (3)");  // third, but slow
  EXPECT_EQ(cells["D12"]["color"], nullptr);
  EXPECT_EQ(cells["A14"]["value"], "Козлов_x0041_\x01Илья");

  // Column widths fitted to the longest text at the time of fitting (the title and heading
  // come later), and the leg columns aligned right.
  const nlohmann::json& columns = book["columns"];
  const double nameWidth = platform::automation::SheetModel::FittedWidth(Utf8ToCp1251("Козлов_x0041_\x01Илья"), {});
  // The leg columns are expected to fit the bold "1   /   6:05", twelve characters against the
  // eight of "6:05 (1)". Fitting to the runners' cells alone would make them too narrow.
  const double legWidth =
      platform::automation::SheetModel::FittedWidth("1   /   6:05", {true, std::nullopt, std::nullopt});
  // The widths read back are compared within one unit, so small differences in how the file stores
  // them do not matter.
  EXPECT_NEAR(columns["A"]["width"].get<double>(), nameWidth, 1.0);
  EXPECT_NEAR(columns["B"]["width"].get<double>(), platform::automation::SheetModel::FittedWidth("0:25:10 (1)", {}),
              1.0);
  EXPECT_NEAR(columns["C"]["width"].get<double>(), legWidth, 1.0);
  // The title in B2 is twenty characters long, so a column fitted to it would come out wider than
  // 20. Staying below shows that the title did not take part in the fitting.
  EXPECT_LT(columns["B"]["width"].get<double>(), 20.0);
  for (const char* column : {"C", "D", "E", "F"}) EXPECT_EQ(columns[column]["align"], "right") << column;
  for (const char* column : {"A", "B"}) EXPECT_EQ(columns[column]["align"], nullptr) << column;
}

// Given the group's table, the workbook is also laid out for a spreadsheet user: the first
// sheet keeps the grid's copy and gains frozen panes and a print setup, and a second sheet
// holds real durations and places that sort and sum.
TEST(WorkbookExportTest, TheWorkbookSuitsASpreadsheetUser) {
  TempDir temp;
  const std::string path = temp.File("group.xlsx");
  std::vector<std::string> lines;
  for (const std::string& line : EventLines()) lines.push_back(Utf8ToCp1251(line));
  // This runner has leg times but "п.п." in place of a result, which the second sheet must handle
  // without inventing a result or a place.
  lines.push_back(Utf8ToCp1251("Михайлов Иван              п.п.    1:59 2:10 3:00 4:00"));
  const tavrino::LoadedEvent event = tavrino::ReadEventLines(lines);
  platform::automation::FileConnector connector(path);
  const std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(connector);
  ASSERT_NE(application, nullptr);
  const tavrino::GridContents grid = tavrino::FillGroupGrid(event.GroupTables[0]);
  // The last argument, the group's table, is what brings in the second sheet and the page layout.
  // The same call without it writes the single plain sheet of the test above.
  ASSERT_EQ(tavrino::ExportGridToWorkbook(*application, grid, event.EventTitle, event.Groups[0], &event.GroupTables[0]),
            std::nullopt);

  const nlohmann::json book = ReadBack(path);
  EXPECT_EQ(book["sheets"], 2);
  EXPECT_EQ(book["names"], nlohmann::json::parse(R"(["Сплиты", "Времена"])"));
  // The first sheet as before, its heading no longer running over the names on its left.
  EXPECT_EQ(book["cells"]["B8"]["value"], "0:25:10 (1)");
  EXPECT_EQ(book["cells"]["C8"]["color"], "FFFF0000");
  EXPECT_EQ(book["cells"]["C4"]["value"], "М21  3 КП 4.200 км");
  EXPECT_EQ(book["cells"]["C4"]["align"], "left");
  EXPECT_EQ(book["cells"]["C8"]["align"], "right");
  const nlohmann::json& first = book["layout"][0];
  // The pane is named by its first cell that scrolls: B7 keeps rows 1 to 6 and the name column in
  // view, B2 on the second sheet the header row and the names.
  EXPECT_EQ(first["freeze"], "B7");
  EXPECT_EQ(first["orientation"], "landscape");
  EXPECT_EQ(first["fitToPage"], true);
  EXPECT_TRUE(first["fitToWidth"].is_null() || first["fitToWidth"] == 1);  // 1 is the file format's default
  // Zero sets no limit on the number of pages downwards. Together with one page across, a long
  // group is shrunk to the paper's width only and runs on over more pages.
  EXPECT_EQ(first["fitToHeight"], 0);
  // Rows 1 to 6 hold the title, the heading and the grid's header, and they repeat with the name
  // column on every printed page.
  EXPECT_EQ(first["titleRows"], "$1:$6");
  EXPECT_EQ(first["titleColumns"], "$A:$A");
  EXPECT_EQ(book["layout"][1]["freeze"], "B2");

  struct Expected {
    const char* cell;
    nlohmann::json value;
    const char* type;
  };
  // The script gives a duration cell as an object with its seconds, not as a text, so a time
  // written as a string would not compare equal.
  const auto duration = [](double s) { return nlohmann::json{{"seconds", s}}; };
  // The second sheet has one row for each runner. After name, result and place, every leg takes
  // four columns: its time, its place, the time so far and the place so far. Leg 1 starts at D,
  // leg 2 at H and leg 3 at L. For Иванов, 6:05 is 365 seconds in D2 and 7:12 is 432 in H2, so J2
  // holds their sum, 797.
  const Expected rows[] = {
      {"A1", "Участник", "s"},
      {"B1", "Результат", "s"},
      {"D1", "Перегон 1", "s"},
      {"G1", "Место после перегона 1", "s"},
      {"A2", "Иванов Иван", "s"},
      {"B2", duration(1510), "d"},
      {"C2", 1, "n"},
      {"D2", duration(365), "d"},
      {"H2", duration(432), "d"},
      {"I2", 2, "n"},
      {"J2", duration(797), "d"},
      {"K2", 1, "n"},
      {"A4", "Сидоров Олег", "s"},
      {"L4", duration(350), "d"},
      {"M4", 2, "n"},
      {"H4", duration(580), "d"},
      {"I4", 3, "n"},                // third on leg 2 and slow: the place all the same
      {"A6", "Михайлов Иван", "s"},  // no result: last, and no place anywhere
      {"D6", duration(119), "d"},
  };
  // "later" lists the sheets after the first, so its entry 0 is the second sheet.
  const nlohmann::json& durations = book["later"][0];
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.cell);
    ASSERT_TRUE(durations.contains(row.cell));
    EXPECT_EQ(durations[row.cell]["value"], row.value);
    EXPECT_EQ(durations[row.cell]["type"], row.type);
  }
  // The brackets keep hours counting past 24, so a sum of many durations does not start again from
  // zero.
  EXPECT_EQ(durations["B2"]["format"], "[h]:mm:ss");
  EXPECT_EQ(durations["A1"]["bold"], true);
  // Row 6 is the runner without a result. Result and places must be missing cells rather than
  // zeros or blank texts, which would disturb sorting. The 1:59 on leg 1 is the fastest of the
  // group, yet E6 has no place for it.
  for (const char* empty : {"B6", "C6", "E6", "G6"}) EXPECT_FALSE(durations.contains(empty)) << empty;
}

TEST(WorkbookExportTest, FittedWidthCountsCharactersNotBytes) {
  struct Row {
    const char* name;
    std::string text;
    platform::automation::CellFont font;
    double width;
  };
  // The widths fit one rule: characters times the font size over 11, a tenth more when bold, plus
  // 1. Ten bold characters give 10 × 1.1 + 1 = 12, and four at 22 points give 4 × 2 + 1 = 9. The
  // Cyrillic row is converted first, as the function counts one byte as one character.
  const Row rows[] = {
      {"latin", "abcd", {}, 5.0},
      {"cyrillic, one byte each in the code page", Utf8ToCp1251("абвг"), {}, 5.0},
      {"bold", "abcdefghij", {true, std::nullopt, std::nullopt}, 12.0},
      {"22 points", "abcd", {false, 22.0, std::nullopt}, 9.0},
      {"blank", " ", {}, 2.0},
  };
  for (const Row& row : rows)
    EXPECT_DOUBLE_EQ(platform::automation::SheetModel::FittedWidth(row.text, row.font), row.width) << row.name;
}

// Without a program to open it, the workbook is written all the same, for the user to find.
TEST(WorkbookExportTest, WithoutAProgramTheWorkbookIsStillWritten) {
  TempDir temp;
  // The test and the connector share the fake, so what the connector asked of the desktop can be
  // read from it after the export.
  auto desktop = std::make_shared<FakeDesktop>(temp.File("exports"));
  desktop->registered = false;
  desktop->opens = false;
  platform::automation::DesktopConnector connector(desktop);
  // With no program registered there is nothing to attach to, and the export below still has to
  // get an application.
  EXPECT_THROW(connector.AttachRunning(), platform::automation::Error);
  ASSERT_EQ(ExportThrough(connector, ExampleEvent()), std::nullopt);
  ASSERT_EQ(connector.Deliveries().size(), 1u);
  const platform::automation::DeliveredWorkbook& delivered = connector.Deliveries()[0];
  EXPECT_EQ(delivered.folder, temp.File("exports"));
  EXPECT_EQ(delivered.path,
            (fs::path(temp.File("exports")) / "Кубок района, 12 мая - М21  3 КП 4.200 км.xlsx").string());
  EXPECT_FALSE(delivered.opened);
  // A workbook that could not be opened is not a failed export: opened is false, but no failure is
  // noted and the path is valid.
  EXPECT_EQ(delivered.failure, std::nullopt);
  EXPECT_EQ(ReadBack(delivered.path)["cells"]["B2"]["value"], "Кубок района, 12 мая");
  // Opening is tried once even though no program is registered.
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{delivered.path}));
}

TEST(WorkbookExportTest, EachExportIsANewPrivateFileOpenedOnTheDesktop) {
  TempDir temp;
  // The test creates none of these folders, so the export has to make the whole path itself.
  const fs::path folder = temp.path() / "data" / "Tavrino" / "exports";
  auto desktop = std::make_shared<FakeDesktop>(folder.string());
  platform::automation::DesktopConnector connector(desktop);
  const tavrino::LoadedEvent event = ExampleEvent();

  ASSERT_EQ(ExportThrough(connector, event), std::nullopt);
  // The application's own folder above the exports must be just as private as the export folder,
  // not only the last one made.
  EXPECT_EQ(Rights(folder), 0700u);
  EXPECT_EQ(Rights(folder.parent_path()), 0700u);
  const fs::path first = folder / "Кубок района, 12 мая - М21  3 КП 4.200 км.xlsx";
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{first.string()}));

  // A file of the next name that is already there, perhaps open in the spreadsheet program,
  // is never replaced.
  const fs::path second = folder / "Кубок района, 12 мая - М21  3 КП 4.200 км (2).xlsx";
  { std::ofstream(second) << "the user's"; }
  // The same event gives the same name again. The plain name is taken by the first export and
  // "(2)" by the user's file, so this one must move on to "(3)".
  ASSERT_EQ(ExportThrough(connector, event), std::nullopt);
  const fs::path third = folder / "Кубок района, 12 мая - М21  3 КП 4.200 км (3).xlsx";
  EXPECT_EQ(desktop->opened, (std::vector<std::string>{first.string(), third.string()}));
  // Reads the user's file back whole, since a name that still exists does not prove its contents
  // were kept.
  std::ifstream kept(second);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's");
  EXPECT_EQ(ReadBack(third.string())["cells"]["B2"]["value"], "Кубок района, 12 мая");

  // Nothing else is left in the folder: no temporary files.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  // The three are the first export, the user's file and the third name.
  EXPECT_EQ(files, 3);
}

TEST(WorkbookExportTest, QuitLeavesTheShownWorkbooksAlone) {
  TempDir temp;
  auto desktop = std::make_shared<FakeDesktop>(temp.File("exports"));
  platform::automation::DesktopConnector connector(desktop);
  // The application is taken directly from StartNew because the test has to keep it after the
  // export in order to quit it.
  const std::shared_ptr<platform::automation::Application> application = connector.StartNew();
  const tavrino::LoadedEvent event = ExampleEvent();
  ASSERT_EQ(tavrino::ExportGridToWorkbook(*application, tavrino::FillGroupGrid(event.GroupTables[0]), event.EventTitle,
                                          event.Groups[0]),
            std::nullopt);
  application->Quit();
  ASSERT_EQ(desktop->opened.size(), 1u);
  EXPECT_TRUE(fs::exists(desktop->opened[0]));
  // After Quit the object is still there but must refuse further changes with an error, while the
  // workbook already shown stays on disk.
  EXPECT_THROW(application->Cells(1, 1).SetValue("x"), platform::automation::Error);
}

TEST(WorkbookExportTest, ExportFailures) {
  struct Row {
    const char* name;
    std::function<std::string(const TempDir&)> prepareFolder;
    bool opens;
    std::string messageStart;
  };
  const Row rows[] = {
      {"folder is a symbolic link",
       [](const TempDir& temp) {
         // The link leads to a real, usable directory, so the refusal can only come from the
         // folder being a link and not from a missing target.
         fs::create_directory(temp.path() / "elsewhere");
         fs::create_directory_symlink(temp.path() / "elsewhere", temp.path() / "exports");
         return temp.File("exports");
       },
       true, "Ошибка при экспорте в Excel: "},
      {"folder is a file",
       [](const TempDir& temp) {
         std::ofstream(temp.File("exports")) << "x";
         return temp.File("exports");
       },
       true, "Ошибка при экспорте в Excel: "},
  };
  for (const Row& row : rows) {
    TempDir temp;
    auto desktop = std::make_shared<FakeDesktop>(row.prepareFolder(temp));
    // Opening would succeed in both rows, so an unopened workbook here is the result of the failed
    // export.
    desktop->opens = row.opens;
    platform::automation::DesktopConnector connector(desktop);
    const std::optional<std::string> failure = ExportThrough(connector, ExampleEvent());
    ASSERT_TRUE(failure.has_value()) << row.name;
    // The failure arrives in Windows-1251 and is converted first; the length is then counted in
    // UTF-8 bytes on both sides. Only the start is compared, as the rest names the cause.
    EXPECT_EQ(Cp1251ToUtf8(*failure).substr(0, row.messageStart.size()), row.messageStart) << row.name;
    EXPECT_TRUE(desktop->opened.empty()) << row.name;
    // A failed export is recorded too, with the failure set and an empty path, so a caller must
    // look at the failure before using the path.
    ASSERT_EQ(connector.Deliveries().size(), 1u) << row.name;
    EXPECT_TRUE(connector.Deliveries()[0].failure.has_value()) << row.name;
    EXPECT_EQ(connector.Deliveries()[0].path, "") << row.name;
  }
}

TEST(WorkbookExportTest, AWiderFolderIsNarrowed) {
  TempDir temp;
  const fs::path folder = temp.path() / "exports";
  fs::create_directory(folder);
  // Sets 0755 explicitly, because the rights of a newly created directory depend on the umask of
  // the process running the tests.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  platform::automation::PrepareExportFolder(folder.string());
  EXPECT_EQ(Rights(folder), 0700u);
}

TEST(WorkbookExportTest, TheSeamChoosesTheConnector) {
  auto recording = std::make_shared<platform::automation::RecordingConnector>();
  // The installed connector is shared state that outlives this test unless removed. The check that
  // follows does not end the test when it fails, so Remove is still reached.
  platform::automation::ConnectorSeam::Install(recording);
  EXPECT_EQ(platform::automation::SystemConnector("Tavrino"), recording);
  platform::automation::ConnectorSeam::Remove();
  const std::shared_ptr<platform::automation::Connector> system = platform::automation::SystemConnector("Tavrino");
  EXPECT_NE(system, recording);
  // The system's own connector has no running program to attach to and says so with an error,
  // unlike the recording one.
  EXPECT_THROW(system->AttachRunning(), platform::automation::Error);
}

TEST(WorkbookExportTest, TheExportFolderIsInTheUsersDataHome) {
  TempDir temp;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  // The folder is derived from the variable as data home, application name and "exports", so
  // pointing the variable at the test's directory keeps the user's real folder out of it.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(temp.path().string()));
  EXPECT_EQ(platform::automation::SystemDesktop("Tavrino").ExportFolder(),
            (temp.path() / "Tavrino" / "exports").string());
  // For an unset variable qgetenv gives an empty array. Setting that back would leave the variable
  // present but empty, so it is removed instead.
  if (saved.isEmpty()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  // Notes the old value before each change, with no value for a variable that was not set. The
  // name is kept as a pointer, not copied, so it must outlive the object, as string literals do.
  void Set(const char* name, const std::string& value) {
    m_saved.emplace_back(name,
                         qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qputenv(name, QByteArray::fromStdString(value));
  }
  // Goes through the saved values backwards, so a name set twice ends at its first value. Setting
  // PATH to a and then b saves the old value and a; undoing puts back a, then the old value.
  ~ScopedEnvironment() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->second) {
        qputenv(it->first, *it->second);
      } else {
        qunsetenv(it->first);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// Without xdg-mime on the path, the registration comes from the association lists and the
// programs' entries of the desktop's folders.
TEST(WorkbookExportTest, RegistrationFromTheDesktopsLists) {
  struct Row {
    const char* name;
    const char* file;  // under the data home
    const char* contents;
    bool registered;
  };
  // Each row has at most one file. In the list and cache rows calc.desktop is only named and has
  // no entry file, so the association alone is enough for a yes. An association listed as removed
  // must not count.
  const Row rows[] = {
      {"nothing", nullptr, nullptr, false},
      {"a default", "applications/mimeapps.list",
       "[Default Applications]\napplication/vnd.openxmlformats-officedocument.spreadsheetml.sheet=calc.desktop\n",
       true},
      {"a removed association only", "applications/mimeapps.list",
       "[Removed Associations]\napplication/vnd.openxmlformats-officedocument.spreadsheetml.sheet=calc.desktop\n",
       false},
      {"the cache", "applications/mimeinfo.cache",
       "[MIME Cache]\napplication/vnd.openxmlformats-officedocument.spreadsheetml.sheet=calc.desktop;\n", true},
      {"a program's entry", "applications/calc.desktop",
       "[Desktop Entry]\nName=Calc\nMimeType=text/csv;application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n",
       true},
      {"an entry for other types", "applications/edit.desktop", "[Desktop Entry]\nMimeType=text/plain;\n", false},
  };
  for (const Row& row : rows) {
    TempDir temp;
    fs::create_directories(temp.path() / "data" / "applications");
    fs::create_directories(temp.path() / "bin");
    if (row.file) std::ofstream(temp.path() / "data" / row.file) << row.contents;
    // Declared after the temporary directory and so destroyed before it: the variables are
    // restored while the folders they name still exist.
    ScopedEnvironment environment;
    // The directory is empty, which hides an xdg-mime installed on the machine running the test.
    environment.Set("PATH", (temp.path() / "bin").string());
    environment.Set("XDG_DATA_HOME", (temp.path() / "data").string());
    // The folder does not exist, so the machine's own lists and program entries cannot change the
    // answer.
    environment.Set("XDG_DATA_DIRS", (temp.path() / "none").string());
    environment.Set("XDG_CONFIG_HOME", (temp.path() / "config").string());
    environment.Set("XDG_CONFIG_DIRS", (temp.path() / "none").string());
    EXPECT_EQ(platform::automation::SystemDesktop("Tavrino").HasSpreadsheetProgram(), row.registered) << row.name;
  }
}

// Without a registered program the workbook opens in LibreOffice's spreadsheet where it is
// installed: programs of those names on PATH, here scripts that note their arguments.
TEST(WorkbookExportTest, WithoutARegisteredProgramLibreOfficeOpensTheWorkbook) {
  struct Row {
    const char* name;
    std::vector<const char*> programs;
    bool opened;
    std::string arguments;
  };
  // The spaces and Cyrillic letters show that the path reaches the program as one argument. The
  // file need not exist, as the scripts only write down what they were given.
  const std::string workbook = "/tmp/Кубок - М21.xlsx";
  // libreoffice needs "--calc" before the path, localc takes the path alone. In the row with both,
  // localc is created first, so the choice follows the preference and not the order of creation.
  const Row rows[] = {
      {"libreoffice", {"libreoffice"}, true, "--calc\n" + workbook + "\n"},
      {"localc alone", {"localc"}, true, workbook + "\n"},
      {"both: libreoffice first", {"localc", "libreoffice"}, true, "--calc\n" + workbook + "\n"},
      {"neither", {}, false, ""},
  };
  for (const Row& row : rows) {
    TempDir temp;
    fs::create_directories(temp.path() / "bin");
    const fs::path noted = temp.path() / "arguments";
    for (const char* program : row.programs) {
      const fs::path script = temp.path() / "bin" / program;
      // Writes each argument on its own line to a ".part" file and then renames it, so the waiting
      // loop cannot see half a file. The script calls mv by its full path because PATH holds
      // nothing but the test's own programs.
      std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << noted.string() << ".part'\n/bin/mv '"
                            << noted.string() << ".part' '" << noted.string() << "'\n";
      fs::permissions(script, fs::perms::owner_all);
    }
    ScopedEnvironment environment;
    environment.Set("PATH", (temp.path() / "bin").string());
    environment.Set("XDG_DATA_HOME", (temp.path() / "data").string());
    environment.Set("XDG_DATA_DIRS", (temp.path() / "none").string());
    environment.Set("XDG_CONFIG_HOME", (temp.path() / "config").string());
    environment.Set("XDG_CONFIG_DIRS", (temp.path() / "none").string());
    platform::automation::SystemDesktop desktop("Tavrino");
    // A registered program would take the place of the LibreOffice search, so the row means
    // nothing unless there is none.
    ASSERT_FALSE(desktop.HasSpreadsheetProgram()) << row.name;
    EXPECT_EQ(desktop.OpenInSpreadsheetProgram(workbook), row.opened) << row.name;
    if (!row.opened) continue;
    // The program runs on its own; wait for what it noted (renamed into place when whole).
    for (int i = 0; i < 1000 && !fs::exists(noted); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(noted);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), row.arguments) << row.name;
  }
}

TEST(WorkbookExportTest, FileNames) {
  struct Row {
    const char* name;
    std::vector<std::string> texts;
    std::string stem;
  };
  // The texts are joined with " - ", and characters a file name cannot safely hold become
  // underscores. "../../etc/passwd" turns into ".._.._etc_passwd", and dropping the leading dots
  // leaves "_.._etc_passwd". When nothing is left, the stem is "Workbook".
  const Row rows[] = {
      {"title and heading", {"Кубок района, 12 мая", "М21  3 КП"}, "Кубок района, 12 мая - М21  3 КП"},
      {"path separators", {"../../etc/passwd", "a\\b"}, "_.._etc_passwd - a_b"},
      {"leading dots and blanks", {" ..hidden"}, "hidden"},
      {"trailing dots and blanks", {"name. . "}, "name"},
      {"control characters and reserved ones", {"a\tb:c*d?e\"f<g>h|i"}, "a_b_c_d_e_f_g_h_i"},
      {"nothing left", {"..."}, "Workbook"},
      {"no texts", {}, "Workbook"},
      {"long", {std::string(300, 'x')}, std::string(platform::automation::kMaxStemCharacters, 'x')},
      {"long cyrillic, cut by characters",
       {std::string(300, '\xC0')},
       [] {
         // Byte 0xC0 in Windows-1251 is the Cyrillic "А", two bytes in UTF-8. The expected stem
         // thus has the full number of characters but twice as many bytes, which a cut by bytes
         // would not give.
         std::string cut;
         for (int i = 0; i < platform::automation::kMaxStemCharacters; ++i) cut += "А";
         return cut;
       }()},
  };
  for (const Row& row : rows) {
    std::vector<std::string> texts;
    // The row with 0xC0 is already in the code page and must not be converted again. That byte
    // never occurs in valid UTF-8, so finding it tells this row from the others.
    for (const std::string& text : row.texts)
      texts.push_back(text.find('\xC0') == std::string::npos ? Utf8ToCp1251(text) : text);
    EXPECT_EQ(platform::automation::WorkbookFileStem(texts), row.stem) << row.name;
  }
}

}  // namespace

}  // namespace platform
