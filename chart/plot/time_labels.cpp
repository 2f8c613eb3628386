/*
 * Lists the times to label by stepping through the multiples of the major step, once TicksFit has
 * accepted their density.
 */
#include "chart/plot/time_labels.h"

namespace virelka {

std::vector<std::int32_t> LabelledTimes(const TimeScale& scale, std::int64_t range, std::int64_t span) {
  std::vector<std::int32_t> times;
  const std::int64_t major = scale.majorStep;
  if (major <= 0 || major >= range || !TicksFit(major, range, span)) return times;
  for (std::int64_t t = major; t < range; t += major) times.push_back(static_cast<std::int32_t>(t));
  return times;
}

// For a range of 3600 and a span of 200, step 10 is refused (360 lines) and step 60 passes.
// Testing step first avoids dividing by zero.
bool TicksFit(std::int64_t step, std::int64_t range, std::int64_t span) { return step > 0 && range / step <= span; }

}  // namespace virelka
