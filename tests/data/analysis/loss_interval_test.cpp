// The intervals of the losses on hand-made fields whose spread is known.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "bench/splitmix_random.h"
#include "data/analysis/leg_analysis.h"
#include "data/analysis/timing_checks.h"

namespace analysis {
namespace {

// A field of runners of paces 1 … 1.6 over legs of the given lengths, every leg spread by a
// factor exp(±spread) from a fixed sequence: the same numbers at every run.
std::vector<RunnerLegs> Field(int runners, const std::vector<double>& lengths, double spread, std::uint64_t seed) {
  bench::Random random(seed);
  std::vector<RunnerLegs> field;
  for (int r = 0; r < runners; ++r) {
    RunnerLegs legs;
    legs.complete = true;
    const double pace = 1 + 0.6 * r / std::max(1, runners - 1);
    for (const double length : lengths) {
      const double u = random.Unit() * 2 - 1;
      legs.legs.push_back(length * pace * std::exp(spread * u));
    }
    field.push_back(std::move(legs));
  }
  return field;
}

const std::vector<double> kLengths = {120, 200, 90, 300, 150, 240, 60, 180, 210, 100};

TEST(LossInterval, AllLegsAtKTimesTheReferenceLoseNothingWithANarrowInterval) {
  std::vector<RunnerLegs> runners = Field(30, kLengths, 0.0, 1);
  RunnerLegs even{{}, true};
  for (const double length : kLengths) even.legs.push_back(1.37 * length);
  runners.push_back(even);
  const LossAnalysis result = AnalyseLosses(runners, static_cast<int>(kLengths.size()));
  const RunnerLoss& runner = result.runners.back();
  EXPECT_EQ(runner.mistakes + runner.uncertainMistakes, 0);
  EXPECT_NEAR(runner.totalLoss, 0, 1e-9);
  for (const LegLoss& cell : runner.legs) {
    EXPECT_NEAR(cell.loss, 0, 1e-9);
    EXPECT_DOUBLE_EQ(cell.low, 0);
    EXPECT_LT(cell.high, 0.05 * cell.expected);
  }
}

TEST(LossInterval, AFieldOfThreeRunnersGivesWideIntervals) {
  // The same spread of legs: in a field of 3 the reference is one runner's time and the
  // intervals are much wider than in a field of 40.
  const double spread = 0.06;
  const LossAnalysis small = AnalyseLosses(Field(3, kLengths, spread, 7), static_cast<int>(kLengths.size()));
  const LossAnalysis large = AnalyseLosses(Field(40, kLengths, spread, 7), static_cast<int>(kLengths.size()));
  const LegLoss& few = small.runners[1].legs[3];
  const LegLoss& many = large.runners[20].legs[3];
  ASSERT_TRUE(few.known && many.known);
  EXPECT_GT(few.spread, 1.3 * many.spread);
  EXPECT_GT(few.high - few.low, 1.2 * (many.high - many.low) * few.expected / many.expected);
}

TEST(LossInterval, OneSlowLegIsTheOnlyMistake) {
  std::vector<RunnerLegs> runners = Field(25, kLengths, 0.03, 11);
  const std::size_t who = 12;
  const double clean = *runners[who].legs[3];
  runners[who].legs[3] = clean + 90;
  const LossAnalysis result = AnalyseLosses(runners, static_cast<int>(kLengths.size()));
  for (std::size_t r = 0; r < runners.size(); ++r) {
    for (std::size_t leg = 0; leg < kLengths.size(); ++leg) {
      const LegLoss& cell = result.runners[r].legs[leg];
      const bool slow = r == who && leg == 3;
      EXPECT_EQ(cell.mistake, slow) << "runner " << r << " leg " << leg;
      EXPECT_FALSE(cell.uncertain) << "runner " << r << " leg " << leg;
      if (slow) {
        EXPECT_LE(cell.low, 90);
        EXPECT_GE(cell.high, 90);
        EXPECT_NEAR(cell.loss, 90, 25);
      }
    }
  }
  EXPECT_EQ(result.runners[who].mistakes, 1);
}

TEST(LossInterval, ALossNearTheThresholdsIsUncertain) {
  // 22 s on a leg of 187.5 s (150 s at the runner's pace of 1.25) passes both thresholds,
  // but the ordinary spread of the field is larger than its margin: an uncertain mistake,
  // not counted in the total.
  std::vector<RunnerLegs> runners = Field(25, kLengths, 0.04, 5);
  runners[10].legs[4] = 150 * 1.25 + 22;
  const LossAnalysis result = AnalyseLosses(runners, static_cast<int>(kLengths.size()));
  const LegLoss& cell = result.runners[10].legs[4];
  ASSERT_TRUE(PassesThresholds(cell.loss, cell.expected));
  EXPECT_FALSE(cell.mistake);
  EXPECT_TRUE(cell.uncertain);
  EXPECT_EQ(result.runners[10].uncertainMistakes, 1);
  EXPECT_EQ(result.runners[10].totalLoss, 0);
}

TEST(LossInterval, TheSameInputGivesTheSameIntervals) {
  const std::vector<RunnerLegs> runners = Field(50, kLengths, 0.05, 3);
  const LossAnalysis a = AnalyseLosses(runners, 10);
  const LossAnalysis b = AnalyseLosses(runners, 10);
  EXPECT_EQ(a.model.fieldSpread, b.model.fieldSpread);
  EXPECT_EQ(a.runners[7].legs[2].low, b.runners[7].legs[2].low);
  EXPECT_EQ(a.runners[7].legs[2].high, b.runners[7].legs[2].high);
  // The field's spread comes back from the legs: a uniform spread of ±0.05 has a median
  // |deviation| of 0.025, about 0.037 for the normal scale.
  EXPECT_NEAR(a.model.measuredSpread, 0.037, 0.012);
}

TEST(LossInterval, OddFieldsGiveOrderedFiniteIntervals) {
  // Times from a second to days, missing legs, incomplete runners, tiny and large fields:
  // every known leg has 0 ≤ low ≤ loss ≤ high, all finite, and the clock check stays quiet
  // or names a control of the course.
  bench::Random random(99);
  for (int round = 0; round < 200; ++round) {
    const int runners = 1 + random.Below(40);
    const int legs = 1 + random.Below(12);
    std::vector<RunnerLegs> field;
    for (int r = 0; r < runners; ++r) {
      RunnerLegs runner;
      runner.complete = random.Chance(0.8);
      for (int leg = 0; leg < legs; ++leg) {
        if (random.Chance(0.1)) {
          runner.legs.emplace_back();
        } else {
          runner.legs.emplace_back(std::exp(random.Uniform(0, 12)));
        }
      }
      field.push_back(std::move(runner));
    }
    const LossAnalysis result = AnalyseLosses(field, legs);
    for (const RunnerLoss& runner : result.runners) {
      for (const LegLoss& cell : runner.legs) {
        if (!cell.known) continue;
        ASSERT_TRUE(std::isfinite(cell.low) && std::isfinite(cell.high)) << round;
        EXPECT_LE(0, cell.low) << round;
        EXPECT_LE(cell.low, cell.loss + 1e-9) << round;
        EXPECT_LE(cell.loss, cell.high + 1e-9) << round;
        EXPECT_FALSE(cell.mistake && cell.uncertain) << round;
      }
    }
    for (const ClockOffset& offset : FindClockOffsets(field, result)) {
      EXPECT_GE(offset.control, 0);
      EXPECT_LT(offset.control + 1, legs);
    }
  }
}

// The harness's alternatives: fitting each leg's time on every complete runner leaves an
// exactly proportional field as it is, but the references then rest on all of its runners,
// so the intervals narrow; the default options are today's estimate.
TEST(LossInterval, FittedLegTimesRestOnEveryCompleteRunner) {
  std::vector<RunnerLegs> runners = Field(8, kLengths, 0.0, 1);
  runners[3].legs[4] = *runners[3].legs[4] + 60;  // one mistake
  const int legs = static_cast<int>(kLengths.size());
  const LossAnalysis today = AnalyseLosses(runners, legs);
  const LossAnalysis fitted = AnalyseLosses(runners, legs, LossOptions{2, kRunnerPriorLegs});
  const LossAnalysis wider = AnalyseLosses(runners, legs, LossOptions{0, 1e9});
  for (int leg = 0; leg < legs; ++leg) {
    const auto l = static_cast<std::size_t>(leg);
    EXPECT_NEAR(*fitted.references[l].time, *today.references[l].time, 1e-9) << leg;
    for (std::size_t r = 0; r < runners.size(); ++r) {
      EXPECT_NEAR(fitted.runners[r].legs[l].loss, today.runners[r].legs[l].loss, 1e-9);
      // 8 runners: the fastest quarter is 2 of them, the fit 8 (7 on the mistake's leg).
      EXPECT_LT(fitted.runners[r].legs[l].spread, today.runners[r].legs[l].spread) << r << " " << leg;
    }
  }
  EXPECT_EQ(fitted.runners[3].mistakes, 1);
  EXPECT_TRUE(fitted.runners[3].legs[4].mistake);
  // The field's spread alone: a runner whose own legs are exact (own spread 0) no longer gets
  // the narrower interval its own spread gives.
  EXPECT_GT(wider.runners[0].legs[0].spread, today.runners[0].legs[0].spread);
}

// The harness's fast-side spread: a field whose legs are all slower than expected by a
// quarter on a third of them (mistakes, every residual at or above 0 there) measures a wider
// spread on every residual than on the fast side, which those mistakes cannot reach.
TEST(LossInterval, TheFastSideSpreadIsBlindToMistakes) {
  std::vector<RunnerLegs> runners = Field(20, kLengths, 0.05, 3);
  const int legs = static_cast<int>(kLengths.size());
  const LossAnalysis clean = AnalyseLosses(runners, legs, LossOptions{0, kRunnerPriorLegs, true, false});
  for (std::size_t r = 0; r < runners.size(); ++r) {
    for (std::size_t leg = r % 3; leg < kLengths.size(); leg += 3) runners[r].legs[leg] = *runners[r].legs[leg] * 1.25;
  }
  const LossAnalysis all = AnalyseLosses(runners, legs);
  const LossAnalysis fast = AnalyseLosses(runners, legs, LossOptions{0, kRunnerPriorLegs, true, false});
  EXPECT_GT(all.model.measuredSpread, 1.3 * fast.model.measuredSpread);
  // The fast side barely moves: the mistakes shift each runner's index a little, no more.
  EXPECT_NEAR(fast.model.measuredSpread, clean.model.measuredSpread, 0.3 * clean.model.measuredSpread);
  // Each runner's own spread on the fast side too (runner 0's mistakes widen its own spread
  // on every residual) narrows its intervals further.
  const LossAnalysis both = AnalyseLosses(runners, legs, LossOptions{0, kRunnerPriorLegs, true, true});
  EXPECT_LT(both.runners[0].legs[1].spread, fast.runners[0].legs[1].spread);
}

}  // namespace
}  // namespace analysis
