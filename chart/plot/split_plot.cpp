#include "chart/plot/split_plot.h"

#include <algorithm>
#include <limits>

#include "chart/plot/format_min_sec.h"
#include "chart/plot/time_labels.h"

namespace virelka {

namespace {

using platform::Rgb;

// Tick marks closer than this many pixels are not offered by the scales.
constexpr std::int32_t kMinTickSpacing = 10;
constexpr std::int32_t kMaxLabelMetric = 1 << 20;
// Time labels end this many pixels left of the plot.
constexpr std::int32_t kLabelGap = 7;

// The width of the widest time label that the scale gets, 0 without labels.
std::int32_t WidestLabel(platform::DeviceContext& dc, const TimeScale& scale, std::int64_t range, std::int64_t span) {
  std::int32_t widest = 0;
  for (const std::int32_t t : LabelledTimes(scale, range, span)) {
    widest = std::max(widest, dc.TextWidth(FormatMinSec(t)));
  }
  return widest;
}

}  // namespace

SplitPlot::SplitPlot()
    : labelFont(platform::Font::kDefaultGui), runnerColours{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)} {
  gridPen = platform::Pen{platform::PenStyle::kDot, Rgb(255, 255, 255)};
  framePen = platform::Pen{platform::PenStyle::kSolid, Rgb(255, 255, 255)};
  for (int slot = 0; slot < kChartSlots; ++slot) {
    runnerPens[slot] = platform::Pen{platform::PenStyle::kSolid, runnerColours[slot]};
    runnerCopies[slot].Clear();
  }
  idealCopy.Clear();
}

void SplitPlot::ForgetRunners() {
  layoutSize = ChartSize{0, 0};
  for (const RunnerRecord*& runner : runners) runner = nullptr;
  ideal = nullptr;
  maxBehind = 0;
  for (std::vector<virelka::LegMark>& marks : legMarks) marks.clear();
}

bool SplitPlot::SetRunners(const CCourse* course, const RunnerRecord* first, const RunnerRecord* second,
                           const RunnerRecord* third) {
  ForgetRunners();
  if (course == nullptr || (first == nullptr && second == nullptr && third == nullptr)) return false;

  // The records hold 40 stored legs, so a leg count outside 0 … 40 cannot be drawn.
  legCount = std::clamp(course->legCount, std::int32_t{0}, std::int32_t{kMaxStoredSplits});
  const RunnerRecord* given[kChartSlots] = {first, second, third};
  for (int slot = 0; slot < kChartSlots; ++slot) {
    if (given[slot] == nullptr) continue;
    runnerCopies[slot] = *given[slot];
    runners[slot] = &runnerCopies[slot];
  }
  maxResult = 0;
  for (const RunnerRecord* runner : runners) {
    if (runner != nullptr && runner->result > maxResult) maxResult = runner->result;
  }
  maxLeg = 0;
  for (const RunnerRecord* runner : runners) {
    if (runner != nullptr && runner->LargestSplit() > maxLeg) maxLeg = runner->LargestSplit();
  }
  if (maxResult == 0) return false;
  return maxLeg != 0;
}

void SplitPlot::Clear() {
  ForgetRunners();
  legCount = 0;
  maxLeg = 0;
  maxResult = 0;
  legScale = TimeScale();
  cumulativeScale = TimeScale();
  behindScale = TimeScale();
}

bool SplitPlot::Layout(platform::DeviceContext& dc, ChartSize size) {
  if (size == layoutSize) return true;
  layoutSize = ChartSize{0, 0};
  if (size.width <= 0 || size.height <= 0) return false;

  charWidth = 0;
  textHeight = 0;
  const platform::Font previous = dc.SelectFont(labelFont);
  const platform::TextMetrics metrics = dc.FontMetrics();
  dc.SelectFont(previous);
  charWidth = metrics.averageCharWidth > 0 ? metrics.averageCharWidth : metrics.maxCharWidth;
  textHeight = metrics.height;
  if (charWidth <= 0 || textHeight <= 0) return false;
  // No real font comes near this; a context that claims more leaves no room for a plot,
  // and the sums below would leave the 32-bit range.
  if (charWidth > kMaxLabelMetric || textHeight > kMaxLabelMetric) return false;

  plotRect.top = 10;
  plotRect.right = size.width - 10;
  plotRect.bottom = size.height - textHeight - 5;
  // The scales depend on the plot's height only, so they are ready before the margin.
  const std::int32_t span = plotRect.bottom - plotRect.top - 1;
  cumulativeScale.Setup(span, maxResult, kMinTickSpacing);
  legScale.Setup(span, maxLeg, kMinTickSpacing);
  behindScale.Setup(span, maxBehind, kMinTickSpacing);
  // Six average characters hold "00:00" and its gap; longer times ("150:00") and fonts
  // with wide digits need the room their widest label takes, in either mode.
  dc.SelectFont(labelFont);
  const std::int32_t widest =
      std::max(WidestLabel(dc, cumulativeScale, maxResult, span), WidestLabel(dc, legScale, maxLeg, span));
  dc.SelectFont(previous);
  plotRect.left = std::max(6 * charWidth + 5, widest + kLabelGap);
  legWidth = static_cast<double>(plotRect.right - plotRect.left - 1) / static_cast<double>(legCount + 1);
  layoutSize = size;
  return true;
}

std::int32_t SplitPlot::ControlX(int i) const { return static_cast<std::int32_t>(plotRect.left + i * legWidth); }

bool SplitPlot::TimeToY(std::int64_t seconds, std::int32_t& y) const {
  // A running sum can leave the 32-bit range; such a time fits no plot.
  if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  std::int32_t length = 0;
  if (!CurrentScale().ToPixels(static_cast<std::int32_t>(seconds), length)) return false;
  if (length < 0 || length >= plotRect.bottom - plotRect.top) return false;
  y = plotRect.bottom - length;
  return true;
}

}  // namespace virelka
