/*
 * Checks the grid of texts and places that is shown for one group. BuildGroupTable makes a table
 * from runner lines, RunnerOrder sorts the runners, and FillGroupGrid and FillBehindGrid lay them
 * out below a header row. Each runner takes two rows, leg times first and total times at the
 * controls under them, so the runner at position p in the order starts on row 2p - 1. Runners
 * without a result are listed last and have no influence on the places or best times of the
 * others.
 */
#include "tableviewer/core/group_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tableviewer/core/behind_grid.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/split_time_text.h"
#include "tests/tableviewer/core/one_group_table.h"

namespace tavrino {
namespace {

using Row = std::vector<std::string>;
using Places = std::vector<std::optional<int>>;

// Text and Place take the column first, then the row. Both are int, so swapping them compiles and
// reads the wrong cell.
Row TextRow(const GridContents& grid, int row) {
  Row texts;
  for (int c = 0; c < grid.columnCount; ++c) texts.emplace_back(grid.Text(c, row));
  return texts;
}

// An empty optional means the cell has no place; a number below zero is a place too, with a mark
// for a slow leg.
Places PlaceRow(const GridContents& grid, int row) {
  Places places;
  for (int c = 0; c < grid.columnCount; ++c) places.push_back(grid.Place(c, row));
  return places;
}

TEST(GroupGridTest, FormatsTimes) {
  struct FormatCase {
    const char* name;
    double seconds;
    std::string split;
    std::string result;
  };
  // Split times show hours only from 3600 seconds on, result times even at 0. Fractions are
  // dropped, so 307.75 gives 5:07. 306.9999999 also gives 5:07, not 5:06: a sum that
  // floating-point error leaves a hair below a whole second counts as that second.
  const FormatCase cases[] = {
      {"seconds", 45, "0:45", "0:00:45"},
      {"minutes", 307, "5:07", "0:05:07"},
      {"59:59 without hours", 3599, "59:59", "0:59:59"},
      {"one hour", 3600, "1:00:00", "1:00:00"},
      {"45:12", 2712, "45:12", "0:45:12"},
      {"missing", MissingTime, "9:59:59", "9:59:59"},
      {"milliseconds dropped", 307.75, "5:07", "0:05:07"},
      {"a sum just below a second", 306.9999999, "5:07", "0:05:07"},
      {"zero", 0, "0:00", "0:00:00"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(c.split, FormatSplitTime(c.seconds)) << c.name;
    // The x must survive, because AppendResultTime adds to the string instead of replacing it.
    std::string result = "x";
    AppendResultTime(result, c.seconds);
    EXPECT_EQ("x" + c.result, result) << c.name;
  }
  std::string places;
  // The sign is not printed: -3 comes out as (3).
  AppendPlaceText(places, -3);
  AppendPlaceText(places, 12);
  EXPECT_EQ(" (3) (12)", places);
}

TEST(GroupGridTest, OrdersRunnersByResultPlaceKeepingFileOrder) {
  const GroupTable table = BuildGroupTable({"Первый 0:50:00 5:00", "Второй 0:45:12 5:00", "Третий 0:45:12 5:00"}, 0);
  // Runners 2 and 3 tie on 0:45:12, share place 1 and keep their file order. The next place is
  // then 3, not 2.
  EXPECT_EQ((std::vector<int>{2, 3, 1}), RunnerOrder(table));
  const GridContents grid = FillGroupGrid(table);
  EXPECT_EQ("Второй", grid.Text(0, 1));
  EXPECT_EQ("0:45:12 (1)", grid.Text(1, 1));
  EXPECT_EQ("Третий", grid.Text(0, 3));
  EXPECT_EQ("0:45:12 (1)", grid.Text(1, 3));
  EXPECT_EQ("0:50:00 (3)", grid.Text(1, 5));
}

TEST(GroupGridTest, FillsTextsAndPlaces) {
  // Leg 2 of B is missing, so B's times at the later controls are unknown; A is slow on leg 3; C has no result and no first leg, so it is
  // listed last, unranked: its times stand without places and take no part in the others'.
  const GroupTable table = BuildGroupTable({"A 0:20:00 5:07 5:00 9:00", "B 0:19:00 5:00 - 4:00", "C - - 6:00 4:10"}, 2);
  const GridContents grid = FillGroupGrid(table);
  ASSERT_EQ(5, grid.columnCount);
  // One header row and two rows for each of three runners make 7. The 5 columns are name, result
  // and three legs.
  ASSERT_EQ(7, grid.rowCount);
  EXPECT_EQ((Row{" ", " ", "1   /   5:00", "2   /   5:00", "3   /   4:00"}), TextRow(grid, 0));
  EXPECT_EQ((Row{"B", "0:19:00 (1)", "5:00 (1)", "", "4:00 (1)"}), TextRow(grid, 1));
  EXPECT_EQ((Row{" ", " ", "5:00 (1)", "", ""}), TextRow(grid, 2));
  EXPECT_EQ((Row{"A", "0:20:00 (2)", "5:07 (2)", "5:00 (1)", "9:00 (2)"}), TextRow(grid, 3));
  // The second row adds up the legs: 5:07 + 5:00 = 10:07, and 9:00 more is 19:07, not the result
  // of 0:20:00. A leads from leg 2 on because B's totals there are unknown.
  EXPECT_EQ((Row{" ", " ", "5:07 (2)", "10:07 (1)", "19:07 (1)"}), TextRow(grid, 4));
  EXPECT_EQ((Row{"C", "", "", "6:00", "4:10"}), TextRow(grid, 5));
  EXPECT_EQ((Row{" ", " ", "", "", ""}), TextRow(grid, 6));

  const Places none{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(none, PlaceRow(grid, 0));
  // B's missing leg and the unknown time after it have no place and no colour.
  EXPECT_EQ((Places{std::nullopt, std::nullopt, 1, std::nullopt, 1}), PlaceRow(grid, 1));
  EXPECT_EQ((Places{std::nullopt, std::nullopt, 1, std::nullopt, std::nullopt}), PlaceRow(grid, 2));
  // -2 is second place on a slow leg, 9:00 against a best of 4:00, though the text shows a plain
  // (2). The result column has no place here even though its text contains one.
  EXPECT_EQ((Places{std::nullopt, std::nullopt, 2, 1, -2}), PlaceRow(grid, 3));
  EXPECT_EQ(none, PlaceRow(grid, 5));
  EXPECT_EQ(none, PlaceRow(grid, 6));
}

TEST(GroupGridTest, RunnersWithoutAResultFollowInFileOrder) {
  const GroupTable table = BuildGroupTable({"A - 5:00", "B 0:30:00 6:00", "C - 4:00", "D 0:20:00 7:00"}, 0);
  EXPECT_EQ((std::vector<int>{4, 2, 1, 3}), RunnerOrder(table));
  const GridContents grid = FillGroupGrid(table);
  // The best is B's 6:00. A's 5:00 and C's 4:00 are shorter but belong to runners without a
  // result, so they neither set the header nor take a place.
  EXPECT_EQ("1   /   6:00", grid.Text(2, 0));
  EXPECT_EQ("6:00 (1)", grid.Text(2, 3));
  EXPECT_EQ("5:00", grid.Text(2, 5));
  EXPECT_EQ("4:00", grid.Text(2, 7));
}

TEST(GroupGridTest, HeaderOfALegNobodyHas) {
  const GridContents grid = FillGroupGrid(BuildGroupTable({"A 0:20:00 5:00 -", "B 0:21:00 5:10 -"}, 1));
  // The header prints MissingTime as a time, while a runner's missing leg is an empty cell.
  EXPECT_EQ("2   /   9:59:59", grid.Text(3, 0));
}

TEST(GroupGridTest, GroupWithoutRunnersShowsTheHeaderAlone) {
  const GridContents grid = FillGroupGrid(BuildGroupTable({}, 3));
  // The 3 controls passed in add no columns: without runners only name and result remain.
  EXPECT_EQ(2, grid.columnCount);
  EXPECT_EQ(1, grid.rowCount);
  EXPECT_EQ((Row{" ", " "}), TextRow(grid, 0));
}

// Behind the best leg on the first row of a pair, behind the leader at the control on the
// second; the places and colours of the times grid; a missing time stays empty.
TEST(GroupGridTest, TheTimeBehindView) {
  const GroupTable table =
      BuildGroupTable({"A 0:20:00 5:07 5:00 9:00", "B 0:19:00 5:00 - 4:00", "C - 4:50 6:00 4:10"}, 2);
  // One order goes to both grids, so a row number means the same runner in each and the rows can
  // be compared directly.
  const std::vector<int> order = RunnerOrder(table);
  const GridContents times = FillGroupGrid(table, order);
  const GridContents behind = FillBehindGrid(table, order);
  ASSERT_EQ(times.columnCount, behind.columnCount);
  ASSERT_EQ(times.rowCount, behind.rowCount);
  EXPECT_EQ(TextRow(times, 0), TextRow(behind, 0));
  EXPECT_EQ((Row{"B", "0:19:00 (1)", "+0:00 (1)", "", "+0:00 (1)"}), TextRow(behind, 1));
  EXPECT_EQ((Row{" ", " ", "+0:00 (1)", "", ""}), TextRow(behind, 2));
  // 9:00 less the best 4:00 is +5:00. On the next row A has the only ranked total from leg 2 on,
  // so it is its own leader at +0:00.
  EXPECT_EQ((Row{"A", "0:20:00 (2)", "+0:07 (2)", "+0:00 (1)", "+5:00 (2)"}), TextRow(behind, 3));
  EXPECT_EQ((Row{" ", " ", "+0:07 (2)", "+0:00 (1)", "+0:00 (1)"}), TextRow(behind, 4));
  // C, unranked, was faster than the best of the ranked runners on leg 1.
  EXPECT_EQ((Row{"C", "", "-0:10", "+1:00", "+0:10"}), TextRow(behind, 5));
  for (int row = 0; row < times.rowCount; ++row) EXPECT_EQ(PlaceRow(times, row), PlaceRow(behind, row)) << row;
}

TEST(GroupGridTest, TenthsAndClubs) {
  EXPECT_EQ("13:21.8", FormatSplitTime(801.8, TimeDigits::kTenths));
  // Tenths are rounded, whereas whole seconds are cut: 3599.96 becomes 3600.0 and gains an hours
  // field, while 3599.94 stays at 59:59.9.
  EXPECT_EQ("1:00:00.0", FormatSplitTime(3599.96, TimeDigits::kTenths));
  EXPECT_EQ("59:59.9", FormatSplitTime(3599.94, TimeDigits::kTenths));
  EXPECT_EQ("+0:00.7", BehindText(0.7, true));
  GroupTable table = BuildGroupTable({"A 0:20:00 5:07", "B 0:19:00 5:00"}, 0);
  // Indexed by runner number, so entry 0 belongs to no runner and A is entry 1. B has the faster
  // result and takes rows 1 and 2, A rows 3 and 4; the club stands on the second row, under the
  // name.
  table.clubs = {"", "Клуб А", ""};
  const GridContents grid = FillGroupGrid(table);
  EXPECT_EQ(" ", grid.Text(0, 2));  // B has no club
  EXPECT_EQ("Клуб А", grid.Text(0, 4));
}

}  // namespace
}  // namespace tavrino
