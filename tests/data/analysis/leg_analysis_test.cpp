/*
 * Runs AnalyseLosses on small hand-made fields, and ReferenceOf, Median and PassesThresholds on
 * tables of their own. The complete runners' times give each leg a reference; a runner's index
 * sets their own times against those references, and reference divided by index is the time
 * expected of them. The loss is the time taken beyond that. A loss that passes the thresholds
 * becomes a mistake, or an uncertain mistake when the lower end of its interval does not pass them
 * too, and only the first kind adds to the total.
 */
#include "data/analysis/leg_analysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace analysis {

namespace {

using analysis::AnalyseLosses;
using analysis::LossAnalysis;
using analysis::RunnerLegs;

constexpr double kNear = 1e-9;
// An empty optional stands for a leg without a time.
const std::optional<double> kUnknown;

// The complete flag is taken from the caller and not worked out from the legs, so a test can also
// build a runner who is flagged complete but lacks a time.
RunnerLegs Complete(std::vector<std::optional<double>> legs) { return {std::move(legs), true}; }
RunnerLegs Incomplete(std::vector<std::optional<double>> legs) { return {std::move(legs), false}; }

// The worked example of docs/analysis.md: three complete runners and one who gave up
// after two legs.
std::vector<RunnerLegs> WorkedExample() {
  return {
      Complete({100, 200, 150, 50}),              // A: the fastest on every leg
      Complete({120, 240, 180, 60}),              // B: 1.2 × the reference everywhere
      Complete({110, 220, 240, 55}),              // C: 1.1 × the reference, but lost time on leg 3
      Incomplete({100, 260, kUnknown, kUnknown})  // E: two legs only
  };
}

// A group's legs are most of an analysis' memory: four doubles, the spread and the flags.
TEST(LegAnalysis, LegLossTakesFortyBytes) { EXPECT_LE(sizeof(LegLoss), 40u); }

// Three complete runners are too few for a quarter, 3 ÷ 4 rounding down to 0, yet one time is
// still taken. Runner E ran legs 1 and 2 but is not complete, so the candidates stay at 3 there as
// well.
TEST(LegAnalysis, WorkedExampleReferencesAreTheFastestTimes) {
  const LossAnalysis result = AnalyseLosses(WorkedExample(), 4);
  ASSERT_EQ(result.references.size(), 4u);
  const double expected[] = {100, 200, 150, 50};
  for (int leg = 0; leg < 4; ++leg) {
    // Stops the test before the next line would dereference an empty optional.
    ASSERT_TRUE(result.references[leg].time.has_value()) << "leg " << leg + 1;
    EXPECT_DOUBLE_EQ(*result.references[leg].time, expected[leg]) << "leg " << leg + 1;
    EXPECT_EQ(result.references[leg].runners, 1) << "leg " << leg + 1;
    EXPECT_EQ(result.references[leg].candidates, 3) << "leg " << leg + 1;
    EXPECT_TRUE(result.references[leg].uncertain) << "leg " << leg + 1;
  }
}

struct ExampleRunnerRow {
  const char* name;
  int runner;
  // Reference over own time on the runner's ordinary legs: B takes 120 s against 100 s, which
  // gives 1 / 1.2, and 200 s divided by that index gives the 240 s expected on leg 2.
  double index;
  std::vector<std::optional<double>> expected;  // nothing where the leg is not known
  // Where the leg is not known, the entries here and in mistake are only fillers, as the loop
  // skips that leg before reading them.
  std::vector<double> loss;
  std::vector<bool> mistake;
  // Sums the certain mistakes only: E loses 60 s on leg 2, but that mistake is uncertain, so the
  // total stays 0.
  double totalLoss;
  int usableLegs;
  bool uncertain;
  // Counted from 0; the default -1 matches no leg, so such a row expects no uncertain leg at all.
  int uncertainLeg = -1;  // the one leg whose loss passes the thresholds but not its interval's lower end
};

// C's index comes from the three even legs, so leg 3 is expected in 150 × 1.1 = 165 s and 240 s
// loses 75. E's two ratios are 1.0 and 200 / 260; the index must end at 1.0, unmoved by the slow
// leg, which gives 260 − 200 = 60 s lost.
TEST(LegAnalysis, WorkedExampleRunners) {
  const std::vector<ExampleRunnerRow> rows = {
      {"A fastest", 0, 1.0, {100, 200, 150, 50}, {0, 0, 0, 0}, {false, false, false, false}, 0, 4, false},
      {"B k times the reference",
       1,
       1 / 1.2,
       {120, 240, 180, 60},
       {0, 0, 0, 0},
       {false, false, false, false},
       0,
       4,
       false},
      {"C one slow leg", 2, 1 / 1.1, {110, 220, 165, 55}, {0, 0, 75, 0}, {false, false, true, false}, 75, 4, false},
      {"E two legs, index taken again",
       3,
       1.0,
       {100, 200, kUnknown, kUnknown},
       {0, 60, 0, 0},
       {false, false, false, false},
       0,
       2,
       true,
       1},
  };
  const LossAnalysis result = AnalyseLosses(WorkedExample(), 4);
  for (const ExampleRunnerRow& row : rows) {
    const analysis::RunnerLoss& runner = result.runners[row.runner];
    ASSERT_TRUE(runner.index.has_value()) << row.name;
    EXPECT_NEAR(*runner.index, row.index, kNear) << row.name;
    EXPECT_NEAR(runner.totalLoss, row.totalLoss, kNear) << row.name;
    EXPECT_EQ(runner.usableLegs, row.usableLegs) << row.name;
    EXPECT_EQ(runner.uncertain, row.uncertain) << row.name;
    for (int leg = 0; leg < 4; ++leg) {
      const analysis::LegLoss& cell = runner.legs[leg];
      EXPECT_EQ(cell.known, row.expected[leg].has_value()) << row.name << " leg " << leg + 1;
      if (!cell.known) continue;
      EXPECT_NEAR(cell.expected, *row.expected[leg], 1e-6) << row.name << " leg " << leg + 1;
      EXPECT_NEAR(cell.loss, row.loss[leg], 1e-6) << row.name << " leg " << leg + 1;
      EXPECT_EQ(cell.mistake, row.mistake[leg]) << row.name << " leg " << leg + 1;
      EXPECT_EQ(cell.uncertain, leg == row.uncertainLeg) << row.name << " leg " << leg + 1;
      EXPECT_LE(cell.low, cell.loss) << row.name << " leg " << leg + 1;
      EXPECT_GE(cell.high, cell.loss) << row.name << " leg " << leg + 1;
    }
  }
}

struct ReferenceRow {
  const char* name;
  std::vector<double> times;
  double reference;
  int runners;
  bool uncertain;
};

// Eight times take 8 ÷ 4 = 2 of them, so (100 + 104) / 2 = 102; twelve take three, (90 + 100 +
// 110) / 3 = 100. In the last row four runners tie at 100, but the count stays at 2: ties do not
// enlarge the quarter. A reference resting on one or two runners is uncertain, one resting on
// three is not.
TEST(LegAnalysis, ReferenceIsTheMeanOfTheFastestQuarter) {
  const std::vector<ReferenceRow> rows = {
      {"one runner", {130}, 130, 1, true},
      {"three runners take the fastest", {130, 110, 120}, 110, 1, true},
      {"eight runners take two", {200, 100, 104, 300, 150, 160, 170, 180}, 102, 2, true},
      {"twelve runners take three", {90, 100, 110, 200, 200, 200, 200, 200, 200, 200, 200, 200}, 100, 3, false},
      {"ties at the cut", {100, 100, 100, 100, 120, 120, 120, 120}, 100, 2, true},
  };
  for (const ReferenceRow& row : rows) {
    const analysis::LegReference reference = analysis::ReferenceOf(row.times);
    ASSERT_TRUE(reference.time.has_value()) << row.name;
    EXPECT_DOUBLE_EQ(*reference.time, row.reference) << row.name;
    EXPECT_EQ(reference.runners, row.runners) << row.name;
    EXPECT_EQ(reference.candidates, static_cast<int>(row.times.size())) << row.name;
    EXPECT_EQ(reference.uncertain, row.uncertain) << row.name;
  }
}

// Of the 16 runners the fastest quarter is 4, and 13 run the base times (k = 1.0 is one of them),
// so the slower ones leave the references at 60, 120, 90, 30 and 45.
TEST(LegAnalysis, AllLegsKTimesTheReferenceLoseNothing) {
  std::vector<RunnerLegs> runners;
  for (int i = 0; i < 12; ++i) runners.push_back(Complete({60, 120, 90, 30, 45}));
  for (const double k : {1.0, 1.07, 1.5, 2.25}) runners.push_back(Complete({60 * k, 120 * k, 90 * k, 30 * k, 45 * k}));
  const LossAnalysis result = AnalyseLosses(runners, 5);
  for (std::size_t r = 12; r < runners.size(); ++r) {
    EXPECT_EQ(result.runners[r].mistakes, 0) << "runner " << r;
    EXPECT_NEAR(result.runners[r].totalLoss, 0, kNear) << "runner " << r;
    for (const analysis::LegLoss& cell : result.runners[r].legs) EXPECT_NEAR(cell.loss, 0, 1e-9) << "runner " << r;
    for (const analysis::LegLoss& cell : result.runners[r].legs) {
      EXPECT_FALSE(cell.mistake || cell.uncertain) << "runner " << r;
      // The loss is about 0 here, and the interval's lower end must stop at 0 instead of going
      // negative.
      EXPECT_DOUBLE_EQ(cell.low, 0) << "runner " << r;
      // Narrow: the field runs without spread, so only the prior's few legs widen it.
      EXPECT_LT(cell.high, 0.06 * cell.expected) << "runner " << r;
    }
  }
}

// With 13 runners the quarter is 3, all from the twelve equal ones, so leg 3 has reference 90. The
// slow runner is expected in 90 × 1.1 = 99 s and takes 160, which loses 61.
TEST(LegAnalysis, OneSlowLegIsTheOnlyMistake) {
  std::vector<RunnerLegs> runners(12, Complete({60, 120, 90, 30, 45}));
  runners.push_back(Complete({66, 132, 160, 33, 49.5}));  // 1.1 × everywhere, 61 s lost on leg 3
  const LossAnalysis result = AnalyseLosses(runners, 5);
  const analysis::RunnerLoss& slow = result.runners.back();
  EXPECT_NEAR(*slow.index, 1 / 1.1, kNear);
  EXPECT_EQ(slow.mistakes, 1);
  EXPECT_TRUE(slow.legs[2].mistake);
  EXPECT_NEAR(slow.legs[2].loss, 61, 1e-6);
  EXPECT_NEAR(slow.totalLoss, 61, 1e-6);
  EXPECT_FALSE(slow.uncertain);
  EXPECT_FALSE(slow.legs[2].uncertain);
  EXPECT_LE(slow.legs[2].low, 61);
  EXPECT_GE(slow.legs[2].high, 61);
  // Ten per cent of 99 s is under 10 s, so 15 s is the limit that the lower end has to reach for a
  // certain mistake.
  EXPECT_GE(slow.legs[2].low, 15);
  // Nobody else has a mistake, certain or not.
  for (std::size_t r = 0; r + 1 < runners.size(); ++r) {
    EXPECT_EQ(result.runners[r].mistakes + result.runners[r].uncertainMistakes, 0) << "runner " << r;
  }
}

struct ThresholdRow {
  const char* name;
  double loss;
  double expected;
  bool passes;
};

// Both limits must be met, and both include their exact value. They cross at 150 s, where 10 per
// cent is 15 s. A loss of 14 s on 100 s is enough in per cent but short in seconds; 29 s on 300 s
// is the reverse, one second under the 30 needed.
TEST(LegAnalysis, MistakeNeedsTenPerCentAndFifteenSeconds) {
  // On a 100 s leg the 15 s rule decides; on a 200 s leg the 10 % rule does.
  const std::vector<ThresholdRow> rows = {
      {"100 s leg, 9 s", 9, 100, false},          {"100 s leg, exactly 10 per cent but under 15 s", 10, 100, false},
      {"100 s leg, 14 s", 14, 100, false},        {"100 s leg, exactly 15 s", 15, 100, true},
      {"200 s leg, 219 s: 19 s", 19, 200, false}, {"200 s leg, 220 s: exactly 10 per cent", 20, 200, true},
      {"200 s leg, 230 s", 30, 200, true},        {"300 s leg, 29 s", 29, 300, false},
  };
  for (const ThresholdRow& row : rows)
    EXPECT_EQ(analysis::PassesThresholds(row.loss, row.expected), row.passes) << row.name;
}

TEST(LegAnalysis, TenPerCentOfALongLegDecidesInTheAnalysis) {
  // A 200 s leg run in 220 s passes the thresholds, in 219 s it does not; the interval of a
  // loss this close to them keeps it an uncertain mistake, not a certain one.
  for (const auto& [time, passes] : {std::pair{220.0, true}, std::pair{219.0, false}}) {
    std::vector<RunnerLegs> runners(12, Complete({200, 200, 200, 200, 200}));
    // Four of the five legs equal the reference, so the index stays at 1 and the whole excess on
    // leg 3 counts as loss.
    runners.push_back(Complete({200, 200, time, 200, 200}));
    const analysis::LossAnalysis analysed = AnalyseLosses(runners, 5);
    const analysis::LegLoss& cell = analysed.runners.back().legs[2];
    EXPECT_NEAR(cell.loss, time - 200, 1e-9) << time;
    // Either flag shows that the thresholds were passed; the next check rules out the certain
    // kind.
    EXPECT_EQ(cell.mistake || cell.uncertain, passes) << time;
    EXPECT_FALSE(cell.mistake) << time;
  }
}

// Two runners with equal times must get equal numbers whatever their place in the list, which
// would fail if a result depended on input order.
TEST(LegAnalysis, TiedRunnersGetTheSameOutcome) {
  const std::vector<RunnerLegs> runners = {Complete({100, 200, 150}), Complete({110, 220, 200}),
                                           Complete({110, 220, 200})};
  const LossAnalysis result = AnalyseLosses(runners, 3);
  EXPECT_DOUBLE_EQ(*result.runners[1].index, *result.runners[2].index);
  EXPECT_DOUBLE_EQ(result.runners[1].totalLoss, result.runners[2].totalLoss);
  EXPECT_NEAR(result.runners[1].legs[2].loss, 35, 1e-6);  // 200 − 165 on leg 3
  EXPECT_EQ(result.runners[1].legs[2].mistake, result.runners[2].legs[2].mistake);
  EXPECT_DOUBLE_EQ(result.runners[1].legs[2].low, result.runners[2].legs[2].low);
}

// The only runner's own times are the references, so each ratio is 1. The references are still
// marked uncertain, as they rest on one runner.
TEST(LegAnalysis, OneRunnerIsTheReferenceAndLosesNothing) {
  const LossAnalysis result = AnalyseLosses({Complete({70, 80, 90})}, 3);
  EXPECT_DOUBLE_EQ(*result.runners[0].index, 1.0);
  EXPECT_EQ(result.runners[0].mistakes, 0);
  for (const analysis::LegReference& reference : result.references) {
    EXPECT_EQ(reference.runners, 1);
    EXPECT_TRUE(reference.uncertain);
  }
}

TEST(LegAnalysis, MissingLegsAreLeftOutAgainstTheSameReferences) {
  std::vector<RunnerLegs> runners(12, Complete({60, 120, 90, 30}));
  // Three usable legs are enough for a result that is not uncertain, whereas the two of runner E
  // in the worked example are not.
  runners.push_back(Incomplete({66, kUnknown, 99, 33}));       // three legs at 1.1 ×
  runners.push_back(Incomplete({kUnknown, kUnknown, 0, 40}));  // one usable leg; 0 is not a time
  // Adds no candidate on leg 1, where the count must stay at 12 despite the flag.
  runners.push_back(Complete({kUnknown, 120, 90, 30}));        // says complete but lacks leg 1
  const LossAnalysis result = AnalyseLosses(runners, 4);
  EXPECT_EQ(result.references[0].candidates, 12);
  EXPECT_DOUBLE_EQ(*result.references[0].time, 60);

  const analysis::RunnerLoss& three = result.runners[12];
  EXPECT_EQ(three.usableLegs, 3);
  EXPECT_FALSE(three.uncertain);
  EXPECT_FALSE(three.legs[1].known);
  EXPECT_NEAR(*three.index, 1 / 1.1, kNear);
  EXPECT_EQ(three.mistakes, 0);

  const analysis::RunnerLoss& one = result.runners[13];
  EXPECT_EQ(one.usableLegs, 1);
  EXPECT_TRUE(one.uncertain);
  // Fewer usable legs say less about the runner's own pace, so the spread must be wider with one
  // leg than with three.
  EXPECT_GT(one.legs[3].spread, three.legs[3].spread);
  EXPECT_FALSE(one.legs[2].known);
}

// The values come unsorted on purpose: 10, 1, 2, 9, 100, 5 has 5 and 9 in the middle once sorted,
// so the median is 7. An empty list gives no value, not 0.
TEST(LegAnalysis, MedianOfAnEvenCountIsTheMeanOfTheTwoMiddleValues) {
  const struct {
    std::vector<double> values;
    std::optional<double> median;
  } rows[] = {
      {{}, std::nullopt},         {{7}, 7},          {{3, 1}, 2},    {{4, 1, 3, 2}, 2.5},
      {{10, 1, 2, 9, 100, 5}, 7}, {{5, 5, 1, 9}, 5}, {{3, 1, 2}, 2},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(analysis::Median(row.values), row.median) << row.values.size() << " values";
  }
}

TEST(LegAnalysis, FastestQuarterIsRoundedDown) {
  // 5 times take the fastest one (5 ÷ 4 rounded down), 7 times one, 8 times two.
  const struct {
    std::vector<double> times;
    double reference;
    int runners;
  } rows[] = {
      {{100, 110, 120, 130, 140}, 100, 1},
      {{160, 100, 110, 120, 130, 140, 150}, 100, 1},
      {{160, 100, 110, 120, 130, 140, 150, 170}, 105, 2},
  };
  for (const auto& row : rows) {
    const analysis::LegReference reference = analysis::ReferenceOf(row.times);
    // A missing reference turns into -1, which matches no row, so the check fails without
    // dereferencing an empty optional.
    EXPECT_DOUBLE_EQ(reference.time.value_or(-1), row.reference) << row.times.size() << " times";
    EXPECT_EQ(reference.runners, row.runners) << row.times.size() << " times";
  }
}

// Six runners take one time, so if the 0 or the -30 were let in it would become the reference for
// leg 1. Both must be left out of the candidates and marked as not known for their own runner.
TEST(LegAnalysis, ZeroAndBackwardsLegsAreKeptOutOfTheReferences) {
  std::vector<RunnerLegs> runners(4, Complete({100, 100, 100}));
  runners.push_back(Complete({0, 100, 100}));
  runners.push_back(Complete({-30, 100, 100}));
  const LossAnalysis result = AnalyseLosses(runners, 3);
  EXPECT_EQ(result.references[0].candidates, 4);
  EXPECT_DOUBLE_EQ(result.references[0].time.value_or(-1), 100);
  EXPECT_FALSE(result.runners[4].legs[0].known);
  EXPECT_FALSE(result.runners[5].legs[0].known);
}

TEST(LegAnalysis, NothingToGoOn) {
  // The references are sized by the leg count passed in, so there are three even without runners,
  // each without a time.
  const LossAnalysis none = AnalyseLosses({}, 3);
  EXPECT_EQ(none.references.size(), 3u);
  EXPECT_FALSE(none.references[0].time.has_value());

  // Only incomplete runners: no reference, so no index and no loss.
  const LossAnalysis incomplete = AnalyseLosses({Incomplete({100, 200})}, 3);
  EXPECT_FALSE(incomplete.runners[0].index.has_value());
  // The runner has two times, but a leg is usable only if it also has a reference to be set
  // against.
  EXPECT_EQ(incomplete.runners[0].usableLegs, 0);
  EXPECT_FALSE(incomplete.runners[0].legs[0].known);

  // The leg count decides here too: with 0 legs the runner's one time is ignored and both lists
  // come back empty.
  const LossAnalysis noLegs = AnalyseLosses({Complete({100})}, 0);
  EXPECT_TRUE(noLegs.references.empty());
  EXPECT_TRUE(noLegs.runners[0].legs.empty());
}

}  // namespace

}  // namespace analysis
