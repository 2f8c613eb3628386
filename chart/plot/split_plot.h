#pragma once
// The split chart's drawing object: what the chart shows (the course's leg count
// and its own copies of up to three runners), how it is laid out in a client area,
// how it is painted on a device context, and which time lies under a point.

#include <cstdint>
#include <vector>

#include "chart/plot/chart_mode.h"
#include "chart/plot/time_scale.h"
#include "window/model/course.h"
#include "window/model/runner_record.h"
#include "platform/core/device_context.h"

namespace virelka {

/// Width and height in pixels.
struct ChartSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend constexpr bool operator==(const ChartSize&, const ChartSize&) = default;
};

/// Set in ChartHit::flags when a time lies under the point.
inline constexpr std::int32_t CHART_HIT_TIME = 2;

/// The answer of a hit test. The caller zeroes it; the chart only adds
/// CHART_HIT_TIME to flags and writes seconds with it.
struct ChartHit {
  std::int32_t flags = 0;
  std::int32_t reserved = 0;  ///< never written by the chart
  std::int32_t seconds = 0;
};

/// Number of runner slots; slot 0 is drawn red, 1 green, 2 blue.
inline constexpr int kChartSlots = 3;

/// A runner's point of the behind mode: its slot, the control (legCount + 1 is the finish)
/// and its time behind the reference there.
struct BehindPoint {
  int slot = 0;
  int control = 0;
  std::int64_t seconds = 0;
};

class SplitPlot {
 public:
  /// Selects the stock GUI font as label font and creates the pens.
  SplitPlot();
  SplitPlot(const SplitPlot&) = delete;
  SplitPlot& operator=(const SplitPlot&) = delete;

  ChartSize layoutSize;      ///< client size of the current layout; (0, 0) = none
  platform::Font labelFont;  ///< the stock GUI font, selected for all text
  platform::Pen gridPen;     ///< dotted white: ticks and grid lines
  platform::Pen framePen;    ///< solid white: the plot frame
  platform::Pen runnerPens[kChartSlots];
  platform::Colour runnerColours[kChartSlots];
  platform::Rect plotRect;                        ///< L, T, R, B of the plot in client pixels
  std::int32_t charWidth = 0;                     ///< average character width of labelFont
  std::int32_t textHeight = 0;                    ///< character height of labelFont
  bool cumulative = true;                         ///< true: cumulative times; false: each leg
  TimeScale legScale;                             ///< each-leg mode, range maxLeg
  TimeScale cumulativeScale;                      ///< cumulative mode, range maxResult
  std::int32_t legCount = 0;                      ///< split legs drawn before the finish leg
  std::int32_t maxLeg = 0;                        ///< largest leg time of the loaded runners
  std::int32_t maxResult = 0;                     ///< largest result of the loaded runners
  double legWidth = 0;                            ///< width of one leg column
  const RunnerRecord* runners[kChartSlots] = {};  ///< slot i -> runnerCopies[i] while loaded
  RunnerRecord runnerCopies[kChartSlots];
  bool behind = false;                  ///< true: time behind the ideal (set by PaintMode)
  TimeScale behindScale;                ///< behind mode, range maxBehind
  std::int32_t maxBehind = 0;           ///< largest time behind the ideal of the loaded runners
  const RunnerRecord* ideal = nullptr;  ///< -> idealCopy while the behind mode has a reference
  RunnerRecord idealCopy;
  std::vector<virelka::LegMark> legMarks[kChartSlots];  ///< per slot, legs 1 … legCount + 1

  /// Loads the course's leg count and copies of the given runners (each may be null)
  /// into slots 0, 1, 2 and forgets the layout. With no course or no runner the slots
  /// are emptied and the previous leg count and ranges stay. True when both modes
  /// have a positive range.
  bool SetRunners(const CCourse* course, const RunnerRecord* first, const RunnerRecord* second,
                  const RunnerRecord* third);

