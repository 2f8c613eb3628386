/*
 * Checks the estimate of the time that runners lose on each leg. AnalyseLosses first forms a
 * reference time for each leg from the complete runners, using ReferenceOf's mean of the fastest
 * quarter. It then gives each runner an index, the ratio of reference to own time on the legs
 * without a mistake, and divides the reference by it to get the expected time. The loss is what a
 * leg took beyond that, and a large enough loss marks a mistake. Results keep the order of the
 * runners passed in, so the tests find a runner by position.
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
// Stands for a leg without a time.
const std::optional<double> kUnknown;

// The flag is the caller's claim that the runner finished; it is set even if a time in the list is
// missing.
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

TEST(LegAnalysis, WorkedExampleReferencesAreTheFastestTimes) {
  const LossAnalysis result = AnalyseLosses(WorkedExample(), 4);
  ASSERT_EQ(result.references.size(), 4u);
  const double expected[] = {100, 200, 150, 50};
  for (int leg = 0; leg < 4; ++leg) {
    ASSERT_TRUE(result.references[leg].time.has_value()) << "leg " << leg + 1;
    EXPECT_DOUBLE_EQ(*result.references[leg].time, expected[leg]) << "leg " << leg + 1;
    EXPECT_EQ(result.references[leg].runners, 1) << "leg " << leg + 1;
    // Four runners have a time on leg 1, yet only three are candidates: the one who gave up takes
    // no part in the references, although 100 s equals the fastest time.
    EXPECT_EQ(result.references[leg].candidates, 3) << "leg " << leg + 1;
    EXPECT_TRUE(result.references[leg].uncertain) << "leg " << leg + 1;
  }
}

// One runner of the worked example, found by its position there. Where expected holds nothing, the
// loss and mistake entries are placeholders and are not compared.
struct ExampleRunnerRow {
  const char* name;
  int runner;
  double index;
  std::vector<std::optional<double>> expected;  // nothing where the leg is not known
  std::vector<double> loss;
  std::vector<bool> mistake;
  double totalLoss;
  int usableLegs;
  bool uncertain;
};

TEST(LegAnalysis, WorkedExampleRunners) {
  // For C the index stays 1 / 1.1 in spite of the slow leg, so leg 3 is expected to take 150 * 1.1
  // = 165 s and 240 - 165 = 75 s are lost. For E the index rests on leg 1 alone once leg 2 counts
  // as a mistake: 200 s are expected and 60 s are lost. Two usable legs make E's result uncertain.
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
       {false, true, false, false},
       60,
       2,
       true},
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
      // A leg without a time has no expected time or loss worth comparing.
      if (!cell.known) continue;
      EXPECT_NEAR(cell.expected, *row.expected[leg], 1e-6) << row.name << " leg " << leg + 1;
      EXPECT_NEAR(cell.loss, row.loss[leg], 1e-6) << row.name << " leg " << leg + 1;
      EXPECT_EQ(cell.mistake, row.mistake[leg]) << row.name << " leg " << leg + 1;
      // Every reference of the example rests on one runner.
      EXPECT_TRUE(cell.uncertain) << row.name << " leg " << leg + 1;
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

TEST(LegAnalysis, ReferenceIsTheMeanOfTheFastestQuarter) {
  // A quarter of eight runners is two, (100 + 104) / 2 = 102, and of twelve it is three, (90 + 100
  // + 110) / 3 = 100. At least one runner is used. Fewer than three make the reference uncertain,
  // and a tie at the cut does not widen the group: two of the four equal times are taken.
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

TEST(LegAnalysis, AllLegsKTimesTheReferenceLoseNothing) {
  std::vector<RunnerLegs> runners;
  // Twelve equal runners hold the references at these times, so the four added below cannot shift
  // them. They also supply enough runners for a reference that is not uncertain.
  for (int i = 0; i < 12; ++i) runners.push_back(Complete({60, 120, 90, 30, 45}));
  for (const double k : {1.0, 1.07, 1.5, 2.25}) runners.push_back(Complete({60 * k, 120 * k, 90 * k, 30 * k, 45 * k}));
  const LossAnalysis result = AnalyseLosses(runners, 5);
  // Being evenly slower is not a loss: with k = 1.5 the index is 1 / 1.5, and the expected times
  // equal the runner's own.
  for (std::size_t r = 12; r < runners.size(); ++r) {
    EXPECT_EQ(result.runners[r].mistakes, 0) << "runner " << r;
    EXPECT_NEAR(result.runners[r].totalLoss, 0, kNear) << "runner " << r;
    for (const analysis::LegLoss& cell : result.runners[r].legs) EXPECT_NEAR(cell.loss, 0, 1e-9) << "runner " << r;
    EXPECT_FALSE(result.runners[r].legs[0].uncertain) << "runner " << r;
  }
}

TEST(LegAnalysis, OneSlowLegIsTheOnlyMistake) {
  std::vector<RunnerLegs> runners(12, Complete({60, 120, 90, 30, 45}));
  // Leg 3 is expected to take 90 * 1.1 = 99 s, and 160 - 99 = 61. The other four legs agree on the
  // index, so the slow one does not disturb it.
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
}

struct ThresholdRow {
  const char* name;
  double legTime;  // on a leg whose expected time is 100 s (reference 100, index 1)
  bool mistake;
};

TEST(LegAnalysis, MistakeNeedsTenPerCentAndFifteenSeconds) {
  // Both limits have to be reached, and exactly 15 s is enough. With 100 s expected the 15 s are
  // the stricter limit; ten per cent asks for more only when over 150 s are expected.
  const std::vector<ThresholdRow> rows = {
      {"9 per cent", 109, false}, {"exactly 10 per cent but under 15 s", 110, false},
      {"14 s", 114, false},       {"exactly 15 s", 115, true},
      {"well over", 200, true},
  };
  for (const ThresholdRow& row : rows) {
    std::vector<RunnerLegs> runners(12, Complete({100, 100, 100, 100, 100}));
    // The four legs at the reference keep the index at 1, whatever the varied leg takes.
    runners.push_back(Complete({100, 100, row.legTime, 100, 100}));
    const LossAnalysis result = AnalyseLosses(runners, 5);
    EXPECT_EQ(result.runners.back().legs[2].mistake, row.mistake) << row.name;
  }
}

TEST(LegAnalysis, TiedRunnersGetTheSameOutcome) {
  // Three candidates make a reference of the single fastest time, so the first runner sets all of
  // them and the two tied runners are compared with it, not with each other.
  const std::vector<RunnerLegs> runners = {Complete({100, 200, 150}), Complete({110, 220, 200}),
                                           Complete({110, 220, 200})};
  const LossAnalysis result = AnalyseLosses(runners, 3);
  EXPECT_DOUBLE_EQ(*result.runners[1].index, *result.runners[2].index);
  EXPECT_DOUBLE_EQ(result.runners[1].totalLoss, result.runners[2].totalLoss);
  EXPECT_NEAR(result.runners[1].totalLoss, 35, 1e-6);  // 200 − 165 on leg 3
}

TEST(LegAnalysis, OneRunnerIsTheReferenceAndLosesNothing) {
  // A lone runner supplies the references and is then measured against them, so the index is 1.
  // The references stay uncertain because they rest on one runner.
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
  runners.push_back(Incomplete({66, kUnknown, 99, 33}));       // three legs at 1.1 ×
  runners.push_back(Incomplete({kUnknown, kUnknown, 0, 40}));  // one usable leg; 0 is not a time
  runners.push_back(Complete({kUnknown, 120, 90, 30}));        // says complete but lacks leg 1
  const LossAnalysis result = AnalyseLosses(runners, 4);
  // The last runner is marked complete but has no time on leg 1, so it is no candidate there; the
  // two incomplete runners are none either.
  EXPECT_EQ(result.references[0].candidates, 12);
  EXPECT_DOUBLE_EQ(*result.references[0].time, 60);

  const analysis::RunnerLoss& three = result.runners[12];
  EXPECT_EQ(three.usableLegs, 3);
  // Three usable legs are enough for a result that is not uncertain, even with one leg missing.
  EXPECT_FALSE(three.uncertain);
  EXPECT_FALSE(three.legs[1].known);
  EXPECT_NEAR(*three.index, 1 / 1.1, kNear);
  EXPECT_EQ(three.mistakes, 0);

  const analysis::RunnerLoss& one = result.runners[13];
  EXPECT_EQ(one.usableLegs, 1);
  EXPECT_TRUE(one.uncertain);
  // The reference behind this leg is sound, with twelve candidates; the doubt comes from the
  // runner's single usable leg.
  EXPECT_TRUE(one.legs[3].uncertain);
  // A time of 0 is treated like a missing one.
  EXPECT_FALSE(one.legs[2].known);
}

TEST(LegAnalysis, NothingToGoOn) {
  const LossAnalysis none = AnalyseLosses({}, 3);
  // The references follow the leg count, not the runners, so there are three entries without a
  // time.
  EXPECT_EQ(none.references.size(), 3u);
  EXPECT_FALSE(none.references[0].time.has_value());

  // Only incomplete runners: no reference, so no index and no loss.
  const LossAnalysis incomplete = AnalyseLosses({Incomplete({100, 200})}, 3);
  EXPECT_FALSE(incomplete.runners[0].index.has_value());
  // A leg needs a reference to be usable, so two recorded times still count as none.
  EXPECT_EQ(incomplete.runners[0].usableLegs, 0);
  EXPECT_FALSE(incomplete.runners[0].legs[0].known);

  // With a leg count of 0 the time that the runner does have is ignored, and the runner still gets
  // an entry.
  const LossAnalysis noLegs = AnalyseLosses({Complete({100})}, 0);
  EXPECT_TRUE(noLegs.references.empty());
  EXPECT_TRUE(noLegs.runners[0].legs.empty());
}

}  // namespace

}  // namespace analysis
