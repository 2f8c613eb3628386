/*
 * Checks how a course joins its group names into a label and how it lowers its leg count to the
 * index of the finish leg. Settling adds up a runner's splits until they reach the result or a
 * slot is zero or negative, and takes the index where it stopped. The largest index over the
 * runners counts, and only if it is below the present leg count.
 */
#include "window/model/course.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace virelka {

namespace {

// The expected labels fit a separator written only once the label has text: an empty first name
// leaves no trace, while an empty later one still brings its comma.
TEST(CourseTest, LabelJoinsTheGroupNames) {
  struct Row {
    const char* label;
    std::vector<std::string> groups;
    std::string expected;
  } rows[] = {
      {"two groups", {"M21", "W21"}, "M21, W21"},
      {"one group", {"M21"}, "M21"},
      {"no group", {}, ""},
      {"only the empty name", {""}, ""},
      {"empty name first", {"", "M21"}, "M21"},
      {"empty name last", {"M21", ""}, "M21, "},
      {"empty name between", {"M21", "", "W21"}, "M21, , W21"},
  };
  for (const Row& row : rows) {
    CCourse course;
    for (const std::string& g : row.groups) course.groups.Add(g);
    EXPECT_EQ(row.expected, course.Label()) << row.label;
  }
}

// Clear comes first because the slots after the given splits must read as empty. The caller must
// not pass more splits than the record has slots.
RunnerRecord Runner(std::int32_t result, const std::vector<std::int32_t>& splits) {
  RunnerRecord r;
  r.Clear();
  r.result = result;
  for (std::size_t i = 0; i < splits.size(); ++i) r.splits[i] = splits[i];
  return r;
}

// In the first row 365 + 432 + 340 = 1137 and the 373 in slot 3 completes 1510, so the count is 3.
// With that leg left out, the empty slot 3 ends the sum at the same index. With splits of 60 and a
// result of 100, the sum passes the result at index 1. A runner who stops in slot 0 has no say,
// and the count stays as it was.
TEST(CourseTest, SettleLegCountFindsTheFinishLeg) {
  struct Row {
    const char* label;
    std::int32_t legCount;
    std::vector<RunnerRecord> runners;
    std::int32_t expected;
  } rows[] = {
      {"finish leg listed", 4, {Runner(1510, {365, 432, 340, 373})}, 3},
      {"finish leg left out", 4, {Runner(1510, {365, 432, 340})}, 3},
      {"largest index over the runners", 5, {Runner(100, {50, 50}), Runner(100, {20, 20, 20, 40})}, 3},
      {"never raises", 2, {Runner(100, {20, 20, 20, 40})}, 2},
      {"result reached in slot 0", 3, {Runner(100, {100, 5})}, 3},
      {"slot 0 empty", 3, {Runner(100, {})}, 3},
      {"slot 0 negative", 3, {Runner(100, {-4, 50})}, 3},
      {"negative leg ends the count", 6, {Runner(1000, {10, 10, -1, 10})}, 2},
      {"sum past the result", 6, {Runner(100, {60, 60, 60})}, 1},
      {"no runners", 7, {}, 7},
      {"negative result", 5, {Runner(-10, {5, 5})}, 5},
  };
  for (const Row& row : rows) {
    CCourse course;
    course.legCount = row.legCount;
    course.runners.assign(row.runners.begin(), row.runners.end());
    course.SettleLegCount();
    EXPECT_EQ(row.expected, course.legCount) << row.label;
  }
}

TEST(CourseTest, SettleLegCountSumsWithoutOverflow) {
  // The third leg takes the sum past 32 bits; a wrapped sum would miss the result there.
  CCourse course;
  course.legCount = 40;
  // After two legs the sum is 2000000000, still below the result; the third makes it 3000000000,
  // which ends the count at index 2.
  course.runners = {Runner(2147483647, {1000000000, 1000000000, 1000000000})};
  course.SettleLegCount();
  EXPECT_EQ(2, course.legCount);
}

// With no empty slot and a total short of the result, the sum never finds a finish leg, so this
// runner must not lower the count.
TEST(CourseTest, AllSlotsPositiveBelowTheResultChangesNothing) {
  RunnerRecord r = Runner(1000000, {});
  for (int i = 0; i < kMaxStoredSplits; ++i) r.splits[i] = 10;
  CCourse course;
  course.legCount = 40;
  course.runners = {r};
  course.SettleLegCount();
  EXPECT_EQ(40, course.legCount);
}

}  // namespace

}  // namespace virelka
