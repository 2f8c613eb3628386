#pragma once
// The computing half of the main window's runner choice: which runners of a course
// form the comparison set, the "! Ideal" runner of their best legs, the entries of
// the runner pickers and which set entries go to the chart's three slots.

#include <array>
#include <string>
#include <vector>

#include "window/model/course.h"
#include "window/model/runner_record.h"

namespace virelka {

/// Number of group toggle buttons; a course's later groups get none.
inline constexpr int kGroupSlots = 11;

/// Name of the virtual runner of best legs, entry 0 of a non-empty set.
inline constexpr const char* kIdealRunnerName = "! Ideal";

/// Check state of each toggle slot: non-zero is on.
using GroupSlotStates = std::array<int, kGroupSlots>;
/// Group shown on each toggle slot (Windows-1251); empty for a slot without a group.
using GroupSlotNames = std::array<std::string, kGroupSlots>;

/// The names the toggle slots show for course: group s + 1 on slot s, empty past its
/// last group.
GroupSlotNames GroupNamesOfSlots(const CCourse& course);

/// The comparison set of course: empty when the course has no controls (runners
/// before any group line) or no runner of a group that is on; otherwise "! Ideal"
/// followed by copies of the runners whose group is on a slot that is on, in the
/// course's runner order. "! Ideal" has, for legs 0 … legCount, the smallest
/// positive leg time among them (0 where none has one) and their sum as result.
std::vector<RunnerRecord> BuildComparisonSet(const CCourse& course, const GroupSlotStates& groupOn,
                                             const GroupSlotNames& groupNames);

/// One entry of a runner picker.
struct PickerEntry {
  std::string text;    ///< the runner's name, in the file's encoding
  int itemData = 0;    ///< 0 for the empty entry, else k for set entry k − 1
  std::string detail;  ///< shown beside the name in the open list: group, (place), result
  friend bool operator==(const PickerEntry&, const PickerEntry&) = default;
};

/// The entries of a runner picker in the order they are added (the picker sorts
/// them): the empty entry, then every set entry's name, with its group, its place in the
/// group among the set (equal results share a place) and its result as detail; "! Ideal"
/// with its result only. None for an empty set.
std::vector<PickerEntry> RunnerPickerEntries(const std::vector<RunnerRecord>& set);

/// The records for chart slots 0, 1, 2.
struct ChartRunners {
  const RunnerRecord* first = nullptr;
  const RunnerRecord* second = nullptr;
  const RunnerRecord* third = nullptr;
};

/// Set entries for the item data a, b, c of the three pickers' selections (−1 for no
/// selection). An item data that names no entry gives null, and so does one equal to
/// an earlier picker's. The pointers point into set.
ChartRunners ChooseChartRunners(const std::vector<RunnerRecord>& set, int a, int b, int c);

}  // namespace virelka
