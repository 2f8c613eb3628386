#include "window/comparison/runner_losses.h"

#include <gtest/gtest.h>

namespace virelka {
namespace {

TEST(RunnerLosses, CapsFollowTheIntervals) {
  // A certain mistake (the interval's low end past the thresholds) is black, an uncertain
  // one (only the loss itself past them) white, anything else has no cap.
  analysis::RunnerLoss runner;
  runner.legs.resize(4);
  runner.legs[0].known = true;
  runner.legs[1].known = true;
  runner.legs[1].mistake = true;
  runner.legs[2].known = true;
  runner.legs[2].uncertain = true;
  EXPECT_EQ(LegMarksOf(runner),
            (std::vector<LegMark>{LegMark::kNone, LegMark::kMistake, LegMark::kUncertainMistake, LegMark::kNone}));
}

TEST(RunnerLosses, TheWorkedExampleAsVirelkaReadsIt) {
  // Three complete runners and one who gave up after two legs (docs/analysis.md): Волков's
  // leg 3 is a certain mistake, Громов's leg 2 an uncertain one.
  std::vector<RunnerRecord> records(4);
  const int legs[4][3] = {{100, 200, 150}, {120, 240, 180}, {110, 220, 240}, {100, 260, 0}};
  const int results[4] = {500, 600, 625, 550};
  for (int r = 0; r < 4; ++r) {
    for (int leg = 0; leg < 3; ++leg) records[static_cast<std::size_t>(r)].splits[leg] = legs[r][leg];
    records[static_cast<std::size_t>(r)].result = results[r];
  }
  const analysis::LossAnalysis losses = AnalyseRecords(records, 3);
  EXPECT_EQ(LegMarksOf(losses.runners[2])[2], LegMark::kMistake);
  EXPECT_EQ(LegMarksOf(losses.runners[3])[1], LegMark::kUncertainMistake);
  EXPECT_NEAR(losses.runners[2].legs[2].low, 55.56, 0.01);
}

}  // namespace
}  // namespace virelka