  /// Back to the state of a new plot: no runners or reference, no leg count, no ranges, no
  /// layout.
  void Clear();
  /// The reference of the behind mode (normally "! Ideal"), copied; null forgets it. Call
  /// after SetRunners, which forgets it too. Sets maxBehind from the loaded runners and
  /// forgets the layout.
  void SetIdeal(const RunnerRecord* reference);
  /// The marks of slot's legs (index 0 for leg 1) in the each-leg mode; SetRunners forgets them.
  void SetLegMarks(int slot, std::vector<virelka::LegMark> marks);
  /// The time runner is behind the reference at control (1 … legCount; legCount + 1 is the
  /// finish): false when the runner or the reference lacks a leg up to it or the time at
  /// it, or there is no reference.
  bool BehindAt(const RunnerRecord& runner, int control, std::int64_t& seconds) const;
  /// Whether the behind line passes over control (1 … legCount): the runner's or the
  /// reference's time there is unknown while later ones may be known.
  bool PassesOver(const RunnerRecord& runner, int control) const;
  /// Paints in any of the three modes; the first two exactly as Paint does.
  bool PaintMode(platform::DeviceContext& dc, virelka::ChartMode mode);

  /// Computes the plot rectangle, the label metrics and both scales for a client of
  /// size (cached per size). False when the size is empty or the font unusable (no
  /// width or height, or either past 2^20 pixels).
  bool Layout(platform::DeviceContext& dc, ChartSize size);
  /// Paints grid and runners in the given mode; false (nothing drawn) without a layout.
  bool Paint(platform::DeviceContext& dc, bool cumulativeMode);
  /// Background, leg columns, frame, leg and time labels, ticks. Always true.
  bool DrawGrid(platform::DeviceContext& dc);
  /// One runner as a polyline with markers (cumulative) or as bars (each leg) in its
  /// slot's third of each column. False when one of its values does not fit the plot;
  /// what was drawn before that stays. A null record draws nothing and is true.
  bool DrawRunner(platform::DeviceContext& dc, const platform::Pen& pen, platform::Colour colour, int slot,
                  const RunnerRecord* record);
  /// The y of a time in the current mode: false when the scale is not valid or the
  /// time maps outside 0 … B − T − 1 pixels above the bottom line.
  bool TimeToY(std::int64_t seconds, std::int32_t& y) const;

  /// Hit test at a client point: false without a layout or outside the client; else
  /// true, with a time added to hit when the point lies inside the plot.
  bool HitTest(platform::Point point, ChartHit& hit) const;
  /// In the behind mode, the point of a runner at the control nearest to point (not the
  /// start), the runner whose point lies nearest in height; false when there is none.
  bool BehindUnder(platform::Point point, BehindPoint& found) const;
  /// The time of row y in the current mode, for rows strictly between the frame lines.
  bool YToTime(std::int32_t y, std::int32_t& seconds) const;

  /// The x of control i (0 = start); the finish is at plotRect.right.
  std::int32_t ControlX(int i) const;

 private:
  /// No runners, reference, marks or layout; the leg count and ranges stay.
  void ForgetRunners();
  /// The grid and the runners in mode, without the each-leg mode's mistake caps; false
  /// (nothing drawn) without a layout.
  bool PaintGridAndRunners(platform::DeviceContext& dc, virelka::ChartMode mode);
  const TimeScale& CurrentScale() const { return behind ? behindScale : cumulative ? cumulativeScale : legScale; }
  std::int64_t CurrentRange() const { return behind ? maxBehind : cumulative ? maxResult : maxLeg; }
  void DrawTicks(platform::DeviceContext& dc);
  /// Slot's third of the column a … b, as the bars take it.
  void BarBounds(std::int32_t a, std::int32_t b, int slot, std::int32_t& left, std::int32_t& right) const;
  /// One runner as a polyline of its time behind the reference, with markers.
  bool DrawBehind(platform::DeviceContext& dc, const platform::Pen& pen, const RunnerRecord* record);
  /// The caps of the legs marked as mistakes, over the bars of the each-leg mode.
  void DrawLegMarks(platform::DeviceContext& dc);
};

}  // namespace virelka
