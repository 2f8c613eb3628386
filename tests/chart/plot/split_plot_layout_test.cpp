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

// The expected rectangles follow from the metrics, given as average width, maximum width and
// height. Left is six characters plus 5, top is 10, right is the width less 10, and bottom is the
// height less the text height and 5. For 300 x 200 with 6 and 13 that is 6 * 6 + 5 = 41 and 200 -
// 13 - 5 = 182. A font that reports average 0 is measured by its maximum 8 instead, so left
// becomes 53.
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
    // Both scales get one pixel less than the plot's height, so a value equal to the range ends
    // just under the top frame line: 182 - 10 - 1 = 171.
    EXPECT_EQ(plot.cumulativeScale.pixels, row.plot.bottom - row.plot.top - 1) << row.label;
    EXPECT_EQ(plot.legScale.pixels, row.plot.bottom - row.plot.top - 1) << row.label;
    // The font is selected only to be measured.
    EXPECT_EQ(dc.State().font, platform::Font::kSystem) << row.label;
  }
}

// The left margin holds six average characters, or the widest time label of either mode
// with its 7-pixel gap when that is wider: times of 100 minutes and more are not cut.
TEST(SplitPlotLayout, LeftMarginFitsTheWidestTimeLabel) {
  struct Row {
    const char* label;
    std::int32_t result;
    std::int32_t leg;
    std::int32_t height;
    std::int32_t left;
    const char* widest;  // the first label wider than six characters allow, or ""
  };
  // 300 wide with 6-pixel characters: six characters give L = 41.
  const Row rows[] = {
      {"no runner", 0, 0, 200, 41, ""},
      {"labels of five characters", 3000, 600, 200, 41, ""},
      {"120:00 and 180:00 need 36 + 7", 13000, 600, 200, 43, "120:00"},
      {"the leg mode's labels count too", 3000, 13000, 200, 43, "120:00"},
      {"1000 minutes and more", 70000, 600, 800, 49, "1020:00"},
  };
  for (const Row& row : rows) {
    const CCourse course = Course(1);
    const RunnerRecord runner = Runner(row.result, {row.leg});
    platform::RecordingDC dc;
    SplitPlot plot;
    // A result of 0 leaves the plot unloaded, and the margin stays at six characters.
    if (row.result > 0) plot.SetRunners(&course, &runner, nullptr, nullptr);
    ASSERT_TRUE(plot.Layout(dc, ChartSize{300, row.height})) << row.label;
    EXPECT_EQ(plot.plotRect.left, row.left) << row.label;
    EXPECT_EQ(plot.plotRect.right, 290) << row.label;
    std::string widest;
    // Labels count when their width and gap exceed the 41 pixels, which takes six characters or
    // more: 6 * 6 + 7 = 43. The strict comparison of lengths keeps the first of equally long
    // labels, so 120:00 stays when 180:00 follows.
    for (const platform::DrawOp& op : dc.Ops()) {
      if (op.kind == platform::DrawOpKind::kTextWidth && op.text.size() * 6 + 7 > 41 &&
          op.text.size() > widest.size()) {
        widest = op.text;
      }
      if (op.kind == platform::DrawOpKind::kTextWidth) {
        EXPECT_EQ(op.font, platform::Font::kDefaultGui);
      }
    }
    EXPECT_EQ(widest, row.widest) << row.label;
    // Every label drawn, in both modes, starts inside the client area.
    for (const bool cumulative : {true, false}) {
      dc.ClearOps();
      plot.Paint(dc, cumulative);
      for (const platform::DrawOp& op : dc.Drawings()) {
        if (op.kind != platform::DrawOpKind::kDrawText || op.textAlign != platform::TextAlign::kRight) continue;
        // Right-aligned text ends at to.x, so it starts 6 pixels a character further left. With
        // the margin at 43 the text ends at 36, and 120:00 starts exactly at 0.
        EXPECT_GE(op.to.x - static_cast<std::int32_t>(op.text.size()) * 6, 0) << row.label << ": " << op.text;
      }
    }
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
  // The leg range is the longest leg; the finish leg, 1710 - 1300 = 410 s, stays below the 600 s
  // of leg 2.
  EXPECT_EQ(plot.legScale.range, 600);
  // Three legs and the finish share 290 - 41 - 1 = 248 pixels, four columns of 62. Control 3 then
  // lies at 41 + 3 * 62 = 227.
  EXPECT_DOUBLE_EQ(plot.legWidth, 62.0);
  EXPECT_EQ(plot.ControlX(0), 41);
  EXPECT_EQ(plot.ControlX(3), 227);
}

TEST(SplitPlotLayout, CachedPerSizeAndForgottenByALoad) {
  const CCourse course = Course(2);
  const RunnerRecord runner = Runner(900, {300, 400});
  platform::RecordingDC dc;
  SplitPlot plot;
  // Laid out before any load, so the range 900 at the end can come only from a layout made after
  // the load.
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
      {"zero width", {0, 200}, {6, 21, 13}},    {"zero height", {300, 0}, {6, 21, 13}},
      {"negative size", {-5, -5}, {6, 21, 13}}, {"no character width", {300, 200}, {0, 0, 13}},
      {"no height", {300, 200}, {6, 21, 0}},
  };
  for (const Row& row : rows) {
    platform::RecordingDC dc;
    SplitPlot plot;
    // A good layout first gives the plot a size to lose. The rows use other sizes, so the second
    // call has to look at the new metrics instead of answering from the cache.
    ASSERT_TRUE(plot.Layout(dc, ChartSize{100, 100}));
    dc.SetMetrics(platform::Font::kDefaultGui, row.metrics);
    EXPECT_FALSE(plot.Layout(dc, row.size)) << row.label;
    EXPECT_EQ(plot.layoutSize, (ChartSize{0, 0})) << row.label;
    dc.ClearOps();
    // Without a layout Paint must leave the context untouched: not even a save may be recorded.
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
  // Six characters of 400000000 pixels make 2400000000, above INT32_MAX of 2147483647. With 2^20
  // they make 6291456, which is accepted although it is far wider than the client area.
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
    // A refused font must not leave the asked size behind, or the next Layout for that size would
    // take it for a cached result.
    EXPECT_EQ(plot.layoutSize == (ChartSize{640, 480}), row.laidOut);
  }
}

}  // namespace

}  // namespace virelka
