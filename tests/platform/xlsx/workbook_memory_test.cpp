// The workbook backend's memory: a sheet of many cells is built and written within a small
// fraction of what a cell of its own heap objects (and the library's copy of every cell)
// would need.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/application.h"
#include "platform/xlsx/file_connector.h"
#include "platform/xlsx/workbook_check.h"
#include "tests/support/memory_limit.h"
#include "tests/support/test_paths.h"

namespace {

namespace automation = platform::automation;

constexpr int kPairs = 25000;
constexpr int kColumns = 8;

// As the export fills a group's grid: a bold header row, then pairs of rows column by
// column, each time cell coloured, then fitted and aligned columns and the headings above.
void FillLikeTheExport(automation::Application& application) {
  application.SetVisible(false);
  application.WorkBooks().Add();
  application.ActiveSheet().GetRange(application.Cells(6, 1), application.Cells(6, kColumns)).GetFont().SetBold(1);
  for (int c = 1; c <= kColumns; ++c) application.Cells(6, c).SetValue("Leg " + std::to_string(c));
  for (int pair = 0; pair < kPairs; ++pair) {
    const int row = 8 + 2 * pair;
    for (int c = 1; c <= kColumns; ++c) {
      application.Cells(row, c).SetValue(c == 1 ? "Runner" + std::to_string(pair) : "1:2" + std::to_string(c % 10));
      if (c > 2 && pair % 3 == 0) application.Cells(row, c).GetFont().SetColor(255);
      application.Cells(row + 1, c).SetValue(c == 1 ? "Club " + std::to_string(pair % 97) : "12:34 (5)");
    }
  }
  for (int c = 1; c <= kColumns; ++c) application.ActiveSheet().GetColumns().Item(c).Autofit();
  for (int c = 3; c <= kColumns; ++c) application.ActiveSheet().GetColumns().Item(c).SetHorizontalAlignment(4);
  application.Cells(2, 2).SetValue("Event");
  application.Cells(2, 2).GetFont().SetSize("14");
  application.Cells(4, 3).SetValue("M21  5 KP 6.000 km");
  application.SetVisible(true);
}

// 400 000 cells: as map nodes with heap texts, and again in the library, some 100 MB; kept
// compactly and written a row at a time, well under 48 MB.
TEST(WorkbookMemoryTest, ALargeSheetIsWrittenWithinASmallMemoryLimit) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  testing_support::TempDir temp;
  const std::string path = temp.File("large.xlsx");
  const int outcome = testing_support::RunWithMemoryHeadroom(48ull << 20, [&] {
    try {
      automation::FileConnector connector(path);
      const std::shared_ptr<automation::Application> application = connector.StartNew();
      FillLikeTheExport(*application);
    } catch (const std::bad_alloc&) {
      return 1;
    } catch (const std::exception&) {
      return 2;
    }
    return 0;
  });
  ASSERT_EQ(outcome, 0);
  EXPECT_EQ(automation::IncompleteWorkbookFile(path), std::nullopt);
}

// A workbook of sheets sheets of rows × columns texts each, as the workbook of every group
// of an event of many groups is (three sheets a group); 0 when written, 1 when memory ran
// out, 2 on any other failure.
int WriteManySheets(const std::string& path, int sheets, int rows, int columns) {
  try {
    automation::FileConnector connector(path);
    const std::shared_ptr<automation::Application> application = connector.StartNew();
    application->SetVisible(false);
    application->WorkBooks().Add();
    for (int sheet = 0; sheet < sheets; ++sheet) {
      if (sheet > 0) application->AddWorksheet();
      for (int row = 1; row <= rows; ++row) {
        for (int c = 1; c <= columns; ++c)
          application->Cells(row, c).SetValue("Runner of a group " + std::to_string(row * 10 + c));
      }
    }
    application->SetVisible(true);
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (const std::exception&) {
    return 2;
  }
  return 0;
}

// 100 sheets of 4 000 cells, as an event of many small groups gives: some 40 MB if every
// sheet kept its last cells in memory until the workbook is written; each sheet's cells
// written out once the next sheet begins, well under 24 MB.
TEST(WorkbookMemoryTest, ManySmallSheetsAreWrittenWithinASmallMemoryLimit) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  testing_support::TempDir temp;
  const std::string path = temp.File("many.xlsx");
  ASSERT_EQ(testing_support::RunWithMemoryHeadroom(24ull << 20, [&] { return WriteManySheets(path, 100, 500, 8); }), 0);
  EXPECT_EQ(automation::IncompleteWorkbookFile(path), std::nullopt);
}

// 600 sheets: the library's 128 KiB a sheet alone would be 75 MB if every sheet kept it until
// the workbook is written.
TEST(WorkbookMemoryTest, HundredsOfSheetsCostNoMoreThanTheirCells) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  testing_support::TempDir temp;
  const std::string path = temp.File("sheets.xlsx");
  ASSERT_EQ(testing_support::RunWithMemoryHeadroom(24ull << 20, [&] { return WriteManySheets(path, 600, 4, 3); }), 0);
  EXPECT_EQ(automation::IncompleteWorkbookFile(path), std::nullopt);
}

// Runs check in a child whose soft limit of open files is soft (the hard one as it is);
// returns check's value, or -1 when the child did not end by itself.
int RunWithOpenFileLimit(rlim_t soft, const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 4 * soft) _exit(125);
    limit.rlim_cur = soft;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
    _exit(check());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Every sheet keeps files open until the workbook is written; a soft limit of open files
// below the sheets' count is raised toward the hard one instead of failing the export.
TEST(WorkbookMemoryTest, MoreSheetsThanTheSoftLimitOfOpenFilesAreWritten) {
  testing_support::TempDir temp;
  const std::string path = temp.File("files.xlsx");
  const int outcome = RunWithOpenFileLimit(128, [&] { return WriteManySheets(path, 300, 4, 3); });
  if (outcome == 125) GTEST_SKIP() << "the hard limit of open files is too low to raise the soft one";
  ASSERT_EQ(outcome, 0);
  EXPECT_EQ(automation::IncompleteWorkbookFile(path), std::nullopt);
}

}  // namespace
