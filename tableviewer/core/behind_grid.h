#pragma once
// The grid of one group in the time-behind view: how far each runner was behind the best
// leg and behind the leader at each control.

#include <vector>

#include "tableviewer/core/grid_contents.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// The time-behind view of table with the runners in order (table rows): the times grid's
/// shape, header, names, results and places, with every time cell of column 2 and up
/// showing, instead of the time, how far it is behind ("+0:23"): on the first row of a pair
/// behind the group's best time of that leg, on the second behind the leader at that control
/// (the smallest time there among the ranked runners). A runner faster than the best reads
/// with "-"; a time that is missing, or a leg without a best, stays empty.
GridContents FillBehindGrid(const GroupTable& table, const std::vector<int>& order);

/// Seconds behind as the view shows them: "+" (or "-" when ahead) and the time as the grid
/// shows times, with tenths when tenths is true.
std::string BehindText(double seconds, bool tenths);

}  // namespace tavrino
