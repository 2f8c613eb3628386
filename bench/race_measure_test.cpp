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

}  // namespace
}  // namespace bench
