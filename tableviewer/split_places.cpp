#include "tableviewer/split_places.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace tavrino {
namespace {

// Times are almost always whole seconds within a few hours of each other; then counting
// gives every place in time linear in the runners and the span of seconds.
bool RankByCounting(const std::vector<double>& values, std::vector<int>& places) {
  double low = values.front();
  double high = values.front();
  for (double v : values) {
    if (v != std::floor(v)) return false;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  const double span = high - low;
  // Counting costs the span and sorting n log n. A group with one missing time spans
  // some 36 000 seconds, which costs more to count than a small group costs to sort.
  if (!(span <= 16.0 * static_cast<double>(values.size()))) return false;
  std::vector<std::uint32_t> below(static_cast<std::size_t>(span) + 2, 0);
  for (double v : values) ++below[static_cast<std::size_t>(v - low) + 1];
  // After the running sum, below[k] counts the values smaller than low + k.
  std::partial_sum(below.begin(), below.end(), below.begin());
  for (std::size_t i = 0; i < values.size(); ++i) {
    places[i] = static_cast<int>(below[static_cast<std::size_t>(values[i] - low)]) + 1;
  }
  return true;
}

void RankBySorting(const std::vector<double>& values, std::vector<int>& places) {
  std::vector<std::pair<double, int>> sorted(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) sorted[i] = {values[i], static_cast<int>(i)};
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Walking the sorted order, a value's place is its position plus one, unless it equals the
  // value before it, whose place it shares.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const bool tie = i > 0 && !(sorted[i - 1].first < sorted[i].first);
    places[static_cast<std::size_t>(sorted[i].second)] =
        tie ? places[static_cast<std::size_t>(sorted[i - 1].second)] : static_cast<int>(i) + 1;
  }
}

}  // namespace

std::vector<int> RankPlaces(const std::vector<double>& values) {
  std::vector<int> places(values.size());
  if (values.empty()) return places;
  if (!RankByCounting(values, places)) RankBySorting(values, places);
  return places;
}

}  // namespace tavrino
