/*
 * Lays out a group's times and places as grid cells, with a heading row of best times above two
 * rows for each runner. RunnerOrder decides which table row comes next, and FillGroupGrid then
 * writes leg values in the upper row of the pair and cumulative ones in the lower. Places go in
 * twice, as text without a sign and as a number.
 */
#include "tableviewer/group_grid.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "tableviewer/split_time_text.h"

namespace tavrino {

// Table rows 1 to n sorted by the place in entry 2; row 0 holds the best times and is left out.
// The stable sort keeps runners with equal places in table order.
std::vector<int> RunnerOrder(const GroupTable& table) {
  std::vector<int> order(static_cast<std::size_t>(std::max(table.RunnerCount(), 0)));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return table.Place(a, 2) < table.Place(b, 2); });
  return order;
}

GridContents FillGroupGrid(const GroupTable& table) {
  GridContents grid;
  const int runners = table.RunnerCount();
  if (runners <= 0 || table.entryCount == 0) {
    grid.Reset(2, 1);
    grid.SetText(0, 0, " ");
    grid.SetText(1, 0, " ");
    return grid;
  }
  const int controls = table.controls;
  // Columns come first, then rows: 3 controls and 2 runners give 6 columns and 5 rows.
  grid.Reset(controls + 3, 2 * runners + 1);

  const std::vector<int> order = RunnerOrder(table);
  for (int i = 1; i <= runners; ++i) {
    const int row = order[static_cast<std::size_t>(i - 1)];
    const int a = 2 * i - 1;
    const int b = 2 * i;
    grid.SetText(0, a, table.Name(row));
    grid.SetText(0, b, " ");
    grid.SetText(1, a, FormatResultTime(table.At(row, 1)) + PlaceText(table.Place(row, 2)));
    grid.SetText(1, b, " ");

    // The cumulative time after leg 1 is the leg itself; cumulative places are never slow.
    const std::string firstLeg = FormatSplitTime(table.At(row, 3)) + PlaceText(table.Place(row, 4));
    grid.SetText(2, a, firstLeg);
    grid.SetPlace(2, a, table.Place(row, 4));
    grid.SetText(2, b, firstLeg);
    grid.SetPlace(2, b, std::abs(table.Place(row, 4)));

    for (int k = 1; k <= controls; ++k) {
      // Each later leg takes four entries: leg time, its place, total, its place. For k = 1 these
      // are entries 5 to 8, shown in column 3.
      const std::size_t leg = 4 * static_cast<std::size_t>(k) + 1;
      const int column = k + 2;
      const SplitTime legTime = table.At(row, leg);
      grid.SetText(column, a, IsPresentTime(legTime) ? FormatSplitTime(legTime) + PlaceText(table.Place(row, leg + 1)) : "");
      grid.SetPlace(column, a, table.Place(row, leg + 1));
      const SplitTime total = table.At(row, leg + 2);
      grid.SetText(column, b, IsPresentTime(total) ? FormatSplitTime(total) + PlaceText(table.Place(row, leg + 3)) : "");
      grid.SetPlace(column, b, table.Place(row, leg + 3));
    }
  }

  grid.SetText(0, 0, " ");
  grid.SetText(1, 0, " ");
  for (int column = 2; column <= controls + 2; ++column) {
    // Column 2 reads entry 3, and columns 3 and 4 read entries 5 and 9, the same leg entries as in
    // the runner rows.
    const std::size_t bestEntry = column == 2 ? 3 : 4 * static_cast<std::size_t>(column - 2) + 1;
    grid.SetText(column, 0, std::to_string(column - 1) + "   /   " + FormatSplitTime(table.At(0, bestEntry)));
  }
  return grid;
}

}  // namespace tavrino
