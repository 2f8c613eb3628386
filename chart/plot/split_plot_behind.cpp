// The behind mode of the split chart (each runner's cumulative time behind the reference,
// which lies on the bottom line) and the mistake caps of the each-leg mode.

#include <algorithm>
#include <limits>

#include "chart/plot/split_plot.h"

namespace virelka {

namespace {

using platform::Point;
using platform::Rect;

constexpr platform::Colour kCertainCap = platform::Rgb(0, 0, 0);
constexpr platform::Colour kUncertainCap = platform::Rgb(255, 255, 255);
// The behind scale's range when no runner is behind the reference, in seconds.
constexpr std::int64_t kLeastBehindRange = 60;
// Rows of a bar's top that a mistake cap covers.
constexpr std::int32_t kCapRows = 3;

}  // namespace

void SplitPlot::SetIdeal(const RunnerRecord* reference) {
  layoutSize = ChartSize{0, 0};
  ideal = nullptr;
  maxBehind = 0;
  if (reference == nullptr) return;
  idealCopy = *reference;
  ideal = &idealCopy;
  std::int64_t largest = 0;
  for (const RunnerRecord* runner : runners) {
    if (runner == nullptr) continue;
    std::int64_t seconds = 0;
    for (int control = 1; control <= legCount + 1; ++control) {
      if (BehindAt(*runner, control, seconds)) {
        largest = std::max(largest, seconds);
      } else if (!PassesOver(*runner, control)) {
        break;
      }
    }
  }
  // Runners never behind it (the reference alone, as after a load) still get the axes and
  // the zero line: the scale spans a minute.
  const bool anyRunner = runners[0] != nullptr || runners[1] != nullptr || runners[2] != nullptr;
  if (largest == 0 && anyRunner) largest = kLeastBehindRange;
  maxBehind = static_cast<std::int32_t>(std::min<std::int64_t>(largest, std::numeric_limits<std::int32_t>::max()));
}

void SplitPlot::SetLegMarks(int slot, std::vector<virelka::LegMark> marks) {
  if (slot < 0 || slot >= kChartSlots) return;
  legMarks[slot] = std::move(marks);
}

bool SplitPlot::BehindAt(const RunnerRecord& runner, int control, std::int64_t& seconds) const {
  if (ideal == nullptr || control < 1 || control > legCount + 1) return false;
  std::int64_t own = 0;
  std::int64_t best = 0;
  const int legs = std::min(control, static_cast<int>(legCount));
  for (int leg = 0; leg < legs; ++leg) {
    if (runner.EndsLegs(leg) || ideal->EndsLegs(leg)) return false;
    own += runner.splits[leg];
    best += ideal->splits[leg];
  }
  if (control <= legCount) {
    if (PassesOver(runner, control)) return false;
    seconds = own - best;
    return true;
  }
  // The finish: "! Ideal"'s result adds up its legs, the finish leg the best one the
  // runners' lines list; another runner as the reference finishes at its own result.
  if (runner.result <= own || ideal->result <= best) return false;
  seconds = std::int64_t{runner.result} - ideal->result;
  return true;
}

bool SplitPlot::PassesOver(const RunnerRecord& runner, int control) const {
  return ideal != nullptr && control <= legCount && (!runner.ControlKnown(control) || !ideal->ControlKnown(control));
}

bool SplitPlot::PaintMode(platform::DeviceContext& dc, virelka::ChartMode mode) {
  if (!PaintGridAndRunners(dc, mode)) return false;
  if (mode == virelka::ChartMode::kEachLeg) DrawLegMarks(dc);
  return true;
}

bool SplitPlot::DrawBehind(platform::DeviceContext& dc, const platform::Pen& pen, const RunnerRecord* record) {
  if (record == nullptr) return true;
  dc.SelectPen(pen);
  std::int32_t previousX = plotRect.left;
  std::int32_t previousY = 0;
  if (!TimeToY(0, previousY)) return false;
  for (int control = 1; control <= legCount + 1; ++control) {
    std::int64_t seconds = 0;
    // A leg without a time ends the line: nothing is known behind it. A control without a
    // time is passed over, the line going straight on to the next known one.
    if (!BehindAt(*record, control, seconds)) {
      if (PassesOver(*record, control)) continue;
      return true;
    }
    std::int32_t y = 0;
    if (!TimeToY(seconds, y)) return false;
    const bool finish = control > legCount;
    const std::int32_t x = finish ? plotRect.right : ControlX(control);
    dc.MoveTo(Point{previousX, previousY});
    dc.LineTo(Point{x, y});
    if (!finish) dc.DrawRectangle(Rect{x - 1, y - 1, x + 2, y + 2});
    previousX = x;
    previousY = y;
  }
  return true;
}

void SplitPlot::DrawLegMarks(platform::DeviceContext& dc) {
  for (int slot = 0; slot < kChartSlots; ++slot) {
    const RunnerRecord* record = runners[slot];
    const std::vector<virelka::LegMark>& marks = legMarks[slot];
    if (record == nullptr || marks.empty()) continue;
    std::int64_t sum = 0;
    for (int leg = 1; leg <= legCount + 1; ++leg) {
      const bool finish = leg > legCount;
      const std::int64_t value = finish ? record->result - sum : record->splits[leg - 1];
      if (!finish) sum += record->splits[leg - 1];
      // A leg without a time of its own has no bar to cap.
      if (!record->LegKnown(leg - 1) || (finish && !record->ControlKnown(legCount))) continue;
      const virelka::LegMark mark = static_cast<std::size_t>(leg - 1) < marks.size()
                                        ? marks[static_cast<std::size_t>(leg - 1)]
                                        : virelka::LegMark::kNone;
      std::int32_t y = 0;
      // As the bars do, a value that does not fit the plot ends the runner.
      if (!TimeToY(value, y)) break;
      if (mark == virelka::LegMark::kNone) continue;
      std::int32_t left = 0;
      std::int32_t right = 0;
      BarBounds(ControlX(leg - 1), finish ? plotRect.right : ControlX(leg), slot, left, right);
      dc.FillRect(Rect{left, y, right, std::min(y + kCapRows, plotRect.bottom)},
                  mark == virelka::LegMark::kMistake ? kCertainCap : kUncertainCap);
    }
  }
}

}  // namespace virelka
