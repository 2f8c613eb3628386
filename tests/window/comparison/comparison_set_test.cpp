// The computing half of the runner choice: the comparison set, "! Ideal", the picker
// entries and the chart's three runners.

#include "window/comparison/comparison_set.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"

namespace virelka {

namespace {

// Takes UTF-8 and stores Windows-1251, the encoding that the records and the group list share in
// these tests. Splits fill the slots from 0, and Clear leaves the rest at 0.
RunnerRecord Runner(const std::string& utf8Group, const std::string& utf8Name, std::int32_t result,
                    std::initializer_list<std::int32_t> splits) {
  RunnerRecord record;
  record.Clear();
  record.SetGroup(platform::Utf8ToCp1251(utf8Group));
  record.SetName(platform::Utf8ToCp1251(utf8Name));
  record.result = result;
  int slot = 0;
  for (std::int32_t split : splits) record.splits[slot++] = split;
  return record;
}

// Course of 3 legs before the finish, groups М21 and Ж21 (runners interleaved).
CCourse TwoGroupCourse() {
  CCourse course;
  course.key = CourseKey{3, 4200};
  course.legCount = 3;
  course.groups.Add(platform::Utf8ToCp1251("М21"));
  course.groups.Add(platform::Utf8ToCp1251("Ж21"));
  // The results equal the sums of the legs, such as 365 + 432 + 340 + 373 = 1510. Tests that
  // change a split or a result break this equality on purpose in their own copy.
  course.runners = {
      Runner("М21", "Иванов", 1510, {365, 432, 340, 373}),
      Runner("Ж21", "Смирнова", 1875, {440, 482, 453, 500}),
      Runner("М21", "Петров", 1622, {390, 421, 404, 407}),
  };
  return course;
}

// Slots count from 0, and those not listed stay off. The order of the list has no effect, so
// On({1, 0}) equals On({0, 1}).
GroupSlotStates On(std::initializer_list<int> slots) {
  GroupSlotStates states{};
  for (int slot : slots) states[slot] = 1;
  return states;
}

// Back to UTF-8, so that names can be compared with the literals of this source.
std::vector<std::string> Names(const std::vector<RunnerRecord>& set) {
  std::vector<std::string> names;
  for (const RunnerRecord& record : set) names.push_back(platform::Cp1251ToUtf8(record.Name()));
  return names;
}

TEST(ComparisonSet, SlotNamesFollowTheGroupList) {
  const GroupSlotNames names = GroupNamesOfSlots(TwoGroupCourse());
  EXPECT_EQ(platform::Cp1251ToUtf8(names[0]), "М21");
  EXPECT_EQ(platform::Cp1251ToUtf8(names[1]), "Ж21");
  // Slots past the group list hold empty names.
  for (int slot = 2; slot < kGroupSlots; ++slot) EXPECT_EQ(names[slot], "") << slot;
}

TEST(ComparisonSet, RunnersOfTheGroupsThatAreOnInCourseOrder) {
  const CCourse course = TwoGroupCourse();
  const GroupSlotNames names = GroupNamesOfSlots(course);
  struct Row {
    const char* label;
    GroupSlotStates on;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"first group", On({0}), {"! Ideal", "Иванов", "Петров"}},
      {"both groups keep the course's order", On({1, 0}), {"! Ideal", "Иванов", "Смирнова", "Петров"}},
      {"second group", On({1}), {"! Ideal", "Смирнова"}},
      {"all off", On({}), {}},
      {"only slots without a group", On({2, 10}), {}},
  };
  // With no runner chosen the set is wholly empty: "! Ideal" is not added on its own.
  for (const Row& row : rows) EXPECT_EQ(Names(BuildComparisonSet(course, row.on, names)), row.expected) << row.label;
}

TEST(ComparisonSet, IdealTakesTheBestPositiveLegs) {
  CCourse course = TwoGroupCourse();
  course.runners[0].splits[1] = -50;  // never a best leg
  course.runners[2].splits[1] = 0;
  // With -50 and 0 ruled out, Смирнова's 482 is the one positive time left on leg 2.
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({0, 1}), GroupNamesOfSlots(course));
  ASSERT_EQ(set.size(), 4u);
  const RunnerRecord& ideal = set[0];
  EXPECT_EQ(ideal.Group(), "");
  EXPECT_EQ(ideal.Name(), kIdealRunnerName);
  const std::int32_t expected[] = {365, 482, 340, 373};  // slot 3 = legCount: the finish leg
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(ideal.splits[slot], expected[slot]) << "slot " << slot;
  for (int slot = 4; slot < kSplitSlots; ++slot) EXPECT_EQ(ideal.splits[slot], 0) << "slot " << slot;
  // The sum of the best legs, 1560, not the best result of a runner.
  EXPECT_EQ(ideal.result, 365 + 482 + 340 + 373);
}

