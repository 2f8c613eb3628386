/*
 * Turns a point on the laid-out chart back into data: the time at its pixel row, or the runner
 * whose behind line passes nearest. HitTest goes through YToTime, which inverts the scale, while
 * BehindUnder maps each runner's time forward with BehindAt and TimeToY and compares pixel rows.
 * Neither answers until a layout exists.
 */
#include "chart/plot/split_plot.h"

#include <cstdlib>

namespace virelka {

bool SplitPlot::HitTest(platform::Point point, ChartHit& hit) const {
  if (layoutSize.width <= 0 || layoutSize.height <= 0) return false;
  if (point.x < 0 || point.y < 0 || point.x >= layoutSize.width || point.y >= layoutSize.height) return false;
  std::int32_t seconds = 0;
  const bool inPlot =
      plotRect.left <= point.x && point.x < plotRect.right && plotRect.top <= point.y && point.y < plotRect.bottom;
  if (inPlot && YToTime(point.y, seconds)) {
    hit.seconds = seconds;
    hit.flags |= CHART_HIT_TIME;
  }
  return true;
}

bool SplitPlot::YToTime(std::int32_t y, std::int32_t& seconds) const {
  const std::int64_t d = std::int64_t{plotRect.bottom} - y;
  // With bottom 200 and top 20, rows 200 up to 21 give 0 to 179; row 20 is refused, so HitTest
  // returns true there without a time.
  if (d < 0 || d >= std::int64_t{plotRect.bottom} - plotRect.top) return false;
  return CurrentScale().ToSeconds(static_cast<std::int32_t>(d), seconds);
}

bool SplitPlot::BehindUnder(platform::Point point, BehindPoint& found) const {
  if (!behind || layoutSize.width <= 0 || legWidth <= 0) return false;
  if (point.x < plotRect.left || point.x > plotRect.right || point.y < plotRect.top || point.y > plotRect.bottom)
    return false;
  // The control whose line is nearest to the point; the start has nobody behind.
  int control = static_cast<int>((point.x - plotRect.left) / legWidth + 0.5);
  // The finish lies on plotRect.right, so its distance is compared on its own; on a tie the
  // control wins.
  if (control > legCount || std::abs(plotRect.right - point.x) < std::abs(ControlX(control) - point.x))
    control = legCount + 1;
  if (control < 1) return false;
  bool any = false;
  std::int64_t nearest = 0;
  for (int slot = 0; slot < kChartSlots; ++slot) {
    std::int64_t seconds = 0;
    std::int32_t y = 0;
    if (runners[slot] == nullptr || !BehindAt(*runners[slot], control, seconds) || !TimeToY(seconds, y)) continue;
    const std::int64_t distance = std::abs(std::int64_t{y} - point.y);
    if (!any || distance < nearest) {
      found = BehindPoint{slot, control, seconds};
      nearest = distance;
      any = true;
    }
  }
  return any;
}

}  // namespace virelka
