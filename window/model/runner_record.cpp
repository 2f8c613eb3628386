#include "window/model/runner_record.h"

#include <algorithm>
#include <cstring>

namespace virelka {
namespace {

template <std::size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  const std::size_t n = std::min(text.size(), N - 1);
  // An empty view may have no data at all, which memcpy must not be handed.
  if (n > 0) std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

void RunnerRecord::Clear() {
  // Whole arrays, not just the first byte: records are copied and compared as a whole.
  std::fill(std::begin(group), std::end(group), '\0');
  std::fill(std::begin(name), std::end(name), '\0');
  result = 0;
  std::fill(std::begin(splits), std::end(splits), 0);
  unknownLegs = 0;
  unknownControls = 0;
  longGroup.clear();
  longName.clear();
}

std::int32_t RunnerRecord::LargestSplit() const {
  std::int32_t largest = 0;
  for (int i = 0; i < kMaxStoredSplits; ++i) {
    if (LegKnown(i)) largest = std::max(largest, splits[i]);
  }
  return largest;
}

void RunnerRecord::SetGroup(std::string_view text) { CopyText(group, text); }
void RunnerRecord::SetName(std::string_view text) { CopyText(name, text); }

void RunnerRecord::SetWholeGroup(std::string_view text) {
  CopyText(group, text.size() < sizeof group ? text : std::string_view());
  longGroup.assign(text.size() < sizeof group ? std::string_view() : text);
}

void RunnerRecord::SetWholeName(std::string_view text) {
  CopyText(name, text.size() < sizeof name ? text : std::string_view());
  longName.assign(text.size() < sizeof name ? std::string_view() : text);
}

}  // namespace virelka
