/*
 * Checks how leg losses are pooled into hot spots and how an interval is put around a mistake
 * rate. Legs enter one tally through Add under their two controls, and Spots then gives one entry
 * per pair, the higher rate first. RateInterval is checked apart from the tally, against a table
 * of bounds.
 */
#include "data/analysis/hot_spots.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

// Sets known, since the tally leaves out a leg without it.
LegLoss Leg(double loss, bool mistake) {
  LegLoss leg;
  leg.known = true;
  leg.loss = loss;
  leg.mistake = mistake;
  return leg;
}

TEST(HotSpots, PooledByLegAndOrderedByMistakeRate) {
  HotSpotTally tally;
  // 31 → 32 on two courses: 4 runners, 2 mistakes; S → 31: 3 runners, none; 32 → F: 1 of 2.
  tally.Add("", "31", "32", Leg(60, true));
  tally.Add("", "31", "32", Leg(0, false));
  tally.Add("", "31", "32", Leg(10, false));
  tally.Add("", "31", "32", Leg(90, true));
  // Losses 0, 1 and 2 s, hence the median of 1 expected for this pair.
  for (int i = 0; i < 3; ++i) tally.Add("", "S", "31", Leg(i, false));
  tally.Add("", "32", "F", Leg(40, true));
  tally.Add("", "32", "F", Leg(2, false));
  tally.Add("", "32", "F", LegLoss{});  // not known: not counted
  const std::vector<HotSpot> spots = tally.Spots();
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[0].from, "31");  // 0.5 with 4 runners before 0.5 with 2
  EXPECT_EQ(spots[0].runners, 4);
  EXPECT_EQ(spots[0].mistakes, 2);
  EXPECT_DOUBLE_EQ(spots[0].medianLoss, 35);  // 0, 10, 60, 90
  EXPECT_EQ(spots[1].to, "F");
  EXPECT_EQ(spots[1].runners, 2);
  EXPECT_EQ(spots[2].from, "S");
  EXPECT_DOUBLE_EQ(spots[2].rate, 0);
  EXPECT_DOUBLE_EQ(spots[2].medianLoss, 1);
}

TEST(HotSpots, RateIntervalIsTheWilsonScore) {
  const struct {
    int mistakes, runners;
    double low, high;
  } rows[] = {
      {0, 10, 0.0, 0.213},  // z = 1.645: (0 + z²/20) / (1 + z²/10) ± …
      {5, 10, 0.2693, 0.7307},
      {10, 10, 0.787, 1.0},
      {30, 300, 0.0750, 0.1322},
  };
  for (const auto& row : rows) {
    const auto [low, high] = RateInterval(row.mistakes, row.runners);
    EXPECT_NEAR(low, row.low, 0.001) << row.mistakes << "/" << row.runners;
    EXPECT_NEAR(high, row.high, 0.001) << row.mistakes << "/" << row.runners;
  }
  // No runners means no rate to divide out, so the interval is the whole range 0 to 1.
  EXPECT_EQ(RateInterval(0, 0), (std::pair<double, double>{0, 1}));
}

}  // namespace
}  // namespace analysis
