// The behind mode and the mistake caps of the each-leg mode, on the recorded operations.

#include <gtest/gtest.h>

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

// A plot of 300 x 200 with the label font 6 by 13: L 41, T 10, R 290, B 182; with 3 legs
// before the finish the controls stand at x 103, 165 and 227.
class SplitPlotBehind : public ::testing::Test {
 protected:
  Lines PaintLines(ChartMode mode) {
    dc.ClearOps();
    EXPECT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
    EXPECT_TRUE(plot.PaintMode(dc, mode));
    return PlotListing(plot, dc);
  }

  platform::RecordingDC dc;
  SplitPlot plot;
  CCourse course = Course(3);
  // Best legs 250, 500, 350 and the finish leg 400: 1 500 s.
  RunnerRecord ideal = Runner(1500, {250, 500, 350, 400}, "! Ideal");
  // 50, 150 and 200 s behind at the controls, 210 s at the finish.
  RunnerRecord runner = Runner(1710, {300, 600, 400, 410});
};

TEST_F(SplitPlotBehind, TimeBehindTheIdealAtEachControl) {
  plot.SetRunners(&course, &runner, &ideal, nullptr);
  plot.SetIdeal(&ideal);
  EXPECT_EQ(plot.maxBehind, 210);
  PaintLines(ChartMode::kBehind);
  // 210 s over 171 pixels.
  // clang-format off
  const Lines expected = {
      "line 41 182 103 141 runner0", "rect 102 140 105 143 runner0", "line 103 141 165 60 runner0",
      "rect 164 59 167 62 runner0",  "line 165 60 227 19 runner0",   "rect 226 18 229 21 runner0",
      "line 227 19 290 11 runner0",
  };
  // clang-format on
  EXPECT_EQ(RunnerLines(plot, dc, 0), expected);
  // The ideal itself runs along the zero line, the frame's bottom.
  // clang-format off
  const Lines zero = {
      "line 41 182 103 182 runner1", "rect 102 181 105 184 runner1", "line 103 182 165 182 runner1",
      "rect 164 181 167 184 runner1", "line 165 182 227 182 runner1", "rect 226 181 229 184 runner1",
      "line 227 182 290 182 runner1",
  };
  // clang-format on
  EXPECT_EQ(RunnerLines(plot, dc, 1), zero);
}

TEST_F(SplitPlotBehind, OwnScaleAndLabels) {
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  plot.SetIdeal(&ideal);
  const Lines labels = Matching(PaintLines(ChartMode::kBehind), "text ");
  // Labels every minute of the 210 s range; none of the cumulative range of 1 710 s.
  const Lines expected = {"text 100 184 left 1",    "text 162 184 left 2",   "text 224 184 left 3",
                          "text 38 184 left С",     "text 287 184 left Ф",   "text 34 127 right 01:00",
                          "text 34 78 right 02:00", "text 34 29 right 03:00"};
  EXPECT_EQ(labels, expected);
}

struct HitRow {
  const char* name;
  std::int32_t y;
  std::int32_t seconds;
};

TEST_F(SplitPlotBehind, HitTestReadsTheTimeBehind) {
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  plot.SetIdeal(&ideal);
  PaintLines(ChartMode::kBehind);
  const HitRow rows[] = {{"below the top line", 11, 210}, {"above the bottom line", 181, 1}, {"middle", 96, 106}};
  for (const HitRow& row : rows) {
    ChartHit hit{};
    ASSERT_TRUE(plot.HitTest(platform::Point{100, row.y}, hit)) << row.name;
    EXPECT_EQ(hit.flags, CHART_HIT_TIME) << row.name;
    EXPECT_EQ(hit.seconds, row.seconds) << row.name;
  }
  // Back in the cumulative mode the readout follows its own scale again.
  PaintLines(ChartMode::kCumulative);
  ChartHit hit{};
  ASSERT_TRUE(plot.HitTest(platform::Point{100, 11}, hit));
  EXPECT_EQ(hit.seconds, 1710);
}

TEST_F(SplitPlotBehind, MissingLegEndsTheLine) {
  const RunnerRecord retired = Runner(900, {300, 0, 0, 0});
  plot.SetRunners(&course, &retired, nullptr, nullptr);
  plot.SetIdeal(&ideal);
  EXPECT_EQ(plot.maxBehind, 50);
  PaintLines(ChartMode::kBehind);
  const Lines expected = {"line 41 182 103 11 runner0", "rect 102 10 105 13 runner0"};
  EXPECT_EQ(RunnerLines(plot, dc, 0), expected);
}

TEST_F(SplitPlotBehind, TheReferenceAloneGetsAxesAndTheZeroLine) {
  plot.SetRunners(&course, &ideal, nullptr, nullptr);
  plot.SetIdeal(&ideal);
  EXPECT_EQ(plot.maxBehind, 60);
  const Lines lines = PaintLines(ChartMode::kBehind);
  EXPECT_FALSE(Matching(lines, "text 34 ").empty()) << "time labels";
  const Lines zero = {
      "line 41 182 103 182 runner0",  "rect 102 181 105 184 runner0", "line 103 182 165 182 runner0",
      "rect 164 181 167 184 runner0", "line 165 182 227 182 runner0", "rect 226 181 229 184 runner0",
      "line 227 182 290 182 runner0",
  };
  EXPECT_EQ(RunnerLines(plot, dc, 0), zero);
}

