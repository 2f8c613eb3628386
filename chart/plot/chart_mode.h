#pragma once
// The split chart's modes and the marks of its each-leg mode.

#include <cstdint>

namespace virelka {

/// What the chart shows: cumulative times, each leg's time, or the cumulative time behind
/// the reference runner ("! Ideal") at each control.
enum class ChartMode { kCumulative, kEachLeg, kBehind };

/// A leg's mark in the each-leg mode, from the loss analysis.
enum class LegMark : std::uint8_t {
  kNone,
  kMistake,           ///< a mistake: a black cap on the bar
  kUncertainMistake,  ///< a mistake whose loss is uncertain: a white cap on the bar
};

}  // namespace virelka
