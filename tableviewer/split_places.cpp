#include "tableviewer/split_places.h"

#include <algorithm>
#include <numeric>

namespace tavrino {

std::vector<int> RankPlaces(const std::vector<double>& values) {
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return values[a] < values[b]; });
  std::vector<int> places(values.size());
  // Walking the sorted order, a value's place is its position plus one, unless it equals the
  // value before it, whose place it shares.
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool tie = i > 0 && !(values[order[i - 1]] < values[order[i]]);
    places[order[i]] = tie ? places[order[i - 1]] : static_cast<int>(i) + 1;
  }
  return places;
}

}  // namespace tavrino