// With one runner the ideal copies her known legs: 440 + 482 = 922, although her result stays
// 1875.
TEST(ComparisonSet, IdealOfOneRunner) {
  CCourse course = TwoGroupCourse();
  // A line without its finish leg: the ideal's result falls short of the runner's.
  course.runners[1].splits[3] = 0;
  course.runners[1].splits[2] = 0;
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({1}), GroupNamesOfSlots(course));
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].splits[0], 440);
  EXPECT_EQ(set[0].splits[1], 482);
  EXPECT_EQ(set[0].splits[2], 0);  // no runner has this leg: it adds nothing
  EXPECT_EQ(set[0].result, 440 + 482);
}

TEST(ComparisonSet, IdealUsesEverySlotUpToForty) {
  CCourse course = TwoGroupCourse();
  course.legCount = 40;
  // Slots 0 to 40 give 41 legs of 10 s: 40 to the controls and one to the finish.
  for (int slot = 0; slot < kSplitSlots; ++slot) course.runners[0].splits[slot] = 10;
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({0}), GroupNamesOfSlots(course));
  EXPECT_EQ(set[0].splits[40], 10);
  EXPECT_EQ(set[0].result, 41 * 10);
}

// A course of 40 controls or more: the records end at control 40, and the ideal's last leg
// to the finish is the best of the runners' results less their times at control 40.
TEST(ComparisonSet, IdealFinishesACourseOfFortyControls) {
  CCourse course = TwoGroupCourse();
  course.legCount = 40;
  for (RunnerRecord& runner : course.runners) {
    // Each runner reaches control 40 after 400 s, and slot 40 is emptied so that the finish leg
    // must come from the result.
    for (int slot = 0; slot < kMaxStoredSplits; ++slot) runner.splits[slot] = 10;
    runner.splits[kMaxStoredSplits] = 0;
  }
  // The finish legs of the chosen group are thus 75 and 60 s, and the ideal takes 60. The runner
  // of the other group keeps her result, which plays no part because her group is off.
  course.runners[0].result = 400 + 75;
  course.runners[2].result = 400 + 60;
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({0}), GroupNamesOfSlots(course));
  EXPECT_EQ(set[0].splits[kMaxStoredSplits], 60);
  EXPECT_EQ(set[0].result, 400 + 60);
}

TEST(ComparisonSet, EmptySets) {
  struct Row {
    const char* label;
    CCourse course;
  };
  // Groups and runners stay in place here; the zero control count in the key alone must keep the
  // set empty.
  CCourse beforeGroups = TwoGroupCourse();
  beforeGroups.key = CourseKey{0, 0};
  CCourse noRunners = TwoGroupCourse();
  noRunners.runners.clear();
  const Row rows[] = {{"controls 0: runners before any group line", beforeGroups},
                      {"groups without runners", noRunners}};
  for (const Row& row : rows) {
    // Both groups are on, so the emptiness cannot come from the toggles.
    const std::vector<RunnerRecord> set = BuildComparisonSet(row.course, On({0, 1}), GroupNamesOfSlots(row.course));
    EXPECT_TRUE(set.empty()) << row.label;
    EXPECT_TRUE(RunnerPickerEntries(set).empty()) << row.label;
  }
}

TEST(ComparisonSet, TwelfthGroupGetsNoSlot) {
  CCourse course;
  course.key = CourseKey{2, 3000};
  course.legCount = 2;
  // Group and runner share a number, which shows at the end whose group was left out.
  for (int g = 1; g <= 12; ++g) {
    const std::string name = "G" + std::to_string(g);
    course.groups.Add(name);
    course.runners.push_back(Runner(name, "R" + std::to_string(g), 600, {200, 200, 200}));
  }
  GroupSlotStates all{};
  all.fill(1);
  // Every slot is on, yet the twelfth group has none, so R12 cannot be chosen.
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, all, GroupNamesOfSlots(course));
  ASSERT_EQ(set.size(), 12u);  // "! Ideal" and eleven runners
  EXPECT_EQ(set.back().Name(), "R11");
}

