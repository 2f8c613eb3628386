// What the plot keeps from a load: slots, copies, leg count and ranges.

#include <gtest/gtest.h>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"
#include "tests/chart/plot/chart_fixtures.h"

namespace virelka {

namespace {

using chart_testing::Course;
using chart_testing::Runner;

TEST(SplitPlotContents, StartsEmpty) {
  SplitPlot plot;
  EXPECT_TRUE(plot.cumulative);
  EXPECT_EQ(plot.legCount, 0);
  EXPECT_EQ(plot.maxLeg, 0);
  EXPECT_EQ(plot.maxResult, 0);
  EXPECT_EQ(plot.labelFont, platform::Font::kDefaultGui);
  EXPECT_EQ(plot.gridPen.style, platform::PenStyle::kDot);
  EXPECT_EQ(plot.framePen.style, platform::PenStyle::kSolid);
  EXPECT_EQ(plot.runnerColours[0].Rgb(), 0xFF0000u);
  EXPECT_EQ(plot.runnerColours[1].Rgb(), 0x00FF00u);
  EXPECT_EQ(plot.runnerColours[2].Rgb(), 0x0000FFu);
  for (int slot = 0; slot < kChartSlots; ++slot) {
    EXPECT_EQ(plot.runners[slot], nullptr);
    // Each pen must start in its slot's colour, or a line would not match the colour listed for
    // its runner.
    EXPECT_EQ(plot.runnerPens[slot].colour, plot.runnerColours[slot]);
  }
}

// Slots are not closed up: the runner passed third stays in slot 2 and slot 1 stays null. Both
// ranges come from b here, the result 1700 and the second leg of 500 s.
TEST(SplitPlotContents, LoadCopiesRunnersAndDerivesRanges) {
  const CCourse course = Course(3);
  const RunnerRecord a = Runner(1500, {300, 400, 350, 450});
  const RunnerRecord b = Runner(1700, {320, 500, 330});
  SplitPlot plot;
  // A size set by hand stands in for an earlier layout, so the zero size checked below can only
  // come from the load.
  plot.layoutSize = ChartSize{300, 200};
  EXPECT_TRUE(plot.SetRunners(&course, &a, nullptr, &b));
  EXPECT_EQ(plot.layoutSize, (ChartSize{0, 0}));
  EXPECT_EQ(plot.legCount, 3);
  // The slot points into the plot's own copies, not at the caller's record.
  EXPECT_EQ(plot.runners[0], &plot.runnerCopies[0]);
  EXPECT_EQ(plot.runners[1], nullptr);
  EXPECT_EQ(plot.runners[2], &plot.runnerCopies[2]);
  EXPECT_EQ(plot.maxResult, 1700);
  EXPECT_EQ(plot.maxLeg, 500);
}

// A load without a course or without a single runner returns false. It empties the slots but
// leaves the leg count and both ranges of the load before it.
TEST(SplitPlotContents, RefusedLoadsEmptyTheSlotsAndKeepTheRanges) {
  const CCourse course = Course(3);
  const RunnerRecord a = Runner(1500, {300, 400, 350, 450});
  struct Row {
    const char* label;
    bool withCourse;
  };
  const Row rows[] = {{"no course", false}, {"no runner", true}};
  for (const Row& row : rows) {
    SplitPlot plot;
    // All three slots are filled first, so the null checks below show that the refused load
    // emptied them.
    plot.SetRunners(&course, &a, &a, &a);
    const CCourse other = Course(7);
    const RunnerRecord* none = nullptr;
    // The row without a runner passes a course of 7 legs; the leg count must still be 3, so a
    // refused course is not taken over.
    EXPECT_FALSE(plot.SetRunners(row.withCourse ? &other : nullptr, row.withCourse ? none : &a, nullptr, nullptr))
        << row.label;
    for (int slot = 0; slot < kChartSlots; ++slot) EXPECT_EQ(plot.runners[slot], nullptr) << row.label;
    EXPECT_EQ(plot.legCount, 3) << row.label;
    EXPECT_EQ(plot.maxResult, 1500) << row.label;
    EXPECT_EQ(plot.maxLeg, 450) << row.label;
  }
}

// Unlike a refused load, Clear forgets the last course too: no leg columns, no time grid.
TEST(SplitPlotContents, ClearReturnsToTheEmptyState) {
  const CCourse course = Course(3);
  const RunnerRecord runner = Runner(3000, {600, 900, 900});
  const RunnerRecord ideal = Runner(2400, {500, 700, 800, 400}, "! Ideal");
  SplitPlot plot;
  plot.SetRunners(&course, &runner, &runner, nullptr);
  plot.SetIdeal(&ideal);
  platform::RecordingDC dc;
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  // The scales must hold steps before Clear, otherwise the zeros checked after it would prove
  // nothing.
  ASSERT_GT(plot.cumulativeScale.majorStep, 0);
  ASSERT_GT(plot.behindScale.majorStep, 0);
  plot.Clear();
  EXPECT_EQ(plot.ideal, nullptr);
  EXPECT_EQ(plot.maxBehind, 0);
  EXPECT_EQ(plot.layoutSize, (ChartSize{0, 0}));
  EXPECT_EQ(plot.legCount, 0);
  EXPECT_EQ(plot.maxLeg, 0);
  EXPECT_EQ(plot.maxResult, 0);
  for (const RunnerRecord* slot : plot.runners) EXPECT_EQ(slot, nullptr);
  for (const TimeScale* scale : {&plot.cumulativeScale, &plot.legScale, &plot.behindScale}) {
    EXPECT_FALSE(scale->valid);
    EXPECT_EQ(scale->minorStep, 0);
    EXPECT_EQ(scale->majorStep, 0);
  }
  // Clear has zeroed the layout size, so the plot is laid out again before painting; the
  // operations are dropped afterwards so that only those of Paint are counted.
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  dc.ClearOps();
  plot.Paint(dc, true);
  int fills = 0;
  int timeLabels = 0;
  for (const platform::DrawOp& op : dc.Drawings()) {
    if (op.kind == platform::DrawOpKind::kFillRect) ++fills;
    // Time labels are the right-aligned texts; the labels under the controls are left-aligned and
    // are not counted.
    if (op.kind == platform::DrawOpKind::kDrawText && op.textAlign == platform::TextAlign::kRight) ++timeLabels;
  }
  EXPECT_EQ(fills, 5) << "four margins and one leg column";
  EXPECT_EQ(timeLabels, 0);
  // Nor does the behind mode keep the last reference's time grid.
  dc.ClearOps();
  plot.PaintMode(dc, ChartMode::kBehind);
  for (const platform::DrawOp& op : dc.Drawings()) {
    EXPECT_FALSE(op.kind == platform::DrawOpKind::kDrawText && op.textAlign == platform::TextAlign::kRight);
  }
}

// SetRunners returns true only when both the largest result and the longest leg are above zero.
// Unlike a refused load, a false result here still leaves the runner in its slot and updates the
// ranges.
TEST(SplitPlotContents, ResultTellsWhetherBothModesHaveARange) {
  const CCourse course = Course(2);
  struct Row {
    const char* label;
    RunnerRecord runner;
    bool drawable;
    std::int32_t maxResult;
    std::int32_t maxLeg;
  };
  const Row rows[] = {
      {"results and legs", Runner(900, {300, 400}), true, 900, 400},
      {"no result", Runner(0, {300, 400}), false, 0, 400},
      {"no leg times", Runner(900, {}), false, 900, 0},
      {"slots past the leg count count for the leg range", Runner(900, {100, 100, 0, 650}), true, 900, 650},
  };
  for (const Row& row : rows) {
    SplitPlot plot;
    // The only runner goes into slot 1, which shows that a load does not need slot 0 filled.
    EXPECT_EQ(plot.SetRunners(&course, nullptr, &row.runner, nullptr), row.drawable) << row.label;
    EXPECT_EQ(plot.runners[1], &plot.runnerCopies[1]) << row.label;
    EXPECT_EQ(plot.maxResult, row.maxResult) << row.label;
    EXPECT_EQ(plot.maxLeg, row.maxLeg) << row.label;
  }
}

// Changing the caller's record after a load leaves the plot at 600 and 250; the second load picks
// up 900 and 500.
TEST(SplitPlotContents, KeepsItsCopiesUntilTheNextLoad) {
  const CCourse course = Course(1);
  RunnerRecord runner = Runner(600, {250});
  SplitPlot plot;
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  runner.result = 900;
  runner.splits[0] = 500;
  EXPECT_EQ(plot.runners[0]->result, 600);
  EXPECT_EQ(plot.runners[0]->splits[0], 250);
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  EXPECT_EQ(plot.runners[0]->result, 900);
  EXPECT_EQ(plot.maxLeg, 500);
}

// Ranges are worked out afresh on each load, not kept as a running maximum: the result range falls
// from 2000 to 600 and the leg range from 900 to 250.
TEST(SplitPlotContents, ThreeRunnersThenOne) {
  const CCourse course = Course(1);
  const RunnerRecord a = Runner(600, {250});
  const RunnerRecord b = Runner(2000, {900});
  SplitPlot plot;
  plot.SetRunners(&course, &a, &b, &b);
  plot.SetRunners(&course, &a, nullptr, nullptr);
  EXPECT_NE(plot.runners[0], nullptr);
  EXPECT_EQ(plot.runners[1], nullptr);
  EXPECT_EQ(plot.runners[2], nullptr);
  EXPECT_EQ(plot.maxResult, 600);
  EXPECT_EQ(plot.maxLeg, 250);
}

// The leg count is clamped at both ends: 55 becomes kMaxStoredSplits and -4 becomes 0. The course
// itself may therefore carry a count that does not fit the record's slots.
TEST(SplitPlotContents, LegCountStaysWithinTheRecord) {
  CCourse course = Course(3);
  const RunnerRecord a = Runner(600, {250});
  SplitPlot plot;
  course.legCount = 55;
  plot.SetRunners(&course, &a, nullptr, nullptr);
  EXPECT_EQ(plot.legCount, kMaxStoredSplits);
  course.legCount = -4;
  plot.SetRunners(&course, &a, nullptr, nullptr);
  EXPECT_EQ(plot.legCount, 0);
}

}  // namespace

}  // namespace virelka
