#include "tableviewer/core/split_places.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace tavrino {
namespace {

// Nearly every time of a file is a whole number of seconds below 65 536 (even 9:59:59, the
// mark of a missing time, is 35 999). Then a value's key and its index fit one 32-bit word,
// and two passes of a radix sort over the key's two bytes order the words without comparing
// any two of them: the cost is linear in the runners, however the times spread.
bool RankByRadix(const std::vector<double>& values, std::vector<int>& places) {
  constexpr std::size_t kMaxValues = std::size_t{1} << 16;
  constexpr double kMaxKey = 65535.0;
  const std::size_t n = values.size();
  if (n > kMaxValues) return false;
  // Kept between calls: a table ranks thousands of short columns one after another.
  thread_local std::vector<std::uint32_t> scratch;
  scratch.resize(2 * n);
  const auto words = scratch.begin();
  const auto byLowByte = scratch.begin() + static_cast<std::ptrdiff_t>(n);
  std::array<std::uint32_t, 256> lowStart{};
  std::array<std::uint32_t, 256> highStart{};
  for (std::size_t i = 0; i < n; ++i) {
    const double v = values[i];
    if (!(v >= 0.0 && v <= kMaxKey) || v != std::floor(v)) return false;
    const auto key = static_cast<std::uint32_t>(v);
    words[i] = key << 16 | static_cast<std::uint32_t>(i);
    ++lowStart[key & 0xFF];
    ++highStart[key >> 8];
  }
  // Counts into the first slot of each byte value.
  std::exclusive_scan(lowStart.begin(), lowStart.end(), lowStart.begin(), 0u);
  std::exclusive_scan(highStart.begin(), highStart.end(), highStart.begin(), 0u);
  for (std::size_t i = 0; i < n; ++i) byLowByte[lowStart[(words[i] >> 16) & 0xFF]++] = words[i];
  // Stable, so words with the same high byte stay in the order of their low byte.
  for (std::size_t i = 0; i < n; ++i) words[highStart[byLowByte[i] >> 24]++] = byLowByte[i];
  // In key order a value's place is its position plus one, unless it equals the value
  // before it, whose place it shares.
  std::uint32_t previousKey = 0;
  int place = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t key = words[k] >> 16;
    if (k == 0 || key != previousKey) place = static_cast<int>(k) + 1;
    previousKey = key;
    places[words[k] & 0xFFFF] = place;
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
  if (!RankByRadix(values, places)) RankBySorting(values, places);
  return places;
}

}  // namespace tavrino
