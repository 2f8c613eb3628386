/*
 * Converts between seconds and pixels in proportion and chooses the tick steps. Setup has to run
 * with a non-zero span and range before either conversion succeeds, and it sets valid early
 * because it measures its own steps with ToPixels.
 */
#include "chart/plot/time_scale.h"

#include "platform/core/mul_div.h"

namespace virelka {

std::int32_t FinerStep(std::int32_t value) {
  if (value <= 1) return 0;
  if (value <= 5) return 1;
  if (value <= 10) return 5;
  if (value <= 30) return 10;
  if (value <= 60) return 30;
  if (value <= 300) return 60;
  if (value <= 600) return 300;
  if (value <= 1800) return 600;
  if (value <= 3600) return 1800;
  return 3600;
}

// With 300 pixels, range 1000 and spacing 10, steps 600, 300 and 60 measure 180, 90 and 18 pixels;
// 30 measures 9, so minor is 60 and major 300.
void TimeScale::Setup(std::int32_t newPixels, std::int32_t newRange, std::int32_t minSpacing) {
  valid = false;
  pixels = newPixels;
  range = newRange;
  valid = pixels != 0 && range != 0;

  std::int32_t previous = range;
  std::int32_t step = FinerStep(range);
  std::int32_t length = 0;
  if (!ToPixels(step, length)) return;
  // Step 0 measures 0 pixels, so without the second test a minSpacing of 0 would loop forever.
  while (length >= minSpacing && step > 0) {
    majorStep = previous;
    minorStep = step;
    previous = step;
    step = FinerStep(step);
    if (!ToPixels(step, length)) return;
  }
}

bool TimeScale::ToPixels(std::int32_t seconds, std::int32_t& length) const {
  if (!valid || range == 0) return false;
  length = platform::MulDiv(seconds, pixels, range);
  return true;
}

bool TimeScale::ToSeconds(std::int32_t length, std::int32_t& seconds) const {
  if (!valid || pixels == 0) return false;
  seconds = platform::MulDiv(length, range, pixels);
  return true;
}

}  // namespace virelka
