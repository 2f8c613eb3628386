// The published rules of the validation on a race small enough to work by hand: three
// runners, three legs; the third runner loses 60 s on leg 3, the second runs 1.1 × the first.
#include "bench/loss_rules.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

const RaceTimes kRace = {{100, 200, 100}, {110, 220, 110}, {100, 200, 160}};

struct RuleRow {
  const char* name;
  RuleOutcome (*rule)(const RaceTimes&);
  double loss;  // of the third runner on leg 3
};

TEST(LossRules, HandWorkedRace) {
  const RuleRow rows[] = {
      // fastest 100, index median(1, 1, 1.6) = 1: 160 − 100
      {"A", RuleA, 60},
      // references 100, 200, 110 (medians of all three); the first pass predicts 120.07 s,
      // the second with that in place of 160: index 400.77 / 410, prediction 112.53 s
      {"B", RuleB, 47.47},
      // baselines the best times; without leg 3 the totals are 300 and 300: expected 100
      {"C", RuleC, 60},
      // ideal 123.33 s on leg 3 (mean of all three), median index 1.0333: 160 × 0.7708 / 1.0333
      {"D", RuleD, 40.65},
      // mean ratio without the mistake 1: 160 − 100
      {"E", RuleE, 60},
  };
  for (const RuleRow& row : rows) {
    const RuleOutcome outcome = row.rule(kRace);
    EXPECT_NEAR(outcome.loss[2][2], row.loss, 0.01) << row.name;
    EXPECT_TRUE(outcome.mistake[2][2]) << row.name;
    for (int r = 0; r < 3; ++r) {
      for (int leg = 0; leg < 3; ++leg) {
        if (r == 2 && leg == 2) continue;
        EXPECT_FALSE(outcome.mistake[r][leg]) << row.name << " runner " << r << " leg " << leg;
      }
    }
  }
}

TEST(LossRules, ThresholdsOfEachRule) {
  const auto race = [](double time) {
    return RaceTimes{{100, 100, 100, 100, 100}, {100, 100, time, 100, 100}, {100, 100, 100, 100, 100}};
  };
  // 19 s on a 100 s leg: a mistake for none.
  for (const auto rule : {RuleA, RuleB, RuleC, RuleD, RuleE}) EXPECT_FALSE(rule(race(119)).mistake[1][2]);
  // 21 s: only A's plain 20 s floor; B predicts 103.6 s, C expects 104.2 s, D's ratio is
  // 1.13 and E's 1.21 against 1.2 × 1.042.
  EXPECT_TRUE(RuleA(race(121)).mistake[1][2]);
  for (const auto rule : {RuleB, RuleC, RuleD, RuleE}) EXPECT_FALSE(rule(race(121)).mistake[1][2]);
  // 40 s: every rule.
  for (const auto rule : {RuleA, RuleB, RuleC, RuleD, RuleE}) EXPECT_TRUE(rule(race(140)).mistake[1][2]);
}

TEST(LossRules, BaselineOfCByFieldSize) {
  // Leg 1 of runner r takes 100 + r s, the last runner's 200 s; leg 2 takes 100 s for all.
  // Without the mistake, the last runner's expected leg 1 is the baseline itself.
  const struct {
    int runners;
    double baseline;  // of leg 1
  } rows[] = {
      {4, 100},     // below 5: the best time
      {8, 100.5},   // below 12: the mean of the best two
      {12, 101.5},  // places 2 to 12 / 6 + 1 = 3
      {18, 102},    // places 2 to 4
  };
  for (const auto& row : rows) {
    RaceTimes race;
    for (int r = 0; r + 1 < row.runners; ++r) race.push_back({100.0 + r, 100});
    race.push_back({200, 100});
    const RuleOutcome outcome = RuleC(race);
    EXPECT_TRUE(outcome.mistake.back()[0]) << row.runners;
    EXPECT_NEAR(outcome.loss.back()[0], 200 - row.baseline, 1e-9) << row.runners;
  }
}

}  // namespace
}  // namespace bench
