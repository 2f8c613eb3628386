// Which time lies under a point of the plot.

#include <gtest/gtest.h>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"
#include "tests/chart/plot/chart_fixtures.h"

namespace virelka {

namespace {

using chart_testing::Course;
using chart_testing::Runner;

// 300 x 200 with 6 by 13: L 41, T 10, R 290, B 182; the span is 171 pixels.
class SplitPlotHitTest : public ::testing::Test {
 protected:
  // The order matters: a load discards the layout, Layout sets the size again, and Paint chooses
  // the scale that HitTest reads. A failed ASSERT leaves only this helper, not the test that
  // called it.
  void LoadAndPaint(const RunnerRecord& runner, bool cumulativeMode = true) {
    plot.SetRunners(&course, &runner, nullptr, nullptr);
    ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
    ASSERT_TRUE(plot.Paint(dc, cumulativeMode));
  }

  platform::RecordingDC dc;
  SplitPlot plot;
  CCourse course = Course(3);
};

// The return value tells whether the point lies in the client area, and the flag whether a time
// lies under it, so margins and frame lines answer true with no flag. In the middle, row 96 is 86
// pixels above the bottom line: 86 * 1710 / 171 = 860 s.
TEST_F(SplitPlotHitTest, RowsOfThePlot) {
  LoadAndPaint(Runner(1710, {300, 600, 400}));
  struct Row {
    const char* label;
    platform::Point point;
    bool answered;
    std::int32_t flags;
    std::int32_t seconds;
  };
  const Row rows[] = {
      {"top frame line", {100, 10}, true, 0, 0},
      {"one row below the top line: the whole range", {100, 11}, true, CHART_HIT_TIME, 1710},
      {"one row above the bottom line", {100, 181}, true, CHART_HIT_TIME, 10},  // MulDiv(1, 1710, 171)
      {"bottom frame line", {100, 182}, true, 0, 0},
      {"middle", {200, 96}, true, CHART_HIT_TIME, 860},
      {"left frame column is inside", {41, 96}, true, CHART_HIT_TIME, 860},
      {"right frame column is outside", {290, 96}, true, 0, 0},
      {"left margin with the labels", {10, 96}, true, 0, 0},
      {"bottom margin", {100, 195}, true, 0, 0},
      {"last client pixel", {299, 199}, true, 0, 0},
      {"right of the client", {300, 96}, false, 0, 0},
      {"below the client", {100, 200}, false, 0, 0},
      {"negative", {-1, 96}, false, 0, 0},
  };
  for (const Row& row : rows) {
    ChartHit hit;
    EXPECT_EQ(plot.HitTest(row.point, hit), row.answered) << row.label;
    EXPECT_EQ(hit.flags, row.flags) << row.label;
    EXPECT_EQ(hit.seconds, row.seconds) << row.label;
    EXPECT_EQ(hit.reserved, 0) << row.label;
  }
}

// HitTest adds its flag to those already in the record and leaves reserved alone, so bits set by
// the caller survive. A caller that reuses a record must clear it first.
TEST_F(SplitPlotHitTest, OnlyAddsTheTimeFlag) {
  LoadAndPaint(Runner(1710, {300, 600, 400}));
  ChartHit hit{1, 77, 0};
  ASSERT_TRUE(plot.HitTest(platform::Point{100, 11}, hit));
  EXPECT_EQ(hit.flags, 1 | CHART_HIT_TIME);
  EXPECT_EQ(hit.reserved, 77);
  EXPECT_EQ(hit.seconds, 1710);
}

// The same pixel reads 600, the longest leg, after an each-leg paint and 1710, the result, after a
// cumulative one. The second Paint needs no new load or layout.
TEST_F(SplitPlotHitTest, FollowsTheModeOfTheLastPaint) {
  LoadAndPaint(Runner(1710, {300, 600, 400}), false);
  ChartHit hit;
  ASSERT_TRUE(plot.HitTest(platform::Point{100, 11}, hit));
  EXPECT_EQ(hit.seconds, 600);
  ASSERT_TRUE(plot.Paint(dc, true));
  // A fresh record keeps the first answer from passing for the second.
  hit = ChartHit{};
  ASSERT_TRUE(plot.HitTest(platform::Point{100, 11}, hit));
  EXPECT_EQ(hit.seconds, 1710);
}

// A range of zero gives no scale to read from: the point is still answered, but without the time
// flag. Each row uses the mode whose own range is missing.
TEST_F(SplitPlotHitTest, NoTimeWithoutARange) {
  struct Row {
    const char* label;
    RunnerRecord runner;
    bool cumulativeMode;
  };
  const Row rows[] = {
      {"no result in the cumulative mode", Runner(0, {300, 600}), true},
      {"no leg time in the each-leg mode", Runner(900, {}), false},
  };
  for (const Row& row : rows) {
    LoadAndPaint(row.runner, row.cumulativeMode);
    ChartHit hit;
    EXPECT_TRUE(plot.HitTest(platform::Point{100, 96}, hit)) << row.label;
    EXPECT_EQ(hit.flags, 0) << row.label;
  }
}

// An empty plot can be laid out and painted, and its points are answered without a time.
TEST_F(SplitPlotHitTest, BeforeAnyLoadTheGridHasNoTimes) {
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  ASSERT_TRUE(plot.Paint(dc, true));
  ChartHit hit;
  EXPECT_TRUE(plot.HitTest(platform::Point{100, 96}, hit));
  EXPECT_EQ(hit.flags, 0);
}

// A load zeroes the layout size, so even a point in the middle is refused until the next Layout.
// Layout alone is enough to read times again, now on the new range of 900 s.
TEST_F(SplitPlotHitTest, NoAnswerBetweenALoadAndTheNextLayout) {
  LoadAndPaint(Runner(1710, {300, 600, 400}));
  const RunnerRecord runner = Runner(900, {300, 600});
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  ChartHit hit;
  EXPECT_FALSE(plot.HitTest(platform::Point{100, 96}, hit));
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  EXPECT_TRUE(plot.HitTest(platform::Point{100, 11}, hit));
  EXPECT_EQ(hit.seconds, 900);
}

// The refused load empties the slots but keeps the range, so the top row still reads 1710 with no
// runner left to draw.
TEST_F(SplitPlotHitTest, ARefusedLoadKeepsTheTimesOfTheGrid) {
  LoadAndPaint(Runner(1710, {300, 600, 400}));
  plot.SetRunners(nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  ASSERT_TRUE(plot.Paint(dc, true));
  ChartHit hit;
  ASSERT_TRUE(plot.HitTest(platform::Point{100, 11}, hit));
  EXPECT_EQ(hit.seconds, 1710);
}

// The bottom line at 182 counts as time 0, while the top line at 10 is outside. A refused row
// leaves the caller's variable untouched, hence the -1 after three calls.
TEST_F(SplitPlotHitTest, YToTimeOnlyBetweenTheFrameLines) {
  LoadAndPaint(Runner(1710, {300, 600, 400}));
  std::int32_t seconds = -1;
  EXPECT_FALSE(plot.YToTime(183, seconds));
  EXPECT_FALSE(plot.YToTime(10, seconds));
  EXPECT_FALSE(plot.YToTime(5, seconds));
  EXPECT_EQ(seconds, -1);
  EXPECT_TRUE(plot.YToTime(182, seconds));  // HitTest keeps the bottom line out
  EXPECT_EQ(seconds, 0);
}

}  // namespace

}  // namespace virelka
