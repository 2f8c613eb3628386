/*
 * Answers what lies under a point given in layout coordinates. HitTest succeeds anywhere inside
 * the layout but adds a time only over the plot rectangle, where YToTime turns the height above
 * the bottom edge back into seconds.
 */
#include "chart/plot/split_plot.h"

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
  // With top 10 and bottom 110, y = 11 gives d = 99 and is accepted, while y = 10 gives 100 and is
  // refused.
  if (d < 0 || d >= std::int64_t{plotRect.bottom} - plotRect.top) return false;
  return CurrentScale().ToSeconds(static_cast<std::int32_t>(d), seconds);
}

}  // namespace virelka
