// qlx xlsx end to end: the workbook of a group of our sample file, read back with openpyxl,
// and the command's refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_grid.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using testing_support::RunCommand;
using testing_support::TempDir;

const std::string kRegional = (testing_support::ExamplesDir() / "regional_event.qlx").string();

// Spreadsheet letters have no zero digit, hence the n - 1 at each step: 26 gives Z, and 27 gives
// A, then (27 - 1) / 26 = 1 gives another A, so AA. Both row and column count from 1.
std::string CellName(int row, int column) {
  std::string letters;
  for (int n = column; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row);
}

TEST(QlxXlsxTest, WritesTheGroupsWorkbook) {
  TempDir temp;
  const std::string output = temp.File("g.xlsx");
  // --group counts from 1, so group 2 here is index 1 in the loaded event below.
  const auto run = RunCommand(QLX_PATH, {"xlsx", kRegional, "--group", "2", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");

  const auto read = RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, output});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  // Taken by value: the parsed document is a temporary, and a reference into it would dangle after
  // this line.
  const nlohmann::json cells = nlohmann::json::parse(read.out)["cells"];

  // The expected texts come from loading the same file through the library, so the test holds no
  // copy of the sample's contents. The status is asserted before the groups are indexed.
  const tavrino::LoadOutcome loaded = tavrino::LoadEventFile(kRegional);
  ASSERT_EQ(loaded.status, tavrino::LoadOutcome::Status::kLoaded);
  const tavrino::GroupInfo& group = loaded.event.Groups[1];
  EXPECT_EQ(cells["B2"]["value"], platform::Cp1251ToUtf8(loaded.event.EventTitle));
  // Two spaces follow the group name and one stands between controls and length. An absent text
  // counts as empty, but its spaces stay. The parts are joined in Windows-1251 and converted once.
  EXPECT_EQ(cells["C4"]["value"], platform::Cp1251ToUtf8(group.GroupName + "  " + group.ControlsText.value_or("") +
                                                         " " + group.LengthText.value_or("")));
  const tavrino::GridContents grid = tavrino::FillGroupGrid(loaded.event.GroupTables[1]);
  // Makes sure there is at least one row under the heading, or the loop would compare next to
  // nothing.
  ASSERT_GT(grid.rowCount, 1);
  for (int row = 0; row < grid.rowCount; ++row) {
    for (int column = 0; column < grid.columnCount; ++column) {
      // Grid row 0 goes to sheet row 6 and row 1 to sheet row 8, so sheet row 7 is skipped. Grid
      // column 2 of row 3, for example, is C10.
      const std::string name = CellName(row == 0 ? 6 : row + 7, column + 1);
      const std::string text = platform::Cp1251ToUtf8(grid.Text(column, row));
      if (text.empty()) {
        // An empty grid cell may be absent from the script's output or present as null. contains()
        // has to come first, because indexing a const JSON object with a missing key is not
        // allowed.
        EXPECT_TRUE(!cells.contains(name) || cells[name]["value"].is_null()) << name;
      } else {
        EXPECT_EQ(cells[name]["value"], text) << name;
      }
    }
  }
}

