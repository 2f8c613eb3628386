// The sheet model's cells in reading order: those written out of memory and those still in
// it read back the same, and later statements reach cells written out long before.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <map>
#include <string>
#include <tuple>

#include "platform/automation/call.h"
#include "platform/xlsx/sheet_model.h"
#include "platform/xlsx/spill_buffer.h"

namespace {

namespace automation = platform::automation;

automation::Call CellCall(int row, int column, automation::Member member, automation::CallValue value) {
  automation::Target target;
  target.kind = automation::Target::Kind::kCell;
  target.first = target.last = {row, column};
  return {target, member, std::move(value)};
}

struct Seen {
  std::string text;
  std::optional<double> number;
  bool bold = false;
  std::optional<std::uint32_t> rgb;
  std::optional<automation::HorizontalAlignment> alignment;
};

std::map<std::pair<int, int>, Seen> ReadAll(const automation::SheetModel& sheet,
                                            std::vector<std::pair<int, int>>& order) {
  std::map<std::pair<int, int>, Seen> cells;
  sheet.ForEachCell([&](int row, int column, const automation::SheetCell& cell) {
    order.emplace_back(row, column);
    cells[{row, column}] = {std::string(cell.text), cell.number, cell.font.bold, cell.font.rgb, cell.alignment};
  });
  return cells;
}

// 20 000 rows of three cells, filled two rows at a time column by column as the export
// does, then changes to cells long written out and new cells before them.
TEST(SheetModelTest, CellsWrittenOutReadBackInOrderWithLaterChanges) {
  automation::SheetModel sheet;
  constexpr int kRows = 20000;
  for (int row = 10; row < 10 + kRows; row += 2) {
    for (int column = 1; column <= 3; ++column) {
      for (int r = row; r < row + 2; ++r) {
        if (column == 2) {
          sheet.Apply(CellCall(r, column, automation::Member::kValue, r * 0.5));
        } else {
          sheet.Apply(
              CellCall(r, column, automation::Member::kValue, "t" + std::to_string(r) + "_" + std::to_string(column)));
        }
        if (r % 7 == 0) sheet.Apply(CellCall(r, column, automation::Member::kFontColor, 255));
      }
    }
  }
  ASSERT_GT(sheet.CellCount(), 3u * kRows - 1);
  sheet.Apply(CellCall(12, 1, automation::Member::kFontBold, 1));                    // written out: bold only
  sheet.Apply(CellCall(14, 3, automation::Member::kValue, std::string("changed")));  // written out: new text
  sheet.Apply(CellCall(14, 3, automation::Member::kHorizontalAlignment, 4));
  sheet.Apply(CellCall(2, 2, automation::Member::kValue, std::string("title")));  // before every cell
  sheet.Apply(CellCall(2, 2, automation::Member::kFontBold, 1));
  sheet.Apply(CellCall(10 + kRows - 1, 1, automation::Member::kFontBold, 1));  // still in memory

  std::vector<std::pair<int, int>> order;
  const auto cells = ReadAll(sheet, order);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order.size(), 3u * kRows + 1);
  EXPECT_EQ(cells.at({2, 2}).text, "title");
  EXPECT_TRUE(cells.at({2, 2}).bold);
  EXPECT_EQ(cells.at({12, 1}).text, "t12_1");
  EXPECT_TRUE(cells.at({12, 1}).bold);
  EXPECT_EQ(cells.at({14, 3}).text, "changed");
  EXPECT_EQ(cells.at({14, 3}).rgb, 0xFF0000u);  // 14 is a multiple of 7: its colour stays
  EXPECT_EQ(cells.at({14, 3}).alignment, automation::HorizontalAlignment::kRight);
  EXPECT_EQ(cells.at({15, 2}).number, 7.5);
  EXPECT_FALSE(cells.at({15, 2}).rgb);
  EXPECT_EQ(cells.at({10 + kRows - 1, 1}).text, "t" + std::to_string(10 + kRows - 1) + "_1");
  EXPECT_TRUE(cells.at({10 + kRows - 1, 1}).bold);
  EXPECT_EQ(sheet.LeadingTexts(2), (std::vector<std::string>{"title", "t10_1"}));
}

// A sheet's cells still in memory are written out when the next sheet begins, and read back
// the same afterwards.
TEST(SheetModelTest, AnEarlierSheetReadsBackTheSameOnceTheNextBegins) {
  automation::SheetModel workbook;
  for (int row = 1; row <= 300; ++row) {
    workbook.Apply(CellCall(row, 1, automation::Member::kValue, "r" + std::to_string(row)));
    workbook.Apply(CellCall(row, 2, automation::Member::kValue, row * 0.25));
    if (row % 5 == 0) workbook.Apply(CellCall(row, 1, automation::Member::kFontBold, 1));
  }
  std::vector<std::pair<int, int>> orderBefore;
  const auto before = ReadAll(workbook, orderBefore);
  workbook.AddSheet();
  workbook.ActiveSheet().Apply(CellCall(1, 1, automation::Member::kValue, std::string("next")));
  std::vector<std::pair<int, int>> orderAfter;
  const auto after = ReadAll(workbook, orderAfter);
  EXPECT_EQ(orderBefore, orderAfter);
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [at, cell] : before) {
    EXPECT_EQ(cell.text, after.at(at).text);
    EXPECT_EQ(cell.number, after.at(at).number);
    EXPECT_EQ(cell.bold, after.at(at).bold);
  }
  EXPECT_EQ(workbook.CellCount(), 600u);
  ASSERT_EQ(workbook.LaterSheets().size(), 1u);
  EXPECT_EQ(workbook.LaterSheets().front().LeadingTexts(1), (std::vector<std::string>{"next"}));
}

// Bytes read back whole when the temporary file stops taking them half-way (a file size
// limit here) or cannot be made at all (a temporary folder that does not exist).
TEST(SheetModelTest, SpilledBytesReadBackWholeWhenTheTemporaryFileFails) {
  const auto check = [] {
    automation::SpillBuffer buffer;
    std::string all;
    for (int i = 0; all.size() < (5u << 20); ++i) {
      const std::string piece = "cell " + std::to_string(i) + ";";
      buffer.Append(piece.data(), piece.size());
      all += piece;
    }
    automation::SpillBuffer::Reader reader(buffer);
    std::string back(all.size(), '\0');
    if (!reader.Read(back.data(), back.size()) || !reader.AtEnd()) return 1;
    return back == all ? 0 : 2;
  };
  for (const bool limitSize : {true, false}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (limitSize) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{3u << 19, 3u << 19};
        setrlimit(RLIMIT_FSIZE, &limit);
      } else {
        setenv("TMPDIR", "/nonexistent-folder-for-the-test", 1);
      }
      _exit(check());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << limitSize;
    EXPECT_EQ(WEXITSTATUS(status), 0) << limitSize;
  }
}

}  // namespace
