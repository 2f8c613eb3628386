#include "tableviewer/core/group_grid.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "tableviewer/core/split_time_text.h"

namespace tavrino {
namespace {

TimeDigits DigitsOf(const GroupTable& table) { return table.tenths ? TimeDigits::kTenths : TimeDigits::kWholeSeconds; }

// The name, and below it the club where the file names one.
void FillNameCells(GridContents& grid, const GroupTable& table, int row, int a) {
  grid.SetText(0, a, table.Name(row));
  const std::string& club = table.Club(row);
  grid.SetText(0, a + 1, club.empty() ? std::string(" ") : club);
}

// A runner without a place has no places: its times stand alone, its cells carry no place,
// and its result cell shows what the file has there instead of a time (after the time, for
// a runner out of competition).
void FillUnrankedPair(GridContents& grid, const GroupTable& table, int row, int a) {
  const int b = a + 1;
  const TimeDigits digits = DigitsOf(table);
  FillNameCells(grid, table, row, a);
  const auto status = table.statuses.find(row);
  std::string result;
  if (IsPresentTime(table.At(row, 1))) AppendResultTime(result, table.At(row, 1), digits);
  if (status != table.statuses.end()) result += (result.empty() ? "" : " ") + status->second;
  grid.SetText(1, a, result);
  grid.SetText(1, b, " ");
  const auto timeText = [digits](SplitTime time) {
    return IsPresentTime(time) ? FormatSplitTime(time, digits) : std::string();
  };
  grid.SetText(2, a, timeText(table.At(row, 3)));
  grid.SetText(2, b, grid.Text(2, a));
  for (int k = 1; k <= table.controls; ++k) {
    const std::size_t leg = 4 * static_cast<std::size_t>(k) + 1;
    grid.SetText(k + 2, a, timeText(table.At(row, leg)));
    grid.SetText(k + 2, b, timeText(table.At(row, leg + 2)));
  }
}

}  // namespace

std::vector<int> RunnerOrder(const GroupTable& table) {
  std::vector<int> order(static_cast<std::size_t>(std::max(table.RunnerCount(), 0)));
  // Numbering starts at 1 because table row 0 is not a runner.
  std::iota(order.begin(), order.end(), 1);
  // Runners without a result follow every ranked runner, in file order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // Two runners without a result compare as equal, which the sort needs for a valid order and
    // which leaves them in file order.
    if (table.IsRanked(a) != table.IsRanked(b)) return table.IsRanked(a);
    return table.IsRanked(a) && table.Place(a, 2) < table.Place(b, 2);
  });
  return order;
}

GridContents FillGroupGrid(const GroupTable& table) { return FillGroupGrid(table, RunnerOrder(table)); }

GridContents FillGroupGrid(const GroupTable& table, const std::vector<int>& order) {
  GridContents grid;
  const int runners = table.RunnerCount();
  if (runners <= 0 || table.entryCount == 0) {
    grid.Reset(2, 1);
    grid.SetText(0, 0, " ");
    grid.SetText(1, 0, " ");
    return grid;
  }
  const int controls = table.controls;
  grid.Reset(controls + 3, 2 * runners + 1);

  // A time followed by its place text, or empty text for a missing time when allowed.
  std::string text;
  const TimeDigits digits = DigitsOf(table);
  const auto timeAndPlace = [&text, digits](SplitTime time, int place, bool result) -> const std::string& {
    text.clear();
    if (result) {
      AppendResultTime(text, time, digits);
    } else {
      AppendSplitTime(text, time, digits);
    }
    AppendPlaceText(text, place);
    return text;
  };

  for (int i = 1; i <= runners && i <= static_cast<int>(order.size()); ++i) {
    const int row = order[static_cast<std::size_t>(i - 1)];
    const int a = 2 * i - 1;
    const int b = 2 * i;
    if (!table.IsRanked(row)) {
      FillUnrankedPair(grid, table, row, a);
      continue;
    }
    FillNameCells(grid, table, row, a);
    grid.SetText(1, a, timeAndPlace(table.At(row, 1), table.Place(row, 2), true));
    grid.SetText(1, b, " ");

    // The cumulative time after leg 1 is the leg itself; cumulative places are never slow.
    // A time that is missing has no place, no mark and no colour.
    const int firstPlace = table.Place(row, 4);
    if (IsPresentTime(table.At(row, 3))) {
      grid.SetText(2, a, timeAndPlace(table.At(row, 3), firstPlace, false));
      grid.SetPlace(2, a, firstPlace);
      grid.SetText(2, b, grid.Text(2, a));
      grid.SetPlace(2, b, std::abs(firstPlace));
    }

    for (int k = 1; k <= controls; ++k) {
      const std::size_t leg = 4 * static_cast<std::size_t>(k) + 1;
      const int column = k + 2;
      const SplitTime legTime = table.At(row, leg);
      if (IsPresentTime(legTime)) {
        grid.SetText(column, a, timeAndPlace(legTime, table.Place(row, leg + 1), false));
        grid.SetPlace(column, a, table.Place(row, leg + 1));
      }
      const SplitTime total = table.At(row, leg + 2);
      if (IsPresentTime(total)) {
        grid.SetText(column, b, timeAndPlace(total, table.Place(row, leg + 3), false));
        grid.SetPlace(column, b, table.Place(row, leg + 3));
      }
    }
  }

  grid.SetText(0, 0, " ");
  grid.SetText(1, 0, " ");
  for (int column = 2; column <= controls + 2; ++column) {
    const std::size_t bestEntry = column == 2 ? 3 : 4 * static_cast<std::size_t>(column - 2) + 1;
    grid.SetText(column, 0, std::to_string(column - 1) + "   /   " + FormatSplitTime(table.At(0, bestEntry), digits));
  }
  return grid;
}

}  // namespace tavrino
