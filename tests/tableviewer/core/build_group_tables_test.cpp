/*
 * Checks the tables built from a group's runner lines: times, cumulative times, places and slow
 * marks. A row has the result at entry 1 and the first leg at 3; from the second leg on, leg k has
 * its time at 4k-3 and its cumulative time at 4k-1, and the place of a time is in the entry after
 * it. Row 0 holds the best legs and the runners start at row 1. Fixed cases cover the edges, while
 * the random ones compare RankPlaces and whole tables with a plain count of smaller values.
 */
#include "tableviewer/core/build_group_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tableviewer/core/format_error.h"
#include "tableviewer/core/slow_leg.h"
#include "tableviewer/core/split_places.h"
#include "tests/tableviewer/core/one_group_table.h"

namespace tavrino {
namespace {

// Compared with EXPECT_EQ below, so the tests rely on the missing time being equal to itself,
// which a NaN would not be.
constexpr double M = MissingTime;

GroupTable Build(const std::vector<std::string_view>& lines, int controls) { return BuildGroupTable(lines, controls); }

// One entry of the runners, from row 1; row 0 is left out because it holds the best legs and not a
// runner.
std::vector<double> Column(const GroupTable& table, std::size_t entry) {
  std::vector<double> column;
  for (int r = 1; r <= table.RunnerCount(); ++r) column.push_back(table.At(r, entry));
  return column;
}

TEST(BuildGroupTablesTest, FirstRunnerLineRaisesControls) {
  const GroupTable table = Build({"A 1:00:00 1:00 1:00 1:00 1:00 1:00 1:00", "B 1:00:00 1:00 1:00 1:00 1:00",
                                  "C 1:00:00 1:00 1:00 1:00 1:00 1:00 1:00 1:00 1:00"},
                                 3);
  // The first line has six legs, which means five controls and a finish, so the announced 3 is
  // raised. The entries are then 4 * 5 + 5 = 25.
  EXPECT_EQ(5, table.controls);
  EXPECT_EQ(25u, table.entryCount);
  EXPECT_EQ((std::vector<double>{60, 60, 60, 60, M, M}),
            (std::vector<double>{table.At(2, 3), table.At(2, 5), table.At(2, 9), table.At(2, 13), table.At(2, 17),
                                 table.At(2, 21)}));
  // The third runner's legs beyond the sixth are ignored: its cumulative time stops at 6:00.
  EXPECT_EQ(360, table.At(3, 23));
}

// Two legs where 3 controls call for four: the count is not lowered, and legs 3 and 4, at entries
// 9 and 13, are missing.
TEST(BuildGroupTablesTest, FewerLegsThanAnnouncedKeepsControls) {
  const GroupTable table = Build({"A 0:10:00 1:00 2:00"}, 3);
  EXPECT_EQ(3, table.controls);
  EXPECT_EQ(M, table.At(1, 9));
  EXPECT_EQ(M, table.At(1, 13));
}

TEST(BuildGroupTablesTest, AfterAMissingLegEveryCumulativeTimeIsMissing) {
  // B lacks leg 2: its time at control 3 is unknown, never 1:40 + 2:00 ranked ahead of A.
  const GroupTable table = Build({"A 0:10:00 1:50 2:10 2:10", "B 0:10:00 1:40 - 2:00"}, 2);
  EXPECT_EQ((std::vector<double>{100, M, M}), (std::vector<double>{table.At(2, 3), table.At(2, 7), table.At(2, 11)}));
  // 1:50 + 2:10 + 2:10 is 110 + 130 + 130 = 370 seconds. Adding B's known legs would give 220 and
  // wrongly put B first.
  EXPECT_EQ(370, table.At(1, 11));
  EXPECT_EQ(1, table.At(1, 12));
  // A time nobody knows has no place.
  EXPECT_EQ(0, table.At(2, 12));
  EXPECT_EQ(0, table.At(2, 8));
}

TEST(BuildGroupTablesTest, MissingFirstLegMakesEverySumMissing) {
  const GroupTable table = Build({"A 0:10:00 - 2:00 3:00", "B 0:10:00 1:00 2:00 3:00"}, 2);
  EXPECT_FALSE(IsPresentTime(table.At(1, 7)));
  EXPECT_FALSE(IsPresentTime(table.At(1, 11)));
  // B's sum, 60 + 120, is unaffected by the gap in A's line.
  EXPECT_EQ(180, table.At(2, 7));
}

TEST(BuildGroupTablesTest, PlacesTiesAndSlowMarks) {
  struct PlaceCase {
    const char* name;
    std::vector<std::string_view> lines;
    // The column to compare: 2 holds the places of the results, 4 those of the first leg.
    std::size_t entry;
    // One place per runner in the order of the lines: 0 for no place, a negative number for a slow
    // leg. In the third case the best is 100 s, so 130 s (ratio 1.3) gives 2 and 131 s (1.31)
    // gives -3.
    std::vector<double> places;
  };
  const PlaceCase cases[] = {
      {"results tie; runners without a result get no place",
       {"A 0:33:20 1:00", "B 0:33:20 1:00", "C - 1:00", "D -- 1:00"},
       2,
       {1, 1, 0, 0}},
      {"a runner without a result is no best and never ranked on a leg",
       {"A - 0:50", "B 1:00:00 1:00", "C 1:00:00 2:00"},
       4,
       {0, 1, -2}},
      {"1.3 is not slow, 1.31 is", {"A 1:00:00 1:40", "B 1:00:00 2:10", "C 1:00:00 2:11"}, 4, {1, 2, -3}},
      {"ratio exactly 1.3 at 2:36 is not slow", {"A 1:00:00 2:00", "B 1:00:00 2:36", "C 1:00:00 2:37"}, 4, {1, 2, -3}},
      {"a leg of 0 s switches slow marks off", {"A 1:00:00 00", "B 1:00:00 9:00"}, 4, {1, 2}},
      {"everybody missing: no place, none slow", {"A 1:00:00 -", "B 1:00:00 -"}, 4, {0, 0}},
      {"a missing leg has no place and is not slow", {"A 1:00:00 1:00", "B 1:00:00 -", "C 1:00:00 1:05"}, 4, {1, 0, 2}},
      {"single runner", {"A 1:00:00 9:00"}, 4, {1}},
      {"results are never slow", {"A 0:10:00 1:00", "B 5:00:00 1:00"}, 2, {1, 2}},
  };
  for (const PlaceCase& c : cases) {
    // With 0 controls the table has a single leg, the one to the finish, so the entries end at 4.
    const GroupTable table = Build(c.lines, 0);
    EXPECT_EQ(c.places, Column(table, c.entry)) << c.name;
  }
}

TEST(BuildGroupTablesTest, CumulativePlacesAreNeverSlow) {
  const GroupTable table = Build({"A 1:00:00 1:00 1:00", "B 1:00:00 1:00 9:00"}, 1);
  // Leg 2 takes 540 s against a best of 60, so its place is marked. The cumulative 600 s against
  // 120 is far above the ratio too, but its place stays positive.
  EXPECT_EQ(-2, table.Place(2, 6));
  EXPECT_EQ(2, table.Place(2, 8));
  // Row 0 has 0 for cumulative times and results. As a best of 0 switches the slow test off, this
  // agrees with their unmarked places.
  EXPECT_EQ(0, table.At(0, 7));
  EXPECT_EQ(0, table.At(0, 1));
}

TEST(BuildGroupTablesTest, BestRowHoldsBestLegs) {
  const GroupTable table = Build({"A 1:00:00 1:30 2:00", "B 1:00:00 1:20 2:10", "C 1:00:00 1:40 -"}, 1);
  // Each leg has its own best: 1:20 comes from B and 2:00 from A. C's missing second leg does not
  // count as a best.
  EXPECT_EQ(80, table.At(0, 3));
  EXPECT_EQ(120, table.At(0, 5));
  EXPECT_EQ("", table.Name(0));
  EXPECT_EQ(0, table.At(0, 2));
  EXPECT_EQ(0, table.At(0, 4));
}

// The ratio is rounded to four decimals, a half going to the even digit, and must then exceed 1.3.
// So 26001 / 20000 = 1.30005 becomes 1.3000 and is not slow, while 26002 / 20000 = 1.3001 is.
TEST(BuildGroupTablesTest, SlowTestRoundsTheRatio) {
  struct SlowCase {
    const char* name;
    double time;
    double best;
    bool slow;
  };
  const SlowCase cases[] = {
      {"1.3 exactly", 130, 100, false},
      {"1.30005 rounds to the even 1.3000", 26001, 20000, false},
      {"just above the half", 26002, 20000, true},
      {"1.30004 rounds down", 130.004, 100, false},
      {"1.30006 rounds up", 130.006, 100, true},
      {"millisecond half goes to even", 130.005, 100, false},
      {"best of 0", 10, 0, false},
  };
  for (const SlowCase& c : cases) EXPECT_EQ(c.slow, IsSlowLeg(c.time, c.best)) << c.name;
}

TEST(BuildGroupTablesTest, WholeSecondSlowTestMatchesTheRule) {
  for (long long b = 1; b <= 400; ++b) {
    for (long long t = b; t <= 2 * b; ++t) {
      // The rule t / b > 1.30005 multiplied out, so that the expected side is exact integer
      // arithmetic. For b = 100, t = 130 gives 2 600 000 against 2 600 100, not slow; t = 131
      // gives 2 620 000, slow.
      ASSERT_EQ(20000 * t > 26001 * b, IsSlowLeg(static_cast<double>(t), static_cast<double>(b))) << t << " / " << b;
    }
  }
}

// The place of a value by its definition: 1 + how many values are strictly smaller.
std::vector<int> PlacesByDefinition(const std::vector<double>& values) {
  std::vector<int> places;
  for (double v : values) {
    int p = 1;
    // Equal values do not count, nor does the value itself, so ties share a place and the next
    // place is skipped: 60, 60, 65 gives 1, 1, 3.
    for (double other : values) p += other < v ? 1 : 0;
    places.push_back(p);
  }
  return places;
}

TEST(BuildGroupTablesTest, SortedPlacesEqualTheDefinition) {
  // A fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 random(20240512);
  for (int round = 0; round < 500; ++round) {
    const int size = std::uniform_int_distribution<int>(0, 60)(random);
    // Up to 60 values drawn from at most 31 different picks give many ties; a size of 0 tests the
    // empty column.
    const int spread = std::uniform_int_distribution<int>(1, 30)(random);
    std::vector<double> values;
    for (int i = 0; i < size; ++i) {
      const int pick = std::uniform_int_distribution<int>(0, spread)(random);
      // Pick 0 becomes a missing time. In every third round odd picks gain half a second, for
      // example 303.5 for pick 3, so fractions are ranked as well as whole seconds.
      values.push_back(pick == 0 ? M : 300.0 + pick + (round % 3 == 0 ? 0.5 * (pick % 2) : 0.0));
    }
    ASSERT_EQ(PlacesByDefinition(values), RankPlaces(values)) << "round " << round;
  }
}

// Whole seconds from 0 to 65 535 are ranked by their bytes, anything else by comparison;
// the places are the same either side of that line.
TEST(BuildGroupTablesTest, PlacesAtTheEdgesOfTheWholeSecondRange) {
  // The first column sorts to 0, 0, 1, 255, 256, 65535, 65535, so its places in the order given
  // are 1, 6, 1, 3, 6, 5, 4.
  const std::vector<std::vector<double>> columns = {
      {0, 65535, 0, 1, 65535, 256, 255},  // both ends of the range, a carry between the bytes
      {-0.0, 0.0, 1},                     // the two zeros are one time
      {65536, 1, 65535},                  // one value beyond the range
      {-1, 0, 5},                         // a negative value
      {0.5, 0, 1, 0.5},                   // a fraction
      {M, 300, M, 299, M},
      {7},
  };
  for (const std::vector<double>& column : columns) {
    ASSERT_EQ(PlacesByDefinition(column), RankPlaces(column)) << ::testing::PrintToString(column);
  }
}

// As many values as a word's index holds, and one more.
TEST(BuildGroupTablesTest, PlacesOfVeryLargeColumns) {
  std::mt19937 random(65536);
  for (const std::size_t size : {std::size_t{65536}, std::size_t{65537}}) {
    std::vector<double> values(size);
    for (double& v : values) v = std::uniform_int_distribution<int>(0, 65535)(random);
    // 1 + the number of smaller values is the position of the first equal one in sorted order.
    std::vector<double> sorted = values;
    // Counting by the definition would take over four billion comparisons for 65 536 values; a
    // sorted copy with a binary search gives the same number quickly.
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int> places = RankPlaces(values);
    for (std::size_t i = 0; i < size; ++i) {
      const auto smaller = std::lower_bound(sorted.begin(), sorted.end(), values[i]) - sorted.begin();
      ASSERT_EQ(smaller + 1, places[i]) << "size " << size << " value " << i;
    }
  }
}

// Whole random groups: every place entry equals the place counted runner by runner.
TEST(BuildGroupTablesTest, TablePlacesEqualTheDefinition) {
  std::mt19937 random(7);
  // "1:00" stands twice to make ties likelier. Against a best of 60 s, 1:18 is exactly 1.3 and not
  // slow, while 1:19 is.
  const char* legTexts[] = {"1:00", "1:05", "1:18", "1:19", "2:00", "-", "00", "45", "1:00"};
  for (int round = 0; round < 200; ++round) {
    const int runners = std::uniform_int_distribution<int>(1, 25)(random);
    const int controls = std::uniform_int_distribution<int>(0, 5)(random);
    std::vector<std::string> texts;
    for (int r = 0; r < runners; ++r) {
      // Every fifth runner, starting with the first, has no result; the others share four results,
      // from 0:30:00 to 0:33:00, so these tie too.
      std::string line = "R" + std::to_string(r) + (r % 5 == 0 ? " -" : " 0:3" + std::to_string(r % 4) + ":00");
      for (int k = 0; k <= controls; ++k)
        line += std::string(" ") + legTexts[std::uniform_int_distribution<int>(0, 8)(random)];
      texts.push_back(line);
    }
    // The views are taken after the last push_back, since a growing vector moves its strings and
    // would leave earlier views dangling.
    const std::vector<std::string_view> lines(texts.begin(), texts.end());
    const GroupTable table = Build(lines, controls);
    // Only runners with a result are ranked, among themselves; the others have place 0.
    std::vector<int> ranked;
    for (int r = 1; r <= runners; ++r) {
      if (IsPresentTime(table.At(r, 1))) ranked.push_back(r);
    }
    // A missing time has no place and does not count in the others'.
    for (std::size_t entry = 1; entry + 1 < table.entryCount; entry += 2) {
      std::vector<double> column;
      std::vector<int> timed;
      for (int r : ranked) {
        if (!IsPresentTime(table.At(r, entry))) continue;
        column.push_back(table.At(r, entry));
        timed.push_back(r);
      }
      const std::vector<int> rankedPlaces = PlacesByDefinition(column);
      std::vector<int> places(static_cast<std::size_t>(runners), 0);
      // timed gives back the runner row behind each position of the shortened column; runners left
      // out keep the place 0.
      for (std::size_t i = 0; i < timed.size(); ++i) places[static_cast<std::size_t>(timed[i] - 1)] = rankedPlaces[i];
      for (int r = 1; r <= runners; ++r) {
        const int p = places[static_cast<std::size_t>(r - 1)];
        // One expression serves all columns: row 0 has 0 under results and cumulative times, which
        // is never slow, and a runner without a place stays 0 under the minus sign.
        const int expected = IsSlowLeg(table.At(r, entry), table.At(0, entry)) ? -p : p;
        ASSERT_EQ(expected, table.Place(r, entry + 1)) << "round " << round << " row " << r << " entry " << entry;
      }
    }
  }
}

TEST(BuildGroupTablesTest, GroupsAndColumnCounts) {
  const std::vector<std::string> lines = {"#A,2 КП", "x 0:10:00 1:00", "#B,7 КП", "#C"};
  std::vector<GroupInfo> groups(3);
  groups[0].ControlsText = "2 КП";
  groups[0].FirstLine = 1;
  groups[0].LastLine = 1;
  groups[1].ControlsText = "7 КП";
  groups[1].FirstLine = 3;
  // FirstLine and LastLine are inclusive indexes into lines, counted from 0. A group without
  // runners has its last line just before its first.
  groups[1].LastLine = 2;
  groups[2].FirstLine = 4;
  groups[2].LastLine = 3;
  const std::vector<GroupTable> tables = BuildGroupTables(lines, groups);
  ASSERT_EQ(3u, tables.size());
  // Written into the group by BuildGroupTables: 2 controls make three legs, and two more columns
  // give 5. A group without runners gets no count.
  EXPECT_EQ(std::optional<int>(5), groups[0].ColumnCount);
  EXPECT_EQ(std::nullopt, groups[1].ColumnCount);
  EXPECT_EQ(1, tables[1].RowCount());
  EXPECT_EQ(0u, tables[1].entryCount);
}

TEST(BuildGroupTablesTest, RefusesHostileSizes) {
  EXPECT_NO_THROW(Build({"A 1:00:00"}, 1000));
  EXPECT_THROW(Build({"A 1:00:00"}, 1001), FormatError);
  EXPECT_THROW(Build({}, 1001), FormatError);
  // 1002 legs amount to 1001 controls, so the limit also holds for a count raised by the first
  // runner's line.
  std::string manyLegs = "A 1:00:00";
  for (int i = 0; i < 1002; ++i) manyLegs += " 1:00";
  EXPECT_THROW(Build({manyLegs}, 0), FormatError);
  // 1000 controls are accepted above, but here each row has 4005 entries, and 20 000 runners would
  // need about 80 million; the size of the whole table is limited as well.
  std::vector<std::string_view> manyRunners(20000, "A 1:00:00");
  EXPECT_THROW(Build(manyRunners, 1000), FormatError);
}

}  // namespace
}  // namespace tavrino
