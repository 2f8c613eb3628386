// Painting the plot, checked on the recorded drawing operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/plot/plot_listing.h"
#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"
#include "tests/chart/plot/chart_fixtures.h"

namespace virelka {

namespace {

using chart_testing::Course;
using chart_testing::Matching;
using chart_testing::Runner;
using chart_testing::RunnerLines;
using Lines = std::vector<std::string>;

// A plot of 300 x 200 with the label font 6 by 13: L 41, T 10, R 290, B 182.
class SplitPlotPaint : public ::testing::Test {
 protected:
  // Lays out and paints once, and returns the listing. The recording is cleared first so that it
  // holds this paint alone; RunnerLines reads the same recording, so a test has to call it before
  // the next paint. Layout runs on each call but measures again only after a load or a change of
  // size.
  Lines PaintLines(bool cumulativeMode) {
    dc.ClearOps();
    EXPECT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
    EXPECT_TRUE(plot.Paint(dc, cumulativeMode));
    return PlotListing(plot, dc);
  }

  platform::RecordingDC dc;
  SplitPlot plot;
  CCourse course = Course(3);
};

// With nothing loaded the plot is a single dark column from 41 to 290, without scale or curve. The
// margins come first, then the column, and the frame is drawn over both. The two letters stand 3
// pixels left of the frame's sides and 2 below it: 41 - 3 = 38 and 182 + 2 = 184.
TEST_F(SplitPlotPaint, BeforeAnyLoad) {
  // clang-format off
  const Lines expected = {
      "fill 0 0 300 10 C0C0C0",     "fill 0 10 41 182 C0C0C0",      "fill 290 10 300 182 C0C0C0",
      "fill 0 182 300 200 C0C0C0",  "fill 41 10 290 182 A0A0A0",    "line 41 10 290 10 frame",
      "line 290 10 290 182 frame",  "line 290 182 41 182 frame",    "line 41 182 41 10 frame",
      "text 38 184 left С",         "text 287 184 left Ф",
  };
  // clang-format on
  EXPECT_EQ(PaintLines(true), expected);
}

TEST_F(SplitPlotPaint, SavesAndRestoresTheContext) {
  PaintLines(true);
  const std::vector<platform::DrawOp>& ops = dc.Ops();
  ASSERT_FALSE(ops.empty());
  const auto save = std::find_if(ops.begin(), ops.end(),
                                 [](const platform::DrawOp& op) { return op.kind == platform::DrawOpKind::kSave; });
  ASSERT_NE(save, ops.end());
  EXPECT_EQ(ops.back().kind, platform::DrawOpKind::kRestore);
  // The closing restore has to undo the outermost save, which is the first one recorded. Equal
  // levels show that nothing stays nested in the caller's context.
  EXPECT_EQ(ops.back().level, save->level);
  EXPECT_EQ(dc.State().pen, platform::Pen{});
  EXPECT_EQ(dc.State().backgroundMode, platform::BackgroundMode::kOpaque);
}

TEST_F(SplitPlotPaint, LegColumnsAlternateFromDarkGrey) {
  struct Row {
    std::int32_t legCount;
    Lines columns;
  };
  // There is one column more than legs, for the finish. Two legs give 248 / 3 = 82.67 pixels a
  // column, and the borders 123.67 and 206.33 lose their fractions. The last column runs on to
  // 290, so no strip is left before the frame. The finish is dark after two legs and light after
  // three, because the shades simply alternate.
  const Row rows[] = {
      {2, {"fill 41 10 123 182 A0A0A0", "fill 123 10 206 182 C0C0C0", "fill 206 10 290 182 A0A0A0"}},
      {3,
       {"fill 41 10 103 182 A0A0A0", "fill 103 10 165 182 C0C0C0", "fill 165 10 227 182 A0A0A0",
        "fill 227 10 290 182 C0C0C0"}},
  };
  for (const Row& row : rows) {
    const CCourse legs = Course(row.legCount);
    const RunnerRecord runner = Runner(900, {300, 400, 100});
    plot.SetRunners(&legs, &runner, nullptr, nullptr);
    const Lines fills = Matching(PaintLines(true), "fill ");
    // The first four fills are the margins, so the columns start at index 4. The check also keeps
    // the iterators below inside the vector.
    ASSERT_GE(fills.size(), 4 + row.columns.size());
    EXPECT_EQ(Lines(fills.begin() + 4, fills.begin() + 4 + static_cast<long>(row.columns.size())), row.columns)
        << row.legCount << " legs";
  }
}

TEST_F(SplitPlotPaint, LegLabelsThenStartAndFinish) {
  const RunnerRecord runner = Runner(1710, {300, 600, 400});
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  const Lines expected = {"text 100 184 left 1", "text 162 184 left 2", "text 224 184 left 3", "text 38 184 left С",
                          "text 287 184 left Ф"};
  Lines labels;
  for (const std::string& line : Matching(PaintLines(true), "text ")) {
    // The y value 184 picks the row under the plot and leaves out the time labels beside the axis.
    // A leg number stands 3 pixels left of its control: 103 - 3 = 100.
    if (line.find(" 184 ") != std::string::npos) labels.push_back(line);
  }
  EXPECT_EQ(labels, expected);
}

// The controls lie at the running sums 300, 900 and 1300 s, so their y values are 182 - 30 = 152,
// 92 and 52. The finish takes the result itself: 182 - 171 = 11. A control's marker is 3 x 3
// pixels around the point and is drawn after the line that reaches it; the finish has none.
TEST_F(SplitPlotPaint, CumulativePolylineWithMarkers) {
  // 1710 s over a span of 171 pixels: 10 s a pixel.
  const RunnerRecord runner = Runner(1710, {300, 600, 400});
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  PaintLines(true);
  // clang-format off
  const Lines expected = {
      "line 41 182 103 152 runner0", "rect 102 151 105 154 runner0", "line 103 152 165 92 runner0",
      "rect 164 91 167 94 runner0",  "line 165 92 227 52 runner0",   "rect 226 51 229 54 runner0",
      "line 227 52 290 11 runner0",
  };
  // clang-format on
  EXPECT_EQ(RunnerLines(plot, dc, 0), expected);
}

TEST_F(SplitPlotPaint, BarsTileTheColumnsBySlot) {
  // Column 1 runs from 41 to 103: q = 19; the bars cover 43 … 101.
  const RunnerRecord runner = Runner(1710, {300, 600, 400});
  // One runner in all three slots gives equal heights, so the rows differ in place and colour
  // alone. The bars leave 2 pixels free at the left of a column and 1 at the right. From 43 to 102
  // that is 59 pixels: the outer bars take 19 each and the middle one the remaining 21. The 60
  // pixels of the finish column divide evenly.
  plot.SetRunners(&course, &runner, &runner, &runner);
  PaintLines(false);
  struct Row {
    int slot;
    std::string firstBar;
    std::string finishBar;
  };
  // Column 4 (the finish) runs from 227 to 290: q = 20.
  const Row rows[] = {
      {0, "fill 43 96 62 182 FF0000", "fill 229 65 249 182 FF0000"},
      {1, "fill 62 96 83 182 00FF00", "fill 249 65 269 182 00FF00"},
      {2, "fill 83 96 102 182 0000FF", "fill 269 65 289 182 0000FF"},
  };
  // The leg range is 600 s on 171 pixels. A leg of 300 s is 85.5 pixels, rounded to 86, so its top
  // is 182 - 86 = 96. The finish leg of 1710 - 1300 = 410 s is 117 pixels, with its top at 65.
  for (const Row& row : rows) {
    const Lines bars = RunnerLines(plot, dc, row.slot);
    ASSERT_EQ(bars.size(), 4u) << "slot " << row.slot;
    EXPECT_EQ(bars.front(), row.firstBar) << "slot " << row.slot;
    EXPECT_EQ(bars.back(), row.finishBar) << "slot " << row.slot;
  }
}

// A runner keeps the colour and the third of the column that belong to its slot, even when the
// other slots are empty. The ranges, 1710 s and 600 s, then come from this runner.
TEST_F(SplitPlotPaint, SlotTwoAloneIsBlueOnTheRight) {
  const RunnerRecord runner = Runner(1710, {300, 600, 400});
  plot.SetRunners(&course, nullptr, nullptr, &runner);
  PaintLines(false);
  EXPECT_TRUE(RunnerLines(plot, dc, 0).empty());
  ASSERT_EQ(RunnerLines(plot, dc, 2).size(), 4u);
  EXPECT_EQ(RunnerLines(plot, dc, 2).front(), "fill 83 96 102 182 0000FF");
  PaintLines(true);
  EXPECT_EQ(RunnerLines(plot, dc, 2).front(), "line 41 182 103 152 runner2");
}

TEST_F(SplitPlotPaint, ValuesThatDoNotFitCutTheRunnerShort) {
  struct Row {
    const char* label;
    bool cumulativeMode;
    RunnerRecord other;
    Lines expected;
  };
  // The runner in slot 0 fits, while the one in slot 1 varies. Result 0 after 900 s of legs makes
  // a finish leg of -900 s, which has no bar, but the polyline uses the result itself and ends at
  // 182. The sums 300, 1500 and 1900 pass the range 1710 at control 3, so neither that point nor
  // the finish is drawn. A leg of 0 s gives a bar from 182 to 182 and does not end the drawing.
  const RunnerRecord reference = Runner(1710, {300, 600, 400});
  // clang-format off
  const Row rows[] = {
      {"result 0 drops to the bottom line at the finish", true, Runner(0, {300, 300, 300}),
       {"line 41 182 103 152 runner1", "rect 102 151 105 154 runner1", "line 103 152 165 122 runner1",
        "rect 164 121 167 124 runner1", "line 165 122 227 92 runner1", "rect 226 91 229 94 runner1",
        "line 227 92 290 182 runner1"}},
      {"result 0 has no finish bar", false, Runner(0, {300, 300, 300}),
       {"fill 62 96 83 182 00FF00", "fill 124 96 145 182 00FF00", "fill 186 96 207 182 00FF00"}},
      {"a running sum above the range stops the polyline", true, Runner(1700, {300, 1200, 400}),
       {"line 41 182 103 152 runner1", "rect 102 151 105 154 runner1", "line 103 152 165 32 runner1",
        "rect 164 31 167 34 runner1"}},
      {"a zero leg gives an empty bar", false, Runner(1000, {300, 0, 400}),
       {"fill 62 96 83 182 00FF00", "fill 124 182 145 182 00FF00", "fill 186 68 207 182 00FF00",
        "fill 249 96 269 182 00FF00"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    plot.SetRunners(&course, &reference, &row.other, nullptr);
    PaintLines(row.cumulativeMode);
    EXPECT_EQ(RunnerLines(plot, dc, 1), row.expected) << row.label;
    // Cutting slot 1 short must not keep slot 0 from being drawn.
    EXPECT_FALSE(RunnerLines(plot, dc, 0).empty()) << row.label;
  }
}

TEST_F(SplitPlotPaint, DrawRunnerAnswers) {
  const RunnerRecord fits = Runner(1710, {300, 600, 400});
  const RunnerRecord negativeFinish = Runner(1000, {300, 600, 400});
  plot.SetRunners(&course, &fits, nullptr, nullptr);
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  // An empty slot counts as drawn, so a null runner answers true.
  EXPECT_TRUE(plot.DrawRunner(dc, plot.runnerPens[0], plot.runnerColours[0], 0, nullptr));
  EXPECT_TRUE(plot.DrawRunner(dc, plot.runnerPens[0], plot.runnerColours[0], 0, &fits));
  // DrawRunner takes the mode from the plot, where Paint would otherwise have stored it. In leg
  // mode a result of 1000 s after 1300 s of legs leaves -300 s for the finish, which does not fit.
  plot.cumulative = false;
  EXPECT_FALSE(plot.DrawRunner(dc, plot.runnerPens[0], plot.runnerColours[0], 0, &negativeFinish));
}

// clang-format off
TEST_F(SplitPlotPaint, TicksGridLinesAndLabels) {
  // Height 329 gives a span of 300 pixels; 3000 s picks minor 300 and major 600.
  const RunnerRecord runner = Runner(3000, {900, 900, 900});
  // The plot's bottom is 329 - 13 - 5 = 311, and 10 s make a pixel: minor steps are 30 pixels
  // apart and major steps 60.
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  dc.ClearOps();
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 329}));
  ASSERT_TRUE(plot.Paint(dc, true));
  const Lines lines = PlotListing(plot, dc);
  // Short ticks stand at the odd multiples of 300 s, from 311 - 30 = 281 upwards, because the even
  // ones are major steps with a grid line of their own. The step at 3000 s is the range itself and
  // gets neither.
  const Lines ticks = {"line 38 281 42 281 grid", "line 38 221 42 221 grid", "line 38 161 42 161 grid",
                       "line 38 101 42 101 grid", "line 38 41 42 41 grid"};
  EXPECT_EQ(Matching(lines, "line 38 "), ticks);
  // A grid line starts 7 pixels left of the frame, 41 - 7 = 34, which is also where its label
  // ends. The label's top is half the text height above the line: 251 - 6 = 245.
  const Lines grid = {"line 34 251 290 251 grid", "text 34 245 right 10:00", "line 34 191 290 191 grid",
                      "text 34 185 right 20:00", "line 34 131 290 131 grid", "text 34 125 right 30:00",
                      "line 34 71 290 71 grid",   "text 34 65 right 40:00"};
  Lines found;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 tests whether the line begins with the text. The lines
    // keep their painted order, so each label has to follow its grid line.
    if (line.rfind("line 34 ", 0) == 0 || line.find(" right ") != std::string::npos) found.push_back(line);
  }
  // clang-format on
  EXPECT_EQ(found, grid);
}

