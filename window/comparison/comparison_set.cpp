/*
 * Turns a course into what the runner pickers and the chart need. BuildComparisonSet filters the
 * runners by the slot names from GroupNamesOfSlots and puts the best-legs record in front. The
 * picker entries number that set from 1, and ChooseChartRunners turns the numbers back into
 * pointers, so the set must stay unchanged while those are in use.
 */
#include "window/comparison/comparison_set.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace virelka {

GroupSlotNames GroupNamesOfSlots(const CCourse& course) {
  GroupSlotNames names;
  for (int slot = 0; slot < kGroupSlots; ++slot) {
    if (course.groups.Has(slot + 1)) names[slot] = course.groups.Item(slot + 1);
  }
  return names;
}

std::vector<RunnerRecord> BuildComparisonSet(const CCourse& course, const GroupSlotStates& groupOn,
                                             const GroupSlotNames& groupNames) {
  std::vector<RunnerRecord> set;
  if (course.key.controls <= 0) return set;

  RunnerRecord ideal;
  ideal.Clear();
  ideal.SetName(kIdealRunnerName);
  set.push_back(ideal);
  for (const RunnerRecord& runner : course.runners) {
    for (int slot = 0; slot < kGroupSlots; ++slot) {
      if (groupOn[slot] != 0 && groupNames[slot] == runner.Group()) set.push_back(runner);
    }
  }
  // Only the ideal record is there, so no runner matched and there is nothing to compare.
  if (set.size() == 1) {
    set.clear();
    return set;
  }

  // Slot legCount holds the finish leg of runners whose line lists it; the records
  // end at slot 40, which bounds the leg count.
  const int lastSlot = std::min(course.legCount, std::int32_t{kSplitSlots - 1});
  std::int64_t result = 0;
  for (int j = 0; j <= lastSlot; ++j) {
    std::int32_t best = 0;
    for (std::size_t k = 1; k < set.size(); ++k) {
      const std::int32_t split = set[k].splits[j];
      // Zero and negative times count as missing: 70, 0, 64 gives 64, not 0.
      if (split > 0 && (best == 0 || split < best)) best = split;
    }
    set[0].splits[j] = best;
    result += best;
  }
  // Absurd leg times could add up past the 32-bit range; the sum then stops at its top.
  set[0].result = static_cast<std::int32_t>(std::min<std::int64_t>(result, std::numeric_limits<std::int32_t>::max()));
  return set;
}

std::vector<PickerEntry> RunnerPickerEntries(const std::vector<RunnerRecord>& set) {
  std::vector<PickerEntry> entries;
  if (set.empty()) return entries;
  entries.push_back(PickerEntry{"", 0});
  for (std::size_t k = 1; k <= set.size(); ++k) {
    entries.push_back(PickerEntry{std::string(set[k - 1].Name()), static_cast<int>(k)});
  }
  return entries;
}

ChartRunners ChooseChartRunners(const std::vector<RunnerRecord>& set, int a, int b, int c) {
  const int count = static_cast<int>(set.size());
  auto entry = [&](int itemData) -> const RunnerRecord* {
    // Numbers are one above the index, so 0 and −1 give null.
    return itemData >= 1 && itemData <= count ? &set[static_cast<std::size_t>(itemData - 1)] : nullptr;
  };
  ChartRunners chosen;
  chosen.first = entry(a);
  // A repeated choice is dropped, not moved up: 2, 2, 3 gives entry 1, null and entry 2 of the
  // set.
  chosen.second = b != a ? entry(b) : nullptr;
  chosen.third = c != a && c != b ? entry(c) : nullptr;
  return chosen;
}

}  // namespace virelka
