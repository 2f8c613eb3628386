#include "window/model/course.h"

#include <algorithm>

namespace virelka {

std::string CCourse::Label() const {
  std::string label;
  for (int i = 1; groups.Has(i); ++i) {
    // The test looks at the text built so far, so an empty first name adds no separator.
    if (!label.empty()) label += ", ";
    label += groups.Item(i);
  }
  return label;
}

std::int32_t FinishLegIndex(const RunnerRecord& record) {
  std::int64_t sum = 0;  // 40 slots of int32 can exceed 32 bits
  for (int i = 0; i < kMaxStoredSplits; ++i) {
    sum += record.splits[i];
    if (sum >= record.result || record.EndsLegs(i)) return i;
  }
  return -1;
}

void CCourse::SettleLegCount() {
  std::int32_t found = 0;
  for (const RunnerRecord& r : runners) found = std::max(found, FinishLegIndex(r));
  if (found > 0 && legCount > found) legCount = found;
}

}  // namespace virelka