TEST_F(SplitPlotPaint, MajorStepEqualToTheRangeGivesOnlyMinorTicks) {
  // 2 s: minor 1, major 2 (the range itself).
  const RunnerRecord runner = Runner(2, {1, 1});
  const CCourse one = Course(1);
  plot.SetRunners(&one, &runner, nullptr, nullptr);
  const Lines lines = PaintLines(true);
  // Of the range, 1 s is 85.5 pixels, rounded to 86, which puts the tick at 96. The first major
  // step would already be the range, where nothing is drawn, so there is no grid line and no
  // label.
  EXPECT_EQ(Matching(lines, "line 38 "), Lines{"line 38 96 42 96 grid"});
  EXPECT_EQ(Matching(lines, "line 34 "), Lines{});
  for (const std::string& line : lines) EXPECT_EQ(line.find(" right "), std::string::npos) << line;
}

TEST_F(SplitPlotPaint, ModeSwitchNeedsNoNewLayout) {
  const RunnerRecord runner = Runner(3000, {600, 900, 900});
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  dc.ClearOps();
  // This call is answered from the cache. One layout prepares the scales of both modes, so
  // painting the other mode needs no font metrics.
  ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
  ASSERT_TRUE(plot.Paint(dc, false));
  for (const platform::DrawOp& op : dc.Ops()) EXPECT_NE(op.kind, platform::DrawOpKind::kFontMetrics);
  EXPECT_FALSE(plot.cumulative);
  // The leg range 900 on 171 pixels: minor 60, major 300; labels at 05:00 and 10:00.
  Lines labels;
  for (const std::string& line : PlotListing(plot, dc)) {
    if (line.find(" right ") != std::string::npos) labels.push_back(line.substr(line.rfind(' ') + 1));
  }
  // A step of 60 s is 11.4 pixels and reaches the spacing of 10. The major step at 900 s is the
  // range itself and has no label.
  EXPECT_EQ(labels, (Lines{"05:00", "10:00"}));
  ASSERT_TRUE(plot.Paint(dc, true));
  EXPECT_TRUE(plot.cumulative);
}

TEST_F(SplitPlotPaint, StepsLeftFromAnEarlierRangeNeverFloodThePlot) {
  const RunnerRecord small = Runner(3000, {900, 900, 900});
  plot.SetRunners(&course, &small, nullptr, nullptr);
  PaintLines(true);
  // No ladder step reaches 10 pixels for this range, so the scale keeps minor 300
  // and major 600, which would mean millions of ticks.
  const RunnerRecord huge = Runner(2000000000, {900, 900, 900});
  // At this range even 3600 s, the longest step of the ladder, rounds to 0 of the 171 pixels.
  plot.SetRunners(&course, &huge, nullptr, nullptr);
  const Lines lines = PaintLines(true);
  EXPECT_EQ(plot.cumulativeScale.minorStep, 300);
  EXPECT_EQ(Matching(lines, "line 38 "), Lines{});
  EXPECT_EQ(Matching(lines, "line 34 "), Lines{});
  // Fills, frame, bottom labels and one polyline come to about two dozen lines, so 40 leaves some
  // room but still catches a flood of ticks.
  EXPECT_LT(lines.size(), 40u);
}

}  // namespace

}  // namespace virelka
