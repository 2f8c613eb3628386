// The validation's measurement of a group on a field small enough to work by hand: four
// complete runners of paces 1, 1.2, 1.1 and 1.5 over legs of 100, 200 and 100 s, one of them
// with a clear mistake, one with a slip, and one incomplete runner.
#include "bench/race_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

analysis::RunnerLegs Runner(std::vector<std::optional<double>> legs, bool complete) {
  return {std::move(legs), complete};
}

TEST(RaceMeasure, HandWorkedGroup) {
  const std::vector<analysis::RunnerLegs> group = {
      Runner({100, 200, 100}, true),
      Runner({120, 240, 120}, true),
      // 30 s on leg 3: 27 % of its 110 s and 20 s or more, a clear mistake
      Runner({110, 220, 140}, true),
      // 25 s on leg 2: 8 % of its 300 s, no clear mistake
      Runner({150, 325, 150}, true),
      // no reference, no pace and no counted leg; its two legs still give residuals
      Runner({200, std::nullopt, 200}, false),
  };
  const GroupMeasure measure = MeasureGroup(group, 3);
  // A quarter of 4 complete runners is 1: each reference is the fastest complete time.
  EXPECT_EQ(measure.references, (std::vector<double>{100, 200, 100}));
  std::vector<double> paces = measure.paces;
  std::sort(paces.begin(), paces.end());
  ASSERT_EQ(paces.size(), 4u);
  const double expected[] = {1, 1.1, 1.2, 1.5};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(paces[i], expected[i], 1e-12) << i;
  EXPECT_EQ(measure.legs, 12);
  EXPECT_EQ(measure.clear, 1);
  ASSERT_EQ(measure.residuals.size(), 14u);
  std::vector<double> nonzero;
  for (const double residual : measure.residuals) {
    if (std::fabs(residual) > 1e-12) nonzero.push_back(residual);
  }
  std::sort(nonzero.begin(), nonzero.end());
  ASSERT_EQ(nonzero.size(), 2u);
  EXPECT_NEAR(nonzero[0], std::log(325.0 / 300), 1e-12);
  EXPECT_NEAR(nonzero[1], std::log(140.0 / 110), 1e-12);
  // The complete runners' legs without the clear mistake: eleven, the slip among them.
  ASSERT_EQ(measure.ordinary.size(), 11u);
  EXPECT_NEAR(*std::max_element(measure.ordinary.begin(), measure.ordinary.end()), std::log(325.0 / 300), 1e-12);
}

// A clear mistake needs both the share and the seconds. The last runner's index is 1 (the
// median of nine ratios, six of them 1): 10 s over the 50 s leg is 20 % but too few seconds,
// 40 s over a 300 s leg 13 % and too small a share; only 50 s over 300 s (17 %) is clear.
TEST(RaceMeasure, AClearMistakeNeedsBothShareAndSeconds) {
  const analysis::RunnerLegs even = Runner({50, 300, 300, 300, 300, 300, 300, 300, 300}, true);
  const std::vector<analysis::RunnerLegs> group = {even, even, even,
                                                   Runner({60, 300, 300, 300, 340, 350, 300, 300, 300}, true)};
  const GroupMeasure measure = MeasureGroup(group, 9);
  EXPECT_EQ(measure.clear, 1);
  EXPECT_EQ(measure.legs, 36);
}

// The spread and its tails on residuals worked by hand: |r| sorted is 0.01, 0.02, 0.03, 0.05,
// 0.1, 0.3, median 0.04, spread 1.4826 × 0.04; 0.3 is past 3 spreads (0.178), 0.1 past 1.69.
TEST(RaceMeasure, SpreadAndTails) {
  const std::vector<double> residuals = {0.01, -0.02, 0.03, -0.05, -0.1, 0.3};
  const double spread = RobustSpread(residuals);
  EXPECT_NEAR(spread, analysis::kMadToSpread * 0.04, 1e-12);
  EXPECT_EQ(RobustSpread({}), 0);
  const ResidualTail tail = TailOf(residuals, 0.04);
  EXPECT_NEAR(tail.slow2, 1.0 / 6, 1e-12);
  EXPECT_NEAR(tail.slow3, 1.0 / 6, 1e-12);
  EXPECT_NEAR(tail.fast2, 1.0 / 6, 1e-12);  // -0.1 is past 2 spreads (0.08), not 3 (0.12)
  EXPECT_EQ(tail.fast3, 0);
}

// The fast side: -0.02, -0.05, -0.1 and half of the two zeros (one 0): sizes 0, 0.02, 0.05,
// 0.1, median 0.035; the slow residuals (0.01, 0.3) play no part.
TEST(RaceMeasure, FastSideSpread) {
  const std::vector<double> residuals = {0.01, -0.02, 0, -0.05, -0.1, 0.3, 0};
  EXPECT_EQ(FastSideSizes(residuals, 0.5), (std::vector<double>{0.04, 0.1, 0.2, 0}));
  EXPECT_NEAR(FastSideSpread(residuals), analysis::kMadToSpread * 0.035, 1e-12);
  // A slow mistake of any size leaves it as it is.
  std::vector<double> withMistake = residuals;
  withMistake.push_back(2.0);
  EXPECT_NEAR(FastSideSpread(withMistake), analysis::kMadToSpread * 0.035, 1e-12);
  EXPECT_TRUE(FastSideSizes(residuals, 0).empty());
}

// Quantiles at (i + 0.5) / n between the nearest order statistics: of 1, 2, 3, 4 at 1/8, 3/8,
// 5/8, 7/8 the order statistics themselves; two quantiles of them fall midway, 1.5 and 3.5.
TEST(RaceMeasure, Quantiles) {
  EXPECT_EQ(Quantiles({4, 2, 3, 1}, 4), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Quantiles({4, 2, 3, 1}, 2), (std::vector<double>{1.5, 3.5}));
  EXPECT_EQ(Quantiles({7}, 3), (std::vector<double>{7, 7, 7}));
  EXPECT_TRUE(Quantiles({}, 3).empty());
}

}  // namespace
}  // namespace bench
