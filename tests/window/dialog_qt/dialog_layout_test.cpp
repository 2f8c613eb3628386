/*
 * Checks the dialog's geometry as plain arithmetic, without creating a window. Measured control
 * rectangles and the status bar height go into ComputeDialogLayout, which gives margins, block
 * size, gap, swatches and the minimum client size. ChartTop and ChartRect then read that layout,
 * while FitMinimumToRoom changes its minimum in place, so it has to run after the layout is
 * computed. The expected numbers follow from one set of control positions used in three of the
 * tests.
 */
#include "window/dialog_qt/dialog_layout.h"

#include <gtest/gtest.h>

namespace virelka {

namespace {

TEST(DialogLayoutTest, WorkedExampleGivesBlockGapMinimumStripsAndChartTop) {
  LayoutMeasures measures;
  measures.openButton = LayoutRect{6, 6, 96, 29};
  measures.pickers[0] = LayoutRect{6, 58, 156, 79};
  measures.pickers[1] = LayoutRect{160, 58, 311, 79};
  measures.pickers[2] = LayoutRect{315, 58, 465, 79};
  measures.statusHeight = 20;
  const DialogLayout layout = ComputeDialogLayout(measures);
  EXPECT_EQ(6, layout.marginX);
  EXPECT_EQ(6, layout.marginY);
  // From the open button's left edge to the last picker's right edge: 465 - 6. The height is
  // likewise 79 - 6 = 73, and the minimum width adds a margin on both sides: 459 + 2 * 6 = 471.
  EXPECT_EQ(459, layout.blockWidth);
  EXPECT_EQ(73, layout.blockHeight);
  EXPECT_EQ(6, layout.gap);
  EXPECT_EQ(471, layout.minClientWidth);
  // 91 rows above the chart, 312 for the chart and 20 for the status bar.
  EXPECT_EQ(423, layout.minClientHeight);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(layout.swatch[k].has_value());
    // Each strip lies 3 below its picker's bottom edge at 79 and is 6 high; the chart starts
    // another 3 below it, at 91.
    EXPECT_EQ(82, layout.swatch[k]->top);
    EXPECT_EQ(88, layout.swatch[k]->bottom);
    EXPECT_EQ(measures.pickers[k]->left, layout.swatch[k]->left);
    EXPECT_EQ(measures.pickers[k]->right, layout.swatch[k]->right);
  }
  EXPECT_EQ(91, ChartTop(layout));
}

TEST(DialogLayoutTest, ChartFillsTheClientBelowTheStripsButNeverShrinksBelowTheMinimum) {
  LayoutMeasures measures;
  measures.openButton = LayoutRect{6, 6, 96, 29};
  measures.pickers[2] = LayoutRect{315, 58, 465, 79};
  measures.statusHeight = 20;
  const DialogLayout layout = ComputeDialogLayout(measures);
  struct Row {
    const char* name;
    int cx, cy;
    LayoutRect expected;
  };
  // The client size is first raised to the minimum, then the status height comes off the bottom:
  // 600 - 20 = 580, and for a client of 50 rows 423 - 20 = 403.
  const Row rows[] = {
      {"minimum", 471, 423, {0, 91, 471, 403}},
      {"larger", 800, 600, {0, 91, 800, 580}},
      {"smaller than the minimum", 100, 50, {0, 91, 471, 403}},
  };
  for (const Row& row : rows) {
    const LayoutRect r = ChartRect(layout, row.cx, row.cy);
    EXPECT_EQ(row.expected, r) << row.name;
  }
}

TEST(DialogLayoutTest, MissingControlsLeaveTheFallbacks) {
  struct Row {
    const char* name;
    bool open, picker;
    int marginX, blockWidth, blockHeight, gap;
  };
  // The block size needs both the open button and the last picker, and falls back to 483 by 88 if
  // either is missing. The margin and the gap depend on the open button alone, and the strip on
  // its picker alone.
  const Row rows[] = {
      {"nothing", false, false, 4, 483, 88, 6},
      {"no picker", true, false, 10, 483, 88, 10},
      {"no open button", false, true, 4, 483, 88, 6},
  };
  for (const Row& row : rows) {
    LayoutMeasures measures;
    if (row.open) measures.openButton = LayoutRect{10, 10, 50, 30};
    if (row.picker) measures.pickers[2] = LayoutRect{300, 60, 400, 80};
    const DialogLayout layout = ComputeDialogLayout(measures);
    EXPECT_EQ(row.marginX, layout.marginX) << row.name;
    EXPECT_EQ(row.blockWidth, layout.blockWidth) << row.name;
    EXPECT_EQ(row.blockHeight, layout.blockHeight) << row.name;
    EXPECT_EQ(row.gap, layout.gap) << row.name;
    EXPECT_EQ(row.picker, layout.swatch[2].has_value()) << row.name;
  }
}

// On a small screen (1366 × 768 at a scale of 1.25 leaves 1093 × 614) the minimum window
// gives up chart height first, down to a chart of kMinChartHeight rows.
TEST(DialogLayoutTest, MinimumFitsTheRoomOfASmallScreen) {
  LayoutMeasures measures;
  measures.openButton = LayoutRect{6, 6, 96, 29};
  measures.pickers[2] = LayoutRect{315, 58, 465, 79};
  measures.statusHeight = 20;
  struct Row {
    const char* name;
    int roomWidth, roomHeight;
    int minWidth, minHeight;
  };
  // Width and height are limited separately, and room to spare doesn't enlarge the minimum. A room
  // of 0 means unknown and changes nothing. At 100 rows the height stops at the chart top,
  // kMinChartHeight and the status bar.
  const Row rows[] = {
      {"room enough", 1093, 540, 471, 423},
      {"no room known", 0, 0, 471, 423},
      {"a low screen", 1093, 400, 471, 400},
      {"a very low screen keeps the chart rows", 1093, 100, 471, 91 + kMinChartHeight + 20},
      {"a narrow screen", 400, 540, 400, 423},
  };
  for (const Row& row : rows) {
    // Computed afresh for each row, because fitting overwrites the minimum and would carry over
    // into the next.
    DialogLayout layout = ComputeDialogLayout(measures);
    FitMinimumToRoom(layout, row.roomWidth, row.roomHeight);
    EXPECT_EQ(row.minWidth, layout.minClientWidth) << row.name;
    EXPECT_EQ(row.minHeight, layout.minClientHeight) << row.name;
  }
}

}  // namespace

}  // namespace virelka
