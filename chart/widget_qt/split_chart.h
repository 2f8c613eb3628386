#pragma once
// The chart child window of the main dialog: owns the plot, repaints it when the
// dialog hands it new runners or another mode, and tells the time under the mouse.

#include <QFrame>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"

namespace virelka {

class CSplitChart : public QFrame {
  Q_OBJECT

 public:
  CSplitChart();

  /// Makes this a visible child of parent at (0, 100) sized 300 × 200 with a sunken
  /// one-pixel edge; the parent places it afterwards. Always true.
  bool Create(QWidget* parent);
  /// Remembers which of the runners were given, hands all four to the plot (copies)
  /// and repaints with a new layout. Each argument may be null. Always true.
  bool SetRunners(const CCourse* course, const RunnerRecord* first, const RunnerRecord* second,
                  const RunnerRecord* third);
  /// Empties the chart as if new: no runners, no leg columns, no time grid; repaints.
  void Clear();
  /// Cumulative (true) or each-leg (false) mode; repaints only when it changes.
  void SetMode(bool cumulativeMode);
  /// Any of the three modes; repaints only when it changes.
  void SetChartMode(virelka::ChartMode mode);
  virelka::ChartMode Mode() const { return m_mode; }
  /// After SetRunners: the reference of the behind mode (null for none) and the mistake
  /// marks of each slot's legs; repaints.
  void SetAnalysis(const RunnerRecord* reference, const std::vector<virelka::LegMark> (&marks)[kChartSlots]);
  /// Whether the last SetRunners gave slot 0 … 2 a runner.
  bool HasRunner(int slot) const;
  /// Hit test at the mouse cursor: false when the cursor cannot be read, lies outside
  /// the client area or there is no layout; else true with the time, if any, in hit.
  bool GetCursorHit(ChartHit& hit) const;
  /// In the behind mode, the runner's point at the control nearest to the mouse cursor
  /// (SplitPlot::BehindUnder); false when there is none or the cursor is off the chart.
  bool GetCursorBehind(BehindPoint& found) const;

  /// Records the chart's drawing as the screen shows it (the client area, origin at its
  /// top-left) into recording, laid out first if no paint has done it; the client's size.
  QSize RecordDrawing(platform::RecordingDC& recording);
  /// The client area: inside the edge, in widget coordinates.
  QRect ClientRect() const { return contentsRect(); }
  /// The plot, for readers that need what was laid out.
  const SplitPlot& Plot() const { return m_plot; }
  bool Cumulative() const { return cumulative; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  /// Lays the plot out for the client size and paints it.
  void OnPaint();

 private:
  SplitPlot m_plot;
  bool cumulative = true;
  virelka::ChartMode m_mode = virelka::ChartMode::kCumulative;
  bool slotGiven[kChartSlots] = {false, false, false};
};

}  // namespace virelka
