/*
 * Paints the chart: margins and leg columns first, then frame, labels and ticks, then the runners
 * on top in slot order. Paint and PaintMode both arrive at PaintGridAndRunners, which needs a
 * finished layout and stores the mode in behind and cumulative before anything is drawn.
 * DrawRunner reads cumulative to choose between a line and bars, and the behind mode goes to
 * DrawBehind. BarBounds is shared with DrawLegMarks, so mistake caps sit exactly on the bars.
 */
#include <string>

#include "chart/plot/format_min_sec.h"
#include "chart/plot/split_plot.h"
#include "chart/plot/time_labels.h"

namespace virelka {

namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;

constexpr platform::Colour kGrey = Rgb(192, 192, 192);
constexpr platform::Colour kDarkGrey = Rgb(160, 160, 160);
constexpr platform::Colour kBlack = Rgb(0, 0, 0);

// "С" (start) and "Ф" (finish) in Windows-1251.
constexpr const char* kStartLabel = "\xD1";
constexpr const char* kFinishLabel = "\xD4";

}  // namespace

// Draws no mistake caps, not even in the each-leg mode; those come from PaintMode.
bool SplitPlot::Paint(platform::DeviceContext& dc, bool cumulativeMode) {
  return PaintGridAndRunners(dc, cumulativeMode ? virelka::ChartMode::kCumulative : virelka::ChartMode::kEachLeg);
}

bool SplitPlot::PaintGridAndRunners(platform::DeviceContext& dc, virelka::ChartMode mode) {
  if (layoutSize.width <= 0 || layoutSize.height <= 0) return false;
  const int saved = dc.Save();
  // The flag outlives the paint: BehindUnder answers only while it is set.
  behind = mode == virelka::ChartMode::kBehind;
  // The behind mode keeps the other modes' choice for when it is left.
  if (!behind) cumulative = mode == virelka::ChartMode::kCumulative;
  DrawGrid(dc);
  for (int slot = 0; slot < kChartSlots; ++slot) {
    // A runner with a value that does not fit stops early and returns false; the result is dropped
    // so that the other slots are still drawn.
    if (behind) {
      DrawBehind(dc, runnerPens[slot], runners[slot]);
    } else {
      DrawRunner(dc, runnerPens[slot], runnerColours[slot], slot, runners[slot]);
    }
  }
  dc.Restore(saved);
  return true;
}

bool SplitPlot::DrawGrid(platform::DeviceContext& dc) {
  const std::int32_t width = layoutSize.width;
  const std::int32_t height = layoutSize.height;
  const std::int32_t left = plotRect.left;
  const std::int32_t top = plotRect.top;
  const std::int32_t right = plotRect.right;
  const std::int32_t bottom = plotRect.bottom;

  // These four bands and the leg columns together cover the whole layout size, which the widget
  // counts on because it erases nothing.
  dc.FillRect(Rect{0, 0, width, top}, kGrey);
  dc.FillRect(Rect{0, top, left, bottom}, kGrey);
  dc.FillRect(Rect{right, top, width, bottom}, kGrey);
  dc.FillRect(Rect{0, bottom, width, height}, kGrey);

  for (int leg = 1; leg <= legCount + 1; ++leg) {
    const std::int32_t columnRight = leg <= legCount ? ControlX(leg) : right;
    dc.FillRect(Rect{ControlX(leg - 1), top, columnRight, bottom}, leg % 2 == 1 ? kDarkGrey : kGrey);
  }

  dc.SelectPen(framePen);
  dc.SelectFont(labelFont);
  dc.MoveTo(Point{left, top});
  dc.LineTo(Point{right, top});
  dc.LineTo(Point{right, bottom});
  dc.LineTo(Point{left, bottom});
  dc.LineTo(Point{left, top});

  dc.SelectPen(gridPen);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColour(kBlack);
  for (int control = 1; control <= legCount; ++control) {
    dc.DrawText(Point{ControlX(control) - 3, bottom + 2}, std::to_string(control));
  }
  dc.DrawText(Point{left - 3, bottom + 2}, kStartLabel);
  dc.DrawText(Point{right - 3, bottom + 2}, kFinishLabel);

  // Comes last because it switches the text alignment to right, which would shift the control
  // labels; it also relies on the pen, font and colour selected above.
  DrawTicks(dc);
  return true;
}

