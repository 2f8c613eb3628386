/*
 * Turns a group's split grid into one of time gaps. FillGroupGrid supplies the layout and places,
 * then leg times are rewritten as gaps to the best leg and running totals as gaps to the leader
 * after that leg. A cell whose time or reference is missing becomes empty.
 */
#include "tableviewer/core/behind_grid.h"

#include <algorithm>
#include <cmath>

#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/split_time_text.h"

namespace tavrino {
namespace {

// The smallest present time of an entry among the ranked runners; MissingTime when none.
SplitTime Leader(const GroupTable& table, std::size_t entry) {
  SplitTime leader = MissingTime;
  // Row 0 holds best times, not a runner. With nobody ranked the result stays MissingTime, which
  // blanks the totals.
  for (int row = 1; row < table.RowCount(); ++row) {
    if (table.IsRanked(row)) leader = std::min(leader, table.At(row, entry));
  }
  return leader;
}

}  // namespace

std::string BehindText(double seconds, bool tenths) {
  // The sign is written here, so the time goes in as an absolute value; 95 against 80 gives "+"
  // and 15 seconds, a tie "+" and zero.
  std::string text = seconds < 0 ? "-" : "+";
  AppendSplitTime(text, std::fabs(seconds), tenths ? TimeDigits::kTenths : TimeDigits::kWholeSeconds);
  return text;
}

GridContents FillBehindGrid(const GroupTable& table, const std::vector<int>& order) {
  GridContents grid = FillGroupGrid(table, order);
  // Without runners the table has no values, so row 0 must not be read.
  if (table.RunnerCount() <= 0 || table.entryCount == 0) return grid;
  const int legs = table.controls + 1;
  // Per leg: the best leg time, and the leader's time after the leg.
  std::vector<SplitTime> bestLeg(static_cast<std::size_t>(legs));
  std::vector<SplitTime> leader(static_cast<std::size_t>(legs));
  for (int leg = 0; leg < legs; ++leg) {
    const std::size_t legEntry = LegTimeEntry(leg);
    bestLeg[static_cast<std::size_t>(leg)] = table.At(0, legEntry);
    // Unranked runners count towards row 0 but not here, so their totals can come out negative.
    leader[static_cast<std::size_t>(leg)] = Leader(table, leg == 0 ? legEntry : legEntry + 2);
  }
  const auto cellText = [&](SplitTime time, SplitTime reference, std::optional<int> place) {
    if (!IsPresentTime(time) || !IsPresentTime(reference)) return std::string();
    std::string text = BehindText(time - reference, table.tenths);
    if (place) AppendPlaceText(text, *place);
    return text;
  };
  for (int i = 1; i <= table.RunnerCount() && i <= static_cast<int>(order.size()); ++i) {
    const int row = order[static_cast<std::size_t>(i - 1)];
    // The third runner gets grid rows 5 (legs) and 6 (totals).
    const int a = 2 * i - 1;
    for (int leg = 0; leg < legs; ++leg) {
      const std::size_t legEntry = LegTimeEntry(leg);
      const int column = leg + 2;
      const auto l = static_cast<std::size_t>(leg);
      grid.SetText(column, a, cellText(table.At(row, legEntry), bestLeg[l], grid.Place(column, a)));
      // After the first leg, the leg time is itself the total.
      const SplitTime total = table.At(row, leg == 0 ? legEntry : legEntry + 2);
      grid.SetText(column, a + 1, cellText(total, leader[l], grid.Place(column, a + 1)));
    }
  }
  return grid;
}

}  // namespace tavrino