TEST(ComparisonSet, PickerEntriesInTheOrderAdded) {
  CCourse course = TwoGroupCourse();
  course.runners[2].SetName(course.runners[0].Name());  // two runners of one name
  // The entries must not merge the two: equal names keep their own item data, 2 and 3.
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({0}), GroupNamesOfSlots(course));
  // The open list shows group, place in the group and result beside each name.
  const std::string men = platform::Utf8ToCp1251("М21");
  // An entry holds text, item data and detail. The ideal's 24:59 is 365 + 421 + 340 + 373 = 1499
  // s. It has neither group nor place, so its detail is the result alone.
  const std::vector<PickerEntry> expected = {{"", 0, ""},
                                             {"! Ideal", 1, "24:59"},
                                             {platform::Utf8ToCp1251("Иванов"), 2, men + "  (1)  25:10"},
                                             {platform::Utf8ToCp1251("Иванов"), 3, men + "  (2)  27:02"}};
  EXPECT_EQ(RunnerPickerEntries(set), expected);
}

TEST(ComparisonSet, EqualResultsShareAPlace) {
  CCourse course = TwoGroupCourse();
  // Both now have 1510 s.
  course.runners[2].result = course.runners[0].result;  // Петров as fast as Иванов
  course.runners.push_back(Runner("М21", "Сидоров", 1700, {400, 400, 400, 500}));
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({0}), GroupNamesOfSlots(course));
  const std::vector<PickerEntry> entries = RunnerPickerEntries(set);
  ASSERT_EQ(entries.size(), 5u);
  const std::string men = platform::Utf8ToCp1251("М21");
  EXPECT_EQ(entries[2].detail, men + "  (1)  25:10");
  EXPECT_EQ(entries[3].detail, men + "  (1)  25:10");
  // 1700 s is 28:20. Two runners share place 1, so the next place is 3 and not 2.
  EXPECT_EQ(entries[4].detail, men + "  (3)  28:20");
}

TEST(ComparisonSet, ChartRunnersFromItemData) {
  const CCourse course = TwoGroupCourse();
  const std::vector<RunnerRecord> set = BuildComparisonSet(course, On({0, 1}), GroupNamesOfSlots(course));
  ASSERT_EQ(set.size(), 4u);
  // A typed null, so that the table and the comparisons below work with record pointers.
  const RunnerRecord* none = nullptr;
  struct Row {
    const char* label;
    int a, b, c;
    const RunnerRecord* first;
    const RunnerRecord* second;
    const RunnerRecord* third;
  };
  // Item data n picks set[n - 1]. A value of 0, below 0 or past the set leaves its slot empty, and
  // of two equal choices the earlier slot keeps the runner.
  const Row rows[] = {
      {"three different", 1, 2, 4, &set[0], &set[1], &set[3]},
      {"same in 0 and 2: slot 2 empty", 2, 3, 2, &set[1], &set[2], none},
      {"same in 1 and 2: slot 2 empty", 2, 3, 3, &set[1], &set[2], none},
      {"same in 0 and 1: slot 1 empty", 3, 3, 4, &set[2], none, &set[3]},
      {"all the same", 2, 2, 2, &set[1], none, none},
      {"empty entries", 0, 0, 0, none, none, none},
      {"no selection", -1, -1, -1, none, none, none},
      {"past the set", 5, 99, 4, none, none, &set[3]},
  };
  for (const Row& row : rows) {
    const ChartRunners chosen = ChooseChartRunners(set, row.a, row.b, row.c);
    // Compared by address: the choice points into the set and copies no record, so the set must
    // stay unchanged while the choice is in use.
    EXPECT_EQ(chosen.first, row.first) << row.label;
    EXPECT_EQ(chosen.second, row.second) << row.label;
    EXPECT_EQ(chosen.third, row.third) << row.label;
  }
  const std::vector<RunnerRecord> empty;
  // No item data is valid for an empty set, not even 1.
  const ChartRunners fromEmpty = ChooseChartRunners(empty, 1, 2, 3);
  EXPECT_EQ(fromEmpty.first, none);
  EXPECT_EQ(fromEmpty.second, none);
  EXPECT_EQ(fromEmpty.third, none);
}

}  // namespace

}  // namespace virelka
