#pragma once
// One runner's times as read from a results file: a fixed-size record copied by value.

#include <cstdint>
#include <string_view>

namespace virelka {

/// Number of leg-time slots of a record; slot 40 is written only by the "! Ideal" runner.
inline constexpr int kSplitSlots = 41;
/// Most leg times a file line may store, and the bound of a course's leg count.
inline constexpr int kMaxStoredSplits = 40;
inline constexpr int kMaxGroupNameBytes = 10;
inline constexpr int kMaxRunnerNameBytes = 26;

struct RunnerRecord {
  char group[kMaxGroupNameBytes + 1];  ///< NUL-terminated, Windows-1251
  char name[kMaxRunnerNameBytes + 1];  ///< NUL-terminated, Windows-1251
  std::int32_t result;                 ///< seconds; 0 means no result
  std::int32_t splits[kSplitSlots];    ///< slot k: time of leg k+1 in seconds; 0 ends the list

  /// Both texts empty, the result and every slot 0.
  void Clear();
  /// The largest of slots 0 to 39, or 0 when none of them is positive.
  std::int32_t LargestSplit() const;

  /// Copies text into group or name, cut to the field's capacity.
  void SetGroup(std::string_view text);
  void SetName(std::string_view text);
  std::string_view Group() const { return group; }
  std::string_view Name() const { return name; }
};

}  // namespace virelka
