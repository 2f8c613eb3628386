/*
 * Checks how a span of grid rows is turned into tab-separated text and into HTML. ExampleGrid runs
 * the real chain, from runner lines through BuildGroupTable and FillGroupGrid, so the cells
 * checked are those of a filled grid. Both forms carry the header row, and a runner takes two
 * rows, one for legs and one for running sums. The text stays in CP1251, while the HTML is UTF-8.
 */
#include "tableviewer/core/grid_transfer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/group_grid.h"
#include "tests/tableviewer/core/one_group_table.h"

namespace tavrino {
namespace {

std::string Cp(const std::string& utf8) { return platform::Utf8ToCp1251(utf8); }

// The grid lists runners by result, not by line: B with 0:19:00 takes rows 1 and 2, Пётр rows 3
// and 4, and C without a result the last two.
GridContents ExampleGrid() {
  return FillGroupGrid(
      BuildGroupTable({Cp("Пётр И<в>& 0:20:00 5:00 9:00"), "B&B 0:19:00 5:10 6:00", "C - 4:00 4:00"}, 1));
}

TEST(GridTransferTest, RowsAsText) {
  struct Row {
    const char* name;
    int first;
    int last;
    std::string text;  // UTF-8
  };
  const Row rows[] = {
      {"one runner", 3, 4,
       "\t\t1   /   5:00\t2   /   6:00\n"
       "Пётр И<в>&\t0:20:00 (2)\t5:00 (1)\t9:00 (2)\n"
       "\t\t5:00 (1)\t14:00 (2)\n"},
      {"the runner without a result, last", 5, 6, "\t\t1   /   5:00\t2   /   6:00\nC\t\t4:00\t4:00\n\t\t4:00\t8:00\n"},
      {"rows beyond the grid are left out", 6, 99, "\t\t1   /   5:00\t2   /   6:00\n\t\t4:00\t8:00\n"},
      {"no runner rows: the header alone", 0, 0, "\t\t1   /   5:00\t2   /   6:00\n"},
  };
  const GridContents grid = ExampleGrid();
  for (const Row& row : rows) EXPECT_EQ(Cp(row.text), GridRowsAsText(grid, row.first, row.last)) << row.name;
}

TEST(GridTransferTest, TabsInsideTextsBecomeBlanks) {
  GridContents grid;
  grid.Reset(2, 2);
  // The column comes first, so both texts are in row 1. CR and LF each become a blank, or the row
  // would break into two lines.
  grid.SetText(0, 1, "a\tb");
  grid.SetText(1, 1, "c\r\nd");
  EXPECT_EQ("\t\na b\tc  d\n", GridRowsAsText(grid, 1, 1));
}

TEST(GridTransferTest, RowsAsHtmlKeepTheColoursAndEscapeTexts) {
  // The best second leg is 6:00, so 9:00 at 1.5 times that is slow; C's 4:00 is faster but
  // unranked.
  const std::string html = GridRowsAsHtml(ExampleGrid(), 1, 6);
  EXPECT_NE(std::string::npos, html.find("<td>Пётр И&lt;в&gt;&amp;</td>"));
  EXPECT_NE(std::string::npos, html.find("<td>B&amp;B</td>"));
  EXPECT_NE(std::string::npos, html.find("<th>1   /   5:00</th>"));
  // The best in red on cream, second in green, a slow leg on red, an unranked cell plain.
  EXPECT_NE(std::string::npos,
            html.find("background-color: #fffbf0; color: #ff0000\"><font color=\"#ff0000\">5:00 (1)</font>"));
  EXPECT_NE(std::string::npos,
            html.find("background-color: #fffbf0; color: #008000\"><font color=\"#008000\">5:10 (2)</font>"));
  EXPECT_NE(std::string::npos,
            html.find("background-color: #ff0000; color: #000000\"><font color=\"#000000\">9:00 (2)</font>"));
  EXPECT_NE(std::string::npos,
            html.find("background-color: #fffbf0; color: #000000\"><font color=\"#000000\">4:00</font>"));
}

}  // namespace
}  // namespace tavrino
