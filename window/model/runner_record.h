#pragma once
// One runner's times as read from a results file: a fixed-size record copied by value.

#include <cstdint>
#include <string>
#include <string_view>

namespace virelka {

/// Number of leg-time slots of a record; slot 40 is written only by the "! Ideal" runner.
inline constexpr int kSplitSlots = 41;
/// Most leg times a file line may store, and the bound of a course's leg count.
inline constexpr int kMaxStoredSplits = 40;
inline constexpr int kMaxGroupNameBytes = 10;
inline constexpr int kMaxRunnerNameBytes = 26;

/// A record's leg slots as bits: bit k stands for slot k.
using SlotMask = std::uint64_t;

struct RunnerRecord {
  char group[kMaxGroupNameBytes + 1];  ///< NUL-terminated, Windows-1251
  char name[kMaxRunnerNameBytes + 1];  ///< NUL-terminated, Windows-1251
  std::int32_t result;                 ///< seconds; 0 means no result
  std::int32_t splits[kSplitSlots];    ///< slot k: time of leg k+1 in seconds; 0 ends the list
  /// Legs whose own time is not known (a punch beside them is missing, or the file gives
  /// 0 s or less). Such a slot does not end the list: the slots still add up to the time at
  /// every control that is known, the last slot before a known control carrying the time
  /// of the whole unknown stretch. Only records of the other formats set bits.
  SlotMask unknownLegs;
  /// Controls whose time is not known: bit k for control k + 1 (a missing punch).
  SlotMask unknownControls;
  /// An imported group or runner name that the fixed field would cut, whole (UTF-8);
  /// empty when the field holds the whole text.
  std::string longGroup;
  std::string longName;

  /// Both texts empty, the result, every slot and both masks 0.
  void Clear();
  /// The largest of slots 0 to 39 whose leg is known, or 0 when none of them is positive.
  std::int32_t LargestSplit() const;

  /// Copies text into group or name, cut to the field's capacity (the QLX field rules).
  void SetGroup(std::string_view text);
  void SetName(std::string_view text);
  /// Keeps text whole: in the field when it fits, else in longGroup or longName.
  void SetWholeGroup(std::string_view text);
  void SetWholeName(std::string_view text);
  std::string_view Group() const { return longGroup.empty() ? std::string_view(group) : longGroup; }
  std::string_view Name() const { return longName.empty() ? std::string_view(name) : longName; }

  /// Whether leg slot (0-based) has a time of its own.
  bool LegKnown(int slot) const { return slot < 0 || slot >= 64 || (unknownLegs >> slot & 1U) == 0; }
  /// Whether the time at control (1-based; 0 is the start) is known.
  bool ControlKnown(int control) const {
    return control <= 0 || control > 64 || (unknownControls >> (control - 1) & 1U) == 0;
  }
  /// Whether slot ends the list of leg times: no time there and the leg not marked unknown.
  bool EndsLegs(int slot) const { return splits[slot] <= 0 && LegKnown(slot); }

  friend bool operator==(const RunnerRecord&, const RunnerRecord&) = default;
};

}  // namespace virelka
