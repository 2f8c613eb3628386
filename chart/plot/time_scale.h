#pragma once
// Maps 0 … range seconds onto a pixel span and picks tick steps from a fixed
// ladder of round durations.

#include <cstdint>

namespace virelka {

/// The largest ladder step (1, 5, 10, 30, 60, 300, 600, 1800, 3600 s) strictly below
/// value, or 0 when value is 1 or less.
std::int32_t FinerStep(std::int32_t value);

/// The chart's vertical scale. A new scale is not valid and has no steps.
class TimeScale {
 public:
  TimeScale() = default;
  TimeScale(const TimeScale&) = default;
  TimeScale& operator=(const TimeScale&) = default;
  virtual ~TimeScale() = default;

  std::int32_t minorStep = 0;  ///< finest step at least the minimum spacing long; 0 until chosen
  std::int32_t majorStep = 0;  ///< the step walked just before minorStep (or the range); 0 until chosen
  std::int32_t pixels = 0;     ///< span the range maps onto
  std::int32_t range = 0;      ///< seconds that map onto the whole span
  bool valid = false;          ///< pixels and range both non-zero

  /// Stores the span and range, then walks down the ladder from just below range and
  /// keeps the last step whose rounded length is at least minSpacing pixels as the
  /// minor step, the one before it as the major step. When no step qualifies the
  /// steps keep their earlier values.
  void Setup(std::int32_t pixels, std::int32_t range, std::int32_t minSpacing);
  /// length = seconds × pixels ÷ range, rounded as MulDiv rounds; false when not valid.
  bool ToPixels(std::int32_t seconds, std::int32_t& length) const;
  /// seconds = length × range ÷ pixels, rounded as MulDiv rounds; false when not valid.
  bool ToSeconds(std::int32_t length, std::int32_t& seconds) const;
};

}  // namespace virelka