// A record of another format whose punch at control 2 is missing: legs 2 and 3 unknown,
// slot 2 holding the time from control 1 to control 3.
RunnerRecord MissingControlTwo() {
  RunnerRecord record = Runner(1710, {300, 0, 1000, 410});
  record.unknownLegs = 0b110;
  record.unknownControls = 0b010;
  return record;
}

TEST_F(SplitPlotBehind, UnknownControlsArePassedOverInEveryMode) {
  const RunnerRecord missing = MissingControlTwo();
  plot.SetRunners(&course, &missing, nullptr, nullptr);
  plot.SetIdeal(&ideal);
  PaintLines(ChartMode::kBehind);
  // 50 s behind at control 1, 200 s at control 3, 210 s at the finish: control 2 passed over.
  const Lines behind = {"line 41 182 103 141 runner0", "rect 102 140 105 143 runner0", "line 103 141 227 19 runner0",
                        "rect 226 18 229 21 runner0", "line 227 19 290 11 runner0"};
  EXPECT_EQ(RunnerLines(plot, dc, 0), behind);

  PaintLines(ChartMode::kCumulative);
  const Lines cumulative = RunnerLines(plot, dc, 0);
  ASSERT_EQ(cumulative.size(), 5u);
  EXPECT_EQ(Matching(cumulative, "rect ").size(), 2u) << "points at controls 1 and 3 only";
  EXPECT_EQ(Matching(cumulative, "line 103 ").size(), 1u) << "one straight segment from control 1 to 3";

  const Lines bars = Matching(PaintLines(ChartMode::kEachLeg), "fill ");
  const RunnerRecord known = Runner(1710, {300, 600, 400, 410});
  plot.SetRunners(&course, &known, nullptr, nullptr);
  const Lines allBars = Matching(PaintLines(ChartMode::kEachLeg), "fill ");
  EXPECT_EQ(allBars.size(), bars.size() + 2) << "no bar for the two unknown legs";
}

struct UnderRow {
  const char* name;
  platform::Point point;
  bool found;
  int slot;
  int control;
  std::int64_t seconds;
};

TEST_F(SplitPlotBehind, TheRunnerNearestTheCursorAtTheNearestControl) {
  plot.SetRunners(&course, &runner, &ideal, nullptr);
  plot.SetIdeal(&ideal);
  PaintLines(ChartMode::kBehind);
  const UnderRow rows[] = {
      {"control 2, near the runner", {160, 70}, true, 0, 2, 150},
      {"control 2, near the zero line", {170, 175}, true, 1, 2, 0},
      {"the finish", {286, 20}, true, 0, 4, 210},
      {"the start: nobody behind", {45, 100}, false, 0, 0, 0},
      {"outside the plot", {5, 100}, false, 0, 0, 0},
  };
  for (const UnderRow& row : rows) {
    BehindPoint found;
    ASSERT_EQ(row.found, plot.BehindUnder(row.point, found)) << row.name;
    if (!row.found) continue;
    EXPECT_EQ(row.slot, found.slot) << row.name;
    EXPECT_EQ(row.control, found.control) << row.name;
    EXPECT_EQ(row.seconds, found.seconds) << row.name;
  }
  PaintLines(ChartMode::kCumulative);
  BehindPoint found;
  EXPECT_FALSE(plot.BehindUnder(platform::Point{160, 70}, found)) << "only in the behind mode";
}

TEST_F(SplitPlotBehind, NoReferenceDrawsNoRunner) {
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  plot.SetIdeal(&ideal);
  // A new load forgets the reference and the marks.
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  EXPECT_EQ(plot.ideal, nullptr);
  EXPECT_EQ(plot.maxBehind, 0);
  PaintLines(ChartMode::kBehind);
  EXPECT_TRUE(RunnerLines(plot, dc, 0).empty());
}

TEST_F(SplitPlotBehind, CumulativeAndEachLegPaintAsBefore) {
  plot.SetRunners(&course, &runner, &ideal, nullptr);
  plot.SetIdeal(&ideal);
  for (const bool cumulativeMode : {true, false}) {
    dc.ClearOps();
    ASSERT_TRUE(plot.Layout(dc, ChartSize{300, 200}));
    ASSERT_TRUE(plot.Paint(dc, cumulativeMode));
    const Lines before = PlotListing(plot, dc);
    EXPECT_EQ(PaintLines(cumulativeMode ? ChartMode::kCumulative : ChartMode::kEachLeg), before) << cumulativeMode;
  }
}

TEST_F(SplitPlotBehind, MistakeCapsOnTheBarsOfTheEachLegMode) {
  plot.SetRunners(&course, &runner, nullptr, nullptr);
  plot.SetLegMarks(0, {LegMark::kNone, LegMark::kMistake, LegMark::kUncertainMistake, LegMark::kNone});
  const Lines lines = PaintLines(ChartMode::kEachLeg);
  // 600 s over 171 pixels with a range of 600: leg 2's bar starts at row 11.
  const Lines caps = {"fill 105 11 124 14 000000", "fill 167 68 186 71 FFFFFF"};
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), caps);
  // The cumulative mode shows no caps.
  EXPECT_TRUE(Matching(PaintLines(ChartMode::kCumulative), "fill 105 11").empty());
}

}  // namespace

}  // namespace virelka
