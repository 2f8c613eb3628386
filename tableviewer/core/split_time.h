#pragma once
// Tavrino's time values: durations in seconds as floating-point numbers.

namespace tavrino {

/// A duration in seconds: a result, a leg time, a cumulative time or a best time.
using SplitTime = double;

/// The value of "9:59:59": stands for a time that is absent or could not be read.
inline constexpr SplitTime MissingTime = 35999.0;

/// True for a time that is there; 9:59:59 or more counts as missing.
inline bool IsPresentTime(SplitTime time) { return time < MissingTime; }

}  // namespace tavrino