// Every group in one workbook: per group, in list order, its grid sheet, its durations
// sheet and its losses sheet, each with frozen panes and a print setup.
TEST(QlxXlsxTest, WritesTheWorkbookOfEveryGroup) {
  TempDir temp;
  const std::string output = temp.File("all.xlsx");
  const auto run = RunCommand(QLX_PATH, {"xlsx", kRegional, "--all", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto read = RunCommand("/usr/bin/python3", {WORKBOOK_SHEETS_SCRIPT, output});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  const nlohmann::json sheets = nlohmann::json::parse(read.out);
  const tavrino::LoadOutcome loaded = tavrino::LoadEventFile(kRegional);
  ASSERT_EQ(loaded.status, tavrino::LoadOutcome::Status::kLoaded);
  const std::size_t groups = loaded.event.Groups.size();
  ASSERT_GT(groups, 1u);
  ASSERT_EQ(sheets.size(), 3 * groups);
  for (std::size_t g = 0; g < groups; ++g) {
    const tavrino::GroupInfo& group = loaded.event.Groups[g];
    const std::string name = platform::Cp1251ToUtf8(group.GroupName);
    const nlohmann::json& grid = sheets[3 * g];
    EXPECT_EQ(grid["title"], name);
    EXPECT_EQ(grid["B2"], platform::Cp1251ToUtf8(loaded.event.EventTitle));
    EXPECT_EQ(grid["C4"], platform::Cp1251ToUtf8(group.GroupName + "  " + group.ControlsText.value_or("") + " " +
                                                 group.LengthText.value_or("")));
    EXPECT_EQ(sheets[3 * g + 1]["title"], name + " времена");
    EXPECT_EQ(sheets[3 * g + 2]["title"], name + " потери");
    // The losses sheet ends with each total's 90 % interval, as the one-group workbook's.
    const nlohmann::json& lossHeadings = sheets[3 * g + 2]["row6"];
    ASSERT_GE(lossHeadings.size(), 2u);
    EXPECT_EQ(lossHeadings[lossHeadings.size() - 2], "от, 90 %");
    EXPECT_EQ(lossHeadings.back(), "до, 90 %");
    const struct {
      std::size_t sheet;
      const char* freeze;
      const char* titleRows;
    } layouts[] = {{3 * g, "B7", "$1:$6"}, {3 * g + 1, "B2", "$1:$1"}, {3 * g + 2, "B7", "$1:$6"}};
    for (const auto& layout : layouts) {
      const nlohmann::json& sheet = sheets[layout.sheet];
      SCOPED_TRACE(sheet["title"].get<std::string>());
      EXPECT_EQ(sheet["freeze"], layout.freeze);
      EXPECT_EQ(sheet["orientation"], "landscape");
      EXPECT_EQ(sheet["titleRows"], layout.titleRows);
      EXPECT_EQ(sheet["titleColumns"], "$A:$A");
      EXPECT_EQ(sheet["fitToPage"], true);
    }
  }
  // Either a group or every group, not both, and one of them.
  EXPECT_EQ(RunCommand(QLX_PATH, {"xlsx", kRegional, "--all", "--group", "1", "-o", output}).exitCode, 2);
  EXPECT_EQ(RunCommand(QLX_PATH, {"xlsx", kRegional, "-o", output}).exitCode, 2);
}

TEST(QlxXlsxTest, Refusals) {
  TempDir temp;
  const std::string badFile = testing_support::WriteQlx(temp.File("bad.qlx"), {"one line"});
  const std::string output = temp.File("out.xlsx");
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Row rows[] = {
      {"no such file", {"xlsx", temp.File("none.qlx"), "--group", "1", "-o", output}, 1, ""},
      {"not a results file",
       {"xlsx", badFile, "--group", "1", "-o", output},
       1,
       "qlx: Error in the format of file \"" + badFile + "\"\n"},
      {"group 0", {"xlsx", kRegional, "--group", "0", "-o", output}, 1, "group 0 is out of range"},
      {"group past the last", {"xlsx", kRegional, "--group", "999", "-o", output}, 1, "group 999 is out of range"},
      {"output folder missing",
       {"xlsx", kRegional, "--group", "1", "-o", temp.File("no/such/out.xlsx")},
       1,
       "qlx: the export to the workbook failed: cannot write the file: No such file or directory\n"},
      {"every group, output folder missing",
       {"xlsx", kRegional, "--all", "-o", temp.File("no/such/out.xlsx")},
       1,
       "qlx: the export to the workbook failed: cannot write the file: No such file or directory\n"},
      {"every group, output a folder",
       {"xlsx", kRegional, "--all", "-o", temp.path().string()},
       1,
       "qlx: the export to the workbook failed: cannot write the file: Is a directory\n"},
      {"no group option", {"xlsx", kRegional, "-o", output}, 2, ""},
      {"no output option", {"xlsx", kRegional, "--group", "1"}, 2, ""},
      {"group not a number", {"xlsx", kRegional, "--group", "one", "-o", output}, 2, ""},
  };
  for (const Row& row : rows) {
    const auto run = RunCommand(QLX_PATH, row.args);
    EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
    EXPECT_EQ(run.err.rfind("qlx: ", 0), 0u) << row.name << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << row.name << ": " << run.err;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(output)) << row.name;
  }
}

TEST(QlxXlsxTest, AReadOnlyTargetIsReplacedAsEveryOutputIs) {
  TempDir temp;
  const std::string output = temp.File("old.xlsx");
  { std::ofstream(output) << "earlier"; }
  std::filesystem::permissions(output, std::filesystem::perms::owner_read);
  const auto run = RunCommand(QLX_PATH, {"xlsx", kRegional, "--group", "1", "-o", output});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_GT(std::filesystem::file_size(output), 1000u);
  EXPECT_EQ(std::filesystem::status(output).permissions(), std::filesystem::perms::owner_read);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(QlxXlsxTest, ATextLongerThanACellHoldsIsCutWithANote) {
  TempDir temp;
  // An event title of 40 000 characters and a class name of as many.
  const std::string title(40000, 'T');
  const std::string className(40000, 'K');
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" "
      "iofVersion=\"3.0\"><Event><Name>" +
      title + "</Name></Event><ClassResult><Class><Name>" + className +
      "</Name></Class><PersonResult><Person><Name><Family>Berg</Family><Given>Olof</Given></Name></Person>"
      "<Result><Time>1500</Time><Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>700</Time>"
      "</SplitTime></Result></PersonResult></ClassResult></ResultList>\n";
  const std::string input = temp.File("long.xml");
  { std::ofstream(input, std::ios::binary) << xml; }
  const std::string output = temp.File("long.xlsx");
  const auto run = RunCommand(QLX_PATH, {"xlsx", input, "--group", "1", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto read = RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, output});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  const nlohmann::json cells = nlohmann::json::parse(read.out)["cells"];
  EXPECT_EQ(cells["B2"]["value"], std::string(32766, 'T') + "\u2026");
  const std::string heading = cells["C4"]["value"];
  EXPECT_EQ(heading.size(), 32766u + 3);
  EXPECT_EQ(heading.substr(0, 5), "KKKKK");
  // The note on the cell says why its text ends there.
  const auto note = RunCommand(
      "/usr/bin/python3",
      {"-c", "import openpyxl,sys; print(openpyxl.load_workbook(sys.argv[1]).active['B2'].comment.text)", output});
  EXPECT_EQ(note.out, "The text was longer than the 32 767 characters a cell holds and is cut here.\n") << note.err;
}

TEST(QlxXlsxTest, TheWorkbookHasASheetOfTheLosses) {
  TempDir temp;
  const std::string output = temp.File("losses.xlsx");
  const std::string example = (testing_support::ExamplesDir() / "loss_example.qlx").string();
  const auto run = RunCommand(QLX_PATH, {"xlsx", example, "--group", "1", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto read = RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, output, "Потери"});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  const nlohmann::json book = nlohmann::json::parse(read.out);
  EXPECT_EQ(book["names"], nlohmann::json::parse(R"(["Сплиты","Времена","Потери","Перегоны"])"));
  const nlohmann::json& cells = book["cells"];
  // Волков, shown fourth (rows 14 and 15): 75 s lost on leg 3 (column F), in red, and his
  // total beside the result (column C).
  EXPECT_EQ(cells["A14"]["value"], "Волков Виктор");
  EXPECT_EQ(cells["F14"]["value"], "+1:15");
  EXPECT_EQ(cells["F14"]["color"], "FFFF0000");
  EXPECT_EQ(cells["F15"]["value"], "4:00");
  EXPECT_EQ(cells["C6"]["value"], "Потери");
  EXPECT_EQ(cells["C14"]["value"], "+1:15");
  // The total's 90 % interval in the last two columns (H, I): 55.56 to 92.39 s.
  EXPECT_EQ(cells["H6"]["value"], "от, 90 %");
  EXPECT_EQ(cells["I6"]["value"], "до, 90 %");
  EXPECT_EQ(cells["H14"]["value"], "+0:56");
  EXPECT_EQ(cells["I14"]["value"], "+1:32");
  EXPECT_EQ(cells["B2"]["value"], "Пример разбора потерь");
}

TEST(QlxXlsxTest, TheWorkbookHasASheetOfTheGroupsLegsByMistakeRate) {
  testing_support::TempDir dir;
  const std::string output = dir.File("legs.xlsx");
  const std::string example = (testing_support::ExamplesDir() / "loss_example.qlx").string();
  const auto run = RunCommand(QLX_PATH, {"xlsx", example, "--group", "1", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto read = RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, output, "Перегоны"});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  const nlohmann::json book = nlohmann::json::parse(read.out);
  const nlohmann::json& cells = book["cells"];
  // Волков's certain mistake on leg 3 is the only one: 1 of 3 runners with a known loss there.
  EXPECT_EQ(cells["A6"]["value"], "Перегон");
  EXPECT_EQ(cells["A8"]["value"], "2 – 3");
  EXPECT_EQ(cells["B8"]["value"], "3");
  EXPECT_EQ(cells["C8"]["value"], "33");
  EXPECT_EQ(cells["C8"]["color"], "FFFF0000");
  EXPECT_EQ(cells["D8"]["value"], "8–75");
  EXPECT_EQ(cells["A9"]["value"], "1 – 2");  // no mistake: more runners first
  EXPECT_EQ(cells["B9"]["value"], "4");
  EXPECT_EQ(cells["C9"]["value"], "0");
}

}  // namespace

}  // namespace qlx
