/*
 * Checks how a RunnerRecord is reset, how its largest split is found and how its fixed-width texts
 * are cut. Each case fills a record directly or through its setters and reads it back through the
 * accessors.
 */
#include <algorithm>
#include "window/model/runner_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace virelka {

namespace {

TEST(RunnerRecordTest, ClearEmptiesEverything) {
  RunnerRecord r;
  // Filling the whole array leaves no terminating NUL, so an empty Group() afterwards can only
  // come from Clear.
  std::memset(r.group, 0x7F, sizeof r.group);
  std::memset(r.name, 0x7F, sizeof r.name);
  r.result = 0x7F7F7F7F;
  std::fill(std::begin(r.splits), std::end(r.splits), 0x7F7F7F7F);
  r.unknownLegs = ~SlotMask{0};
  r.unknownControls = ~SlotMask{0};
  r.SetWholeName(std::string(40, 'x'));
  r.Clear();
  EXPECT_EQ("", r.Group());
  EXPECT_EQ("", r.Name());
  EXPECT_EQ(0, r.result);
  // Every slot is read here because LargestSplit ignores slots from 40 on and would miss a value
  // left there.
  for (int i = 0; i < kSplitSlots; ++i) EXPECT_EQ(0, r.splits[i]) << i;
  EXPECT_EQ(0, r.LargestSplit());
  EXPECT_EQ(SlotMask{0}, r.unknownLegs);
  EXPECT_EQ(SlotMask{0}, r.unknownControls);
  EXPECT_EQ("", r.longName);
}

// The result never drops below 0: with only -5 and -7 set it is 0, the same as with no times.
TEST(RunnerRecordTest, LargestSplitLooksAtSlotsUpToThirtyNine) {
  struct Row {
    const char* label;
    std::vector<std::pair<int, std::int32_t>> slots;  // slot, value
    std::int32_t expected;
  } rows[] = {
      {"no leg times", {}, 0},
      {"largest in the middle", {{0, 300}, {1, 420}, {2, 310}}, 420},
      {"negative only", {{0, -5}, {1, -7}}, 0},
      {"slot 39 counts", {{0, 10}, {39, 900}}, 900},
      {"slot 40 does not", {{0, 10}, {40, 900}}, 10},
  };
  for (const Row& row : rows) {
    RunnerRecord r;
    // Clear comes first so that the slots a row does not name hold 0.
    r.Clear();
    for (auto [slot, value] : row.slots) r.splits[slot] = value;
    EXPECT_EQ(row.expected, r.LargestSplit()) << row.label;
  }
}

// Group keeps 10 bytes and name 26; the rest is dropped without an error.
TEST(RunnerRecordTest, TextsAreCutToTheirFields) {
  RunnerRecord r;
  r.Clear();
  r.SetGroup("0123456789AB");
  r.SetName(std::string(30, 'x'));
  EXPECT_EQ("0123456789", r.Group());
  EXPECT_EQ(std::string(26, 'x'), r.Name());
}

}  // namespace

}  // namespace virelka