void SplitPlot::DrawTicks(platform::DeviceContext& dc) {
  const TimeScale& scale = CurrentScale();
  const std::int64_t range = CurrentRange();
  const std::int64_t minor = scale.minorStep;
  const std::int64_t major = scale.majorStep;
  const std::int64_t span = plotRect.bottom - plotRect.top - 1;
  const std::int32_t left = plotRect.left;
  const std::int32_t bottom = plotRect.bottom;

  if (minor > 0 && minor < range && TicksFit(minor, range, span)) {
    for (std::int64_t t = minor; t < range; t += minor) {
      // Multiples of the major step are left to the labelled lines below: with steps 30 and 60 and
      // a range of 200, short ticks fall at 30, 90 and 150.
      if (major > 0 && t % major == 0) continue;
      std::int32_t p = 0;
      if (!scale.ToPixels(static_cast<std::int32_t>(t), p)) continue;
      dc.MoveTo(Point{left - 3, bottom - p});
      dc.LineTo(Point{left + 1, bottom - p});
    }
  }

  dc.SetTextAlign(platform::TextAlign::kRight);
  for (const std::int32_t t : LabelledTimes(scale, range, span)) {
    std::int32_t p = 0;
    if (!scale.ToPixels(t, p)) continue;
    const std::int32_t y = bottom - p;
    dc.MoveTo(Point{left - 7, y});
    dc.LineTo(Point{plotRect.right, y});
    dc.DrawText(Point{left - 7, y - textHeight / 2}, FormatMinSec(t));
  }
}

// q is a third of the column without its gaps, and the middle slot takes the division's remainder.
// For a = 100 and b = 144, q is 13: slot 0 gets 102 to 115, slot 1 gets 115 to 130 and slot 2 gets
// 130 to 143.
void SplitPlot::BarBounds(std::int32_t a, std::int32_t b, int slot, std::int32_t& left, std::int32_t& right) const {
  const std::int32_t q = (b - a - 3) / 3;
  left = a + 2;
  right = a + 2 + q;
  if (slot == 1) {
    left = a + 2 + q;
    right = b - 1 - q;
  } else if (slot == 2) {
    left = b - 1 - q;
    right = b - 1;
  }
}

bool SplitPlot::DrawRunner(platform::DeviceContext& dc, const platform::Pen& pen, platform::Colour colour, int slot,
                           const RunnerRecord* record) {
  if (record == nullptr) return true;
  dc.SelectPen(pen);

  const std::int32_t bottom = plotRect.bottom;
  // One of the three sub-columns of the column a … b; together they tile a + 2 … b − 2.
  auto drawBar = [&](std::int32_t a, std::int32_t b, std::int32_t y) {
    std::int32_t barLeft = 0;
    std::int32_t barRight = 0;
    BarBounds(a, b, slot, barLeft, barRight);
    dc.FillRect(Rect{barLeft, y, barRight, bottom}, colour);
  };

  std::int32_t previousX = plotRect.left;
  std::int64_t previousValue = 0;
  std::int64_t sum = 0;
  for (int leg = 1; leg <= legCount; ++leg) {
    const std::int32_t x = ControlX(leg);
    const std::int32_t split = record->splits[leg - 1];
    // Added before the skip below, so a passed-over control's split still counts in the next
    // cumulative value.
    sum += split;
    // Across a control without a time the line goes straight on to the next known one;
    // a leg without a time of its own gets no bar.
    if (cumulative ? !record->ControlKnown(leg) : !record->LegKnown(leg - 1)) {
      // Bars need the true left edge of their column, so it moves on even past a missing leg; the
      // cumulative line keeps its last drawn point instead.
      if (!cumulative) previousX = x;
      continue;
    }
    std::int32_t previousY = 0;
    if (!TimeToY(previousValue, previousY)) return false;
    const std::int64_t value = cumulative ? sum : split;
    std::int32_t y = 0;
    if (!TimeToY(value, y)) return false;
    if (cumulative) {
      dc.MoveTo(Point{previousX, previousY});
      dc.LineTo(Point{x, y});
      dc.DrawRectangle(Rect{x - 1, y - 1, x + 2, y + 2});
    } else {
      drawBar(previousX, x, y);
    }
    previousX = x;
    previousValue = value;
  }

  // The finish leg is what the result leaves after the splits: 300 and 420 with a result of 800
  // give 80.
  const std::int64_t finish = cumulative ? std::int64_t{record->result} : record->result - sum;
  std::int32_t y = 0;
  if (!TimeToY(finish, y)) return false;
  if (cumulative) {
    std::int32_t previousY = 0;
    if (!TimeToY(previousValue, previousY)) return false;
    dc.MoveTo(Point{previousX, previousY});
    dc.LineTo(Point{plotRect.right, y});
  } else if (record->ControlKnown(legCount) && record->LegKnown(legCount)) {
    drawBar(previousX, plotRect.right, y);
  }
  return true;
}

}  // namespace virelka
