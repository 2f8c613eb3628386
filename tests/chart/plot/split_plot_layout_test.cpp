// Layout of the plot in a client area.

#include <gtest/gtest.h>

#include <cstdint>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"
#include "tests/chart/plot/chart_fixtures.h"

namespace virelka {

namespace {

using chart_testing::Course;
using chart_testing::Runner;

TEST(SplitPlotLayout, MarginsFollowFromTheFontMetrics) {
  struct Row {
    const char* label;
    ChartSize size;
    platform::TextMetrics metrics;
    platform::Rect plot;
  };
  const Row rows[] = {
      {"300 x 200 with 6, 13", {300, 200}, {6, 21, 13}, {41, 10, 290, 182}},
      {"640 x 480 with 7, 16", {640, 480}, {7, 14, 16}, {47, 10, 630, 459}},
      {"average 0 takes the maximum", {300, 200}, {0, 8, 13}, {53, 10, 290, 182}},
  };
  for (const Row& row : rows) {
    platform::RecordingDC dc;
    dc.SetMetrics(platform::Font::kDefaultGui, row.metrics);
    SplitPlot plot;
    EXPECT_TRUE(plot.Layout(dc, row.size)) << row.label;
    EXPECT_EQ(plot.plotRect, row.plot) << row.label;
    EXPECT_EQ(plot.layoutSize, row.size) << row.label;
    EXPECT_EQ(plot.textHeight, row.metrics.height) << row.label;
    EXPECT_EQ(plot.cumulativeScale.pixels, row.plot.bottom - row.plot.top - 1) << row.label;
    EXPECT_EQ(plot.legScale.pixels, row.plot.bottom - row.plot.top - 1) << row.label;
    // The font is selected only to be measured.
    EXPECT_EQ(dc.State().font, platform::Font::kSystem) << row.label;
  }
}

TEST(SplitPlotLayout, SpanAndColumnsOfTheExample) {
  const CCourse course = Course(3);
  const RunnerRecord runner = Runner(1710, {300, 600, 400});
  platform::RecordingDC dc;
  SplitPlot plot;
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  EXPECT_EQ(plot.cumulativeScale.pixels, 171);
  EXPECT_EQ(plot.cumulativeScale.range, 1710);
  EXPECT_EQ(plot.legScale.range, 600);
  EXPECT_DOUBLE_EQ(plot.legWidth, 62.0);
  EXPECT_EQ(plot.ControlX(0), 41);
  EXPECT_EQ(plot.ControlX(3), 227);
}

TEST(SplitPlotLayout, CachedPerSizeAndForgottenByALoad) {
  const CCourse course = Course(2);
  const RunnerRecord runner = Runner(900, {300, 400});
  platform::RecordingDC dc;
  SplitPlot plot;
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  dc.ClearOps();
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  EXPECT_TRUE(dc.Ops().empty());  // nothing measured again
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  EXPECT_FALSE(dc.Ops().empty());
  EXPECT_EQ(plot.cumulativeScale.range, 900);
}

TEST(SplitPlotLayout, FailsWithoutAClientOrAUsableFont) {
  struct Row {
    const char* label;
    ChartSize size;
    platform::TextMetrics metrics;
  };
  const Row rows[] = {
      {"zero width", {0, 200}, {6, 21, 13}},
      {"zero height", {300, 0}, {6, 21, 13}},
      {"negative size", {-5, -5}, {6, 21, 13}},
      {"no character width", {300, 200}, {0, 0, 13}},
      {"no height", {300, 200}, {6, 21, 0}},
  };
  for (const Row& row : rows) {
    platform::RecordingDC dc;
    SplitPlot plot;
    ASSERT_TRUE(plot.Layout(dc, ChartSize{100, 100}));
    dc.SetMetrics(platform::Font::kDefaultGui, row.metrics);
    EXPECT_FALSE(plot.Layout(dc, row.size)) << row.label;
    EXPECT_EQ(plot.layoutSize, (ChartSize{0, 0})) << row.label;
    dc.ClearOps();
    EXPECT_FALSE(plot.Paint(dc, true)) << row.label;
    EXPECT_TRUE(dc.Ops().empty()) << row.label;
  }
}

}  // namespace

namespace {

TEST(SplitPlotLayout, LabelMetricsNoFontHasAreRefused) {
  struct Row {
    const char* label;
    platform::TextMetrics metrics;
    bool laidOut;
  };
  const Row rows[] = {
      {"2^20 wide and high", {1 << 20, 1 << 20, 1 << 20}, true},
      {"a width whose margin leaves 32 bits", {400000000, 400000000, 1}, false},
      {"a height past 2^20", {7, 7, (1 << 20) + 1}, false},
      {"the largest widths", {INT32_MAX, INT32_MAX, INT32_MAX}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    platform::RecordingDC dc;
    dc.SetMetrics(platform::Font::kDefaultGui, row.metrics);
    SplitPlot plot;
    EXPECT_EQ(plot.Layout(dc, ChartSize{640, 480}), row.laidOut);
    EXPECT_EQ(plot.layoutSize == (ChartSize{640, 480}), row.laidOut);
  }
}

}  // namespace

}  // namespace virelka
