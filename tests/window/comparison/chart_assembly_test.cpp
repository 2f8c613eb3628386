// The chart's assembly from a comparison set: "! Ideal" across legs nobody knows, the
// behind mode's reference, the analysis of legs after an unknown one.

#include "window/comparison/chart_assembly.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "window/comparison/runner_losses.h"

namespace virelka {

namespace {

// Bit k of a mask stands for leg or control k + 1: 0b110 marks legs 2 and 3 unknown, 0b010 control
// 2. The splits are stored from slot 0 without a bounds check, so the list must fit the record.
RunnerRecord Runner(const char* name, std::int32_t result, std::initializer_list<std::int32_t> splits,
                    SlotMask unknownLegs = 0, SlotMask unknownControls = 0) {
  RunnerRecord record;
  record.Clear();
  record.SetGroup("H21");
  record.SetName(name);
  record.result = result;
  int slot = 0;
  for (std::int32_t split : splits) record.splits[slot++] = split;
  record.unknownLegs = unknownLegs;
  record.unknownControls = unknownControls;
  return record;
}

// The course has 3 controls, so its records hold four legs, the last one to the finish in slot 3.
// H21 is the group name that Runner gives each record.
CCourse CourseOf(std::vector<RunnerRecord> runners) {
  CCourse course;
  course.key = CourseKey{3, 4000};
  course.legCount = 3;
  course.groups.Add("H21");
  course.runners.assign(runners.begin(), runners.end());
  return course;
}

// Switches on the first group slot alone, which is the course's single group. The result starts
// with "! Ideal", followed by the runners in course order.
std::vector<RunnerRecord> SetOf(const CCourse& course) {
  GroupSlotStates on{};
  on[0] = 1;
  return BuildComparisonSet(course, on, GroupNamesOfSlots(course));
}

TEST(ChartAssembly, IdealBridgesAControlThatFailedForEverybody) {
  // Control 2 has no punch at all: legs 2 and 3 are unknown to every runner.
  const CCourse course = CourseOf(
      {Runner("A", 1000, {200, 0, 500, 300}, 0b110, 0b010), Runner("B", 1100, {250, 0, 450, 400}, 0b110, 0b010)});
  // The set is kept in a local because the reference below points into it.
  const std::vector<RunnerRecord> set = SetOf(course);
  const RunnerRecord& ideal = set.front();
  EXPECT_EQ(ideal.splits[0], 200);
  EXPECT_EQ(ideal.splits[1], 0);
  EXPECT_EQ(ideal.splits[2], 450) << "the best time from control 1 to control 3";
  EXPECT_EQ(ideal.splits[3], 300);
  // 200 + 450 + 300: the bridged time stands in slot 2, the leg that ends at the next known
  // control, and slot 1 adds nothing.
  EXPECT_EQ(ideal.result, 950);
  EXPECT_FALSE(ideal.ControlKnown(2));
  EXPECT_TRUE(ideal.ControlKnown(3));
  // LegKnown counts from 0 while ControlKnown counts from 1, so 1 and 2 here are legs 2 and 3.
  EXPECT_FALSE(ideal.LegKnown(1));
  EXPECT_FALSE(ideal.LegKnown(2));
}

TEST(ChartAssembly, IdealTakesKnownLegsOnly) {
  // B's punch at control 2 is missing; A knows every leg.
  const CCourse course =
      CourseOf({Runner("A", 1200, {300, 400, 200, 300}), Runner("B", 900, {200, 0, 400, 300}, 0b110, 0b010)});
  // Copied, not referenced: the set is a temporary that is gone after this statement. B's 400
  // covers legs 2 and 3 together, so it does not compete with A's 400 and 200.
  const RunnerRecord ideal = SetOf(course).front();
  const std::vector<std::int32_t> legs(ideal.splits, ideal.splits + 4);
  EXPECT_EQ(legs, (std::vector<std::int32_t>{200, 400, 200, 300}));
  EXPECT_EQ(ideal.unknownLegs, SlotMask{0});
}

TEST(ChartAssembly, TheAnalysisKeepsTheLegsAfterAnUnknownOne) {
  // A course of 3 controls gives four legs. B's 400 cannot be divided between legs 2 and 3, so
  // both stay empty, but the finish leg starts at a known control and keeps its 300.
  const analysis::RunnerLegs legs = LegsOfRecord(Runner("B", 900, {200, 0, 400, 300}, 0b110, 0b010), 3);
  ASSERT_EQ(legs.legs.size(), 4u);
  EXPECT_EQ(legs.legs[0], 200.0);
  EXPECT_FALSE(legs.legs[1].has_value());
  EXPECT_FALSE(legs.legs[2].has_value());
  EXPECT_EQ(legs.legs[3], 300.0);
  EXPECT_FALSE(legs.complete);
}

struct ReferenceRow {
  const char* name;
  BehindReference kind;
  int first;  // item data of the first picker
  std::string reference;
};

TEST(ChartAssembly, TheBehindModesReference) {
  // Fast is neither first in the course nor picked by a row below, so it can become the reference
  // only by its result.
  const CCourse course =
      CourseOf({Runner("Slow", 1500, {400, 400, 400, 300}), Runner("Fast", 1200, {300, 300, 300, 300}),
                Runner("Middle", 1300, {350, 300, 350, 300})});
  const std::vector<RunnerRecord> set = SetOf(course);
  const ReferenceRow rows[] = {
      {"ideal by default", BehindReference::kIdeal, 2, "! Ideal"},
      {"the fastest of the set", BehindReference::kFastest, 2, "Fast"},
      {"the first picker's runner", BehindReference::kFirstPicked, 4, "Middle"},
      {"the first picker empty: ideal", BehindReference::kFirstPicked, 0, "! Ideal"},
  };
  for (const ReferenceRow& row : rows) {
    // Item data is the place in the set plus one: 2 is Slow, 4 is Middle, and 0 is the empty
    // entry.
    const ChartRunners chosen = ChooseChartRunners(set, row.first, 0, 0);
    std::optional<analysis::LossAnalysis> losses;
    const ChartAnalysis chart = AnalyseChart(set, course.legCount, chosen, row.kind, losses);
    ASSERT_NE(chart.reference, nullptr) << row.name;
    EXPECT_EQ(std::string(chart.reference->Name()), row.reference) << row.name;
    SplitPlot plot;
    // The plot takes the reference as its ideal, whichever kind was chosen, so both names must
    // agree. The chosen runners are pointers into the set, which has to outlive them.
    AssembleChart(plot, &course, chosen, chart);
    ASSERT_NE(plot.ideal, nullptr) << row.name;
    EXPECT_EQ(std::string(plot.ideal->Name()), row.reference) << row.name;
  }
}

TEST(ChartAssembly, MarksOnlyForRealRunnersAndTheAnalysisIsKept) {
  const CCourse course = CourseOf({Runner("A", 1200, {300, 300, 300, 300}), Runner("B", 1260, {310, 310, 340, 300}),
                                   Runner("C", 1900, {300, 900, 400, 300}), Runner("D", 1250, {305, 305, 340, 300})});
  const std::vector<RunnerRecord> set = SetOf(course);
  std::optional<analysis::LossAnalysis> losses;
  // Item data 1 is "! Ideal", so no real runner is on the chart and the optional stays empty.
  const ChartAnalysis idealOnly =
      AnalyseChart(set, 3, ChooseChartRunners(set, 1, 0, 0), BehindReference::kIdeal, losses);
  EXPECT_FALSE(losses.has_value()) << "\"! Ideal\" alone needs no analysis";
  EXPECT_TRUE(idealOnly.marks[0].empty());
  // Item data 4 is C, the fourth record of the set, in slot 0; "! Ideal" moves to slot 1. The same
  // optional is passed again and is now filled.
  const ChartAnalysis withC = AnalyseChart(set, 3, ChooseChartRunners(set, 4, 1, 0), BehindReference::kIdeal, losses);
  ASSERT_TRUE(losses.has_value());
  ASSERT_EQ(withC.marks[0].size(), 4u);
  // The others take 300 to 310 s on this leg, so C's loss stands out clearly.
  EXPECT_NE(withC.marks[0][1], LegMark::kNone) << "C's 900 s on leg 2";
  EXPECT_TRUE(withC.marks[1].empty()) << "\"! Ideal\" has no marks";
}

}  // namespace

}  // namespace virelka
