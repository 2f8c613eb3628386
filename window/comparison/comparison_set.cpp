#include "window/comparison/comparison_set.h"

#include "chart/plot/format_min_sec.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace virelka {

namespace {

// The time runner takes from control `from` to control `to` (0 is the start, legCount + 1
// the finish, where the result is the time), when both times are known.
std::optional<std::int64_t> Stretch(const RunnerRecord& runner, int from, int to, int lastSlot) {
  if (!runner.ControlKnown(from) || (to <= lastSlot && !runner.ControlKnown(to))) return std::nullopt;
  std::int64_t before = 0;
  for (int slot = 0; slot < from; ++slot) {
    if (runner.EndsLegs(slot)) return std::nullopt;
    before += runner.splits[slot];
  }
  std::int64_t at = before;
  if (to > lastSlot) return runner.result > 0 ? std::optional<std::int64_t>(runner.result - before) : std::nullopt;
  for (int slot = from; slot < to; ++slot) {
    if (runner.EndsLegs(slot)) return std::nullopt;
    at += runner.splits[slot];
  }
  return at - before;
}

// Where no runner of the set knows a leg because punches are missing (a control that
// failed for everybody), "! Ideal" takes the best time over the whole unknown stretch,
// between the known controls around it, and marks the stretch's legs unknown.
void BridgeUnknownLegs(std::vector<RunnerRecord>& set, int lastSlot) {
  RunnerRecord& ideal = set[0];
  auto unknownToAll = [&](int slot) {
    if (ideal.splits[slot] != 0) return false;
    for (std::size_t k = 1; k < set.size(); ++k) {
      if (!set[k].LegKnown(slot)) return true;
    }
    return false;
  };
  for (int first = 0; first <= lastSlot; ++first) {
    if (!unknownToAll(first)) continue;
    int last = first;
    while (last < lastSlot && unknownToAll(last + 1)) ++last;
    std::int64_t best = 0;
    for (std::size_t k = 1; k < set.size(); ++k) {
      const std::optional<std::int64_t> time = Stretch(set[k], first, last + 1, lastSlot);
      if (time && *time > 0 && (best == 0 || *time < best)) best = *time;
    }
    if (best > 0 && best <= std::numeric_limits<std::int32_t>::max()) {
      for (int slot = first; slot <= last; ++slot) {
        ideal.unknownLegs |= SlotMask{1} << slot;
        if (slot < last) ideal.unknownControls |= SlotMask{1} << slot;
      }
      ideal.splits[last] = static_cast<std::int32_t>(best);
    }
    first = last;
  }
}

// The records keep the legs to control 40 and no further: on a course of 40 controls or more
// the leg (or the stretch) from control 40 to the finish is in no runner's slots, but each
// runner's result less the time at control 40 is its time. The best of them, or 0.
std::int32_t BestLegAfterTheSlots(const std::vector<RunnerRecord>& set) {
  constexpr int kLastControl = kMaxStoredSplits - 1;
  std::int64_t best = 0;
  for (std::size_t k = 1; k < set.size(); ++k) {
    const RunnerRecord& runner = set[k];
    if (runner.result <= 0 || (runner.unknownControls >> kLastControl & 1U) != 0) continue;
    std::int64_t atLastControl = 0;
    for (int slot = 0; slot < kMaxStoredSplits; ++slot) atLastControl += runner.splits[slot];
    const std::int64_t leg = runner.result - atLastControl;
    if (leg > 0 && (best == 0 || leg < best)) best = leg;
  }
  return best <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(best) : 0;
}

}  // namespace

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

  const auto copiesOf = [&](const RunnerRecord& runner) {
    std::size_t copies = 0;
    for (int slot = 0; slot < kGroupSlots; ++slot) {
      if (groupOn[slot] != 0 && groupNames[slot] == runner.Group()) ++copies;
    }
    return copies;
  };
  // Counted first: a set grown a record at a time would hold up to three times a large
  // course's records while it moves them.
  std::size_t size = 1;
  for (const RunnerRecord& runner : course.runners) size += copiesOf(runner);
  set.reserve(size);

  RunnerRecord ideal;
  ideal.Clear();
  ideal.SetName(kIdealRunnerName);
  set.push_back(ideal);
  for (const RunnerRecord& runner : course.runners) {
    for (std::size_t copy = copiesOf(runner); copy > 0; --copy) set.push_back(runner);
  }
  if (set.size() == 1) {
    set.clear();
    return set;
  }

  // Slot legCount holds the finish leg of runners whose line lists it; the records
  // end at slot 40, which bounds the leg count.
  const int lastSlot = std::min(course.legCount, std::int32_t{kSplitSlots - 1});
  for (int j = 0; j <= lastSlot; ++j) {
    std::int32_t best = 0;
    for (std::size_t k = 1; k < set.size(); ++k) {
      const std::int32_t split = set[k].splits[j];
      if (split > 0 && set[k].LegKnown(j) && (best == 0 || split < best)) best = split;
    }
    set[0].splits[j] = best;
  }
  if (lastSlot == kMaxStoredSplits && set[0].splits[lastSlot] == 0) set[0].splits[lastSlot] = BestLegAfterTheSlots(set);
  BridgeUnknownLegs(set, lastSlot);
  std::int64_t result = 0;
  for (int j = 0; j <= lastSlot; ++j) result += set[0].splits[j];
  // Absurd leg times could add up past the 32-bit range; the sum then stops at its top.
  set[0].result = static_cast<std::int32_t>(std::min<std::int64_t>(result, std::numeric_limits<std::int32_t>::max()));
  return set;
}

std::vector<PickerEntry> RunnerPickerEntries(const std::vector<RunnerRecord>& set) {
  std::vector<PickerEntry> entries;
  if (set.empty()) return entries;
  // Places in each group: the set's runners ordered by group and result once (a set
  // may hold hundreds of thousands), a place being one more than the number of runners of
  // the group with a smaller result.
  std::vector<std::size_t> order;
  order.reserve(set.size() - 1);
  for (std::size_t k = 1; k < set.size(); ++k) order.push_back(k);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (set[a].Group() != set[b].Group()) return set[a].Group() < set[b].Group();
    return set[a].result < set[b].result;
  });
  std::vector<int> places(set.size(), 0);
  std::size_t groupStart = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const RunnerRecord& runner = set[order[i]];
    if (i == 0 || set[order[i - 1]].Group() != runner.Group()) {
      groupStart = i;
      places[order[i]] = 1;
    } else if (set[order[i - 1]].result == runner.result) {
      places[order[i]] = places[order[i - 1]];  // equal results share a place
    } else {
      places[order[i]] = static_cast<int>(i - groupStart) + 1;
    }
  }
  entries.push_back(PickerEntry{"", 0, ""});
  for (std::size_t k = 1; k <= set.size(); ++k) {
    const RunnerRecord& runner = set[k - 1];
    std::string detail = FormatMinSec(runner.result);
    if (k > 1) detail = std::string(runner.Group()) + "  (" + std::to_string(places[k - 1]) + ")  " + detail;
    entries.push_back(PickerEntry{std::string(runner.Name()), static_cast<int>(k), std::move(detail)});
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
