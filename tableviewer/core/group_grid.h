#pragma once
// The grid texts and places of one group.

#include <vector>

#include "tableviewer/core/grid_contents.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// The table rows (1 to R) in the order the grid shows the runners: by the place of the
/// result, smallest first; runners with the same place keep file order, and runners without
/// a result follow all others in file order.
std::vector<int> RunnerOrder(const GroupTable& table);

/// The cells of the grid for one group: C + 3 columns and 2·R + 1 rows; per runner a pair of
/// rows (leg times, then cumulative times) with place texts, and the header of leg numbers and
/// best legs. Every cell of column 2 and up, row 1 and up, carries its signed place, except
/// those of a runner without a result, whose times carry no place and no place text. A group
/// without runners gives the header row of the two fixed columns alone.
GridContents FillGroupGrid(const GroupTable& table);

/// The same with the runners in the given order (table rows 1 to R, each once).
GridContents FillGroupGrid(const GroupTable& table, const std::vector<int>& order);

}  // namespace tavrino
