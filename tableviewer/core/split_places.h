#pragma once
// Places of the runners of one group in one column of times.

#include <vector>

namespace tavrino {

/// For each value, 1 + the number of values strictly less than it: equal times share a place
/// and the following places are skipped (300, 300, 310 give 1, 1, 3). Sorts once instead of
/// comparing every value with every other: whole seconds from 0 to 65 535 (nearly every time
/// of a file) by their bytes, in time linear in n; other values by comparison, in n·log n.
std::vector<int> RankPlaces(const std::vector<double>& values);

}  // namespace tavrino
