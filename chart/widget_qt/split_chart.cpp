/*
 * Hosts the plot in a Qt frame: the setters store runners, mode or analysis and ask for a repaint,
 * and OnPaint then lays the plot out and draws it in client coordinates. The cursor queries shift
 * the mouse position into the same coordinates and ask the plot. They read what the last drawing
 * left, so a mode just set reaches GetCursorBehind only after the next one.
 */
#include "chart/widget_qt/split_chart.h"

#include <QPainter>
#include <QPixmap>

#include "platform/paint_qt/cursor_position.h"
#include "platform/paint_qt/qpainter_dc.h"

namespace virelka {

CSplitChart::CSplitChart() {
  setObjectName(QStringLiteral("splitChart"));
  // The grid covers every client pixel, so nothing is erased before a paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setCursor(Qt::ArrowCursor);
}

bool CSplitChart::Create(QWidget* parent) {
  setParent(parent);
  // Both corners given to QRect lie inside it, so (0, 100) to (299, 299) makes 300 by 200.
  setGeometry(QRect(QPoint(0, 100), QPoint(300, 300) - QPoint(1, 1)));
  show();
  return true;
}

bool CSplitChart::SetRunners(const CCourse* course, const RunnerRecord* first, const RunnerRecord* second,
                             const RunnerRecord* third) {
  slotGiven[0] = first != nullptr;
  slotGiven[1] = second != nullptr;
  slotGiven[2] = third != nullptr;
  m_plot.SetRunners(course, first, second, third);
  update();
  return true;
}

void CSplitChart::Clear() {
  for (bool& given : slotGiven) given = false;
  m_plot.Clear();
  update();
}

void CSplitChart::SetMode(bool cumulativeMode) {
  SetChartMode(cumulativeMode ? virelka::ChartMode::kCumulative : virelka::ChartMode::kEachLeg);
}

void CSplitChart::SetChartMode(virelka::ChartMode mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  // False in the behind mode too, so Cumulative() alone cannot tell that mode from the each-leg
  // one.
  cumulative = mode == virelka::ChartMode::kCumulative;
  update();
}

void CSplitChart::SetAnalysis(const RunnerRecord* reference,
                              const std::vector<virelka::LegMark> (&marks)[kChartSlots]) {
  // SetIdeal measures the runners already in the plot, so it must follow SetRunners, and it zeroes
  // the layout size, which makes RecordDrawing lay out afresh.
  m_plot.SetIdeal(reference);
  for (int slot = 0; slot < kChartSlots; ++slot) m_plot.SetLegMarks(slot, marks[slot]);
  update();
}

bool CSplitChart::HasRunner(int slot) const { return slot >= 0 && slot < kChartSlots && slotGiven[slot]; }

bool CSplitChart::GetCursorHit(ChartHit& hit) const {
  QPoint screen;
  if (!platform::CursorPosition(screen)) return false;
  const QRect client = ClientRect();
  const QPoint point = mapFromGlobal(screen) - client.topLeft();
  if (point.x() < 0 || point.y() < 0 || point.x() >= client.width() || point.y() >= client.height()) return false;
  return m_plot.HitTest(platform::Point{point.x(), point.y()}, hit);
}

bool CSplitChart::GetCursorBehind(BehindPoint& found) const {
  QPoint screen;
  if (!platform::CursorPosition(screen)) return false;
  const QPoint point = mapFromGlobal(screen) - ClientRect().topLeft();
  return m_plot.BehindUnder(platform::Point{point.x(), point.y()}, found);
}

QSize CSplitChart::RecordDrawing(platform::RecordingDC& recording) {
  const QRect client = ClientRect();
  const ChartSize size{client.width(), client.height()};
  if (!(m_plot.layoutSize == size)) {
    // Measured on the widget's own device, as the paint handler measures.
    QPixmap probe(1, 1);
    // Gives the probe the widget's pixel density, so that text measures as it does on the widget.
    probe.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(&probe);
    platform::QPainterDC dc(painter);
    m_plot.Layout(dc, size);
  }
  m_plot.PaintMode(recording, m_mode);
  return client.size();
}

void CSplitChart::paintEvent(QPaintEvent*) { OnPaint(); }

void CSplitChart::OnPaint() {
  QPainter painter(this);
  // The frame uses widget coordinates, so it is drawn before the origin moves to the client area
  // and the clip shuts the edge out.
  drawFrame(&painter);
  const QRect client = ClientRect();
  painter.translate(client.topLeft());
  painter.setClipRect(QRect(0, 0, client.width(), client.height()));
  platform::QPainterDC dc(painter);
  m_plot.Layout(dc, ChartSize{client.width(), client.height()});
  m_plot.PaintMode(dc, m_mode);
}

}  // namespace virelka
