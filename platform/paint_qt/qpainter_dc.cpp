#include "platform/paint_qt/qpainter_dc.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/text_encoding.h"

namespace platform {

namespace {

QColor ToQColor(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

const Colour kBackground = Rgb(255, 255, 255);
// Runs longer than any screen are stepped as points rather than made into an image.
constexpr std::int64_t kLongestRun = 1 << 15;

// One call for all the pixels of a line: a fill per pixel made dotted grid lines and
// sloped polyline segments the bulk of a chart paint. A cosmetic pen without
// antialiasing sets exactly the pixel of each point. Nothing else this context draws
// uses the painter's pen or brush (fills and images need none, a text sets its own), so
// they are set without saving the painter's state.
void DrawPixels(QPainter& painter, const QList<QPoint>& points, Colour colour) {
  if (points.isEmpty()) return;
  const QTransform& transform = painter.deviceTransform();
  const bool oneToOne = transform.m11() == 1 && transform.m22() == 1 && transform.m12() == 0 && transform.m21() == 0;
  if (oneToOne) {
    painter.setPen(QPen(ToQColor(colour), 0));
    painter.drawPoints(points.constData(), static_cast<int>(points.size()));
    return;
  }
  // On a scaled device (a high-resolution screen) a cosmetic point stays one device
  // pixel and a line of them falls apart into dots; a logical pixel is a square there,
  // as wide as the fills beside it.
  QList<QRect> squares;
  squares.reserve(points.size());
  for (const QPoint& point : points) squares.append(QRect(point, QSize(1, 1)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(colour));
  painter.drawRects(squares.constData(), static_cast<int>(squares.size()));
  painter.setBrush(Qt::NoBrush);
}

// Text widths by text for one font on one device, kept across paints: a chart's labels are
// the same few dozen texts at every repaint, and measuring a text shapes it once more than
// drawing it does. One cache per font slot; it holds the widths of the font and device that
// used it last. Painting happens on the GUI thread; each thread would keep its own.
struct WidthCache {
  QString fontKey;
  int dpiX = 0;
  int dpiY = 0;
  std::unordered_map<QString, int> widths;
};
// A chart shows some hundred texts; far more means texts that do not come back.
constexpr std::size_t kMaxCachedWidths = 4096;

WidthCache& WidthCacheOfSlot(int slot) {
  thread_local WidthCache caches[2];
  return caches[slot];
}

}  // namespace

QFont DefaultGuiFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

QPainterDC::QPainterDC(QPainter& painter) : m_painter(painter) {
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QPainterDC::MeasuredFont& QPainterDC::Measured(Font font) {
  const int index = font == Font::kDefaultGui ? 1 : 0;
  std::optional<MeasuredFont>& slot = m_fonts[index];
  if (!slot) {
    QFont qtFont = font == Font::kDefaultGui ? DefaultGuiFont() : QGuiApplication::font();
    const QPaintDevice* device = m_painter.device();
    slot.emplace(MeasuredFont{qtFont, QFontMetrics(qtFont, device), index, qtFont.key(),
                              device != nullptr ? device->logicalDpiX() : 0,
                              device != nullptr ? device->logicalDpiY() : 0});
  }
  return *slot;
}

int QPainterDC::MeasuredFont::Width(const QString& text) {
  // Checked at every text: another context, on another device, may have used the cache since.
  WidthCache& cache = WidthCacheOfSlot(slot);
  if (cache.fontKey != fontKey || cache.dpiX != dpiX || cache.dpiY != dpiY || cache.widths.size() >= kMaxCachedWidths) {
    cache.fontKey = fontKey;
    cache.dpiX = dpiX;
    cache.dpiY = dpiY;
    cache.widths.clear();
  }
  if (const auto it = cache.widths.find(text); it != cache.widths.end()) return it->second;
  const int width = metrics.horizontalAdvance(text);
  cache.widths.emplace(text, width);
  return width;
}

TextMetrics QPainterDC::FontMetrics() {
  const QFontMetrics& metrics = Measured(State().font).metrics;
  return TextMetrics{metrics.averageCharWidth(), metrics.maxWidth(), metrics.height()};
}

std::int32_t QPainterDC::TextWidth(std::string_view cp1251Text) {
  return Measured(State().font).Width(QString::fromUtf8(Cp1251ToUtf8(cp1251Text)));
}

void QPainterDC::FillRect(const Rect& rect, Colour colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  m_painter.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), ToQColor(colour));
}

// QPainter's own lines draw the end point (or, with a flat cap, drop the right-most
// or bottom-most pixel whatever the direction), so lines are stepped here.
void QPainterDC::DrawLine(Point from, Point to) {
  const Pen& pen = State().pen;
  const bool opaqueGaps = State().backgroundMode == BackgroundMode::kOpaque;
  const std::int64_t dx = std::llabs(std::int64_t{to.x} - from.x);
  const std::int64_t dy = std::llabs(std::int64_t{to.y} - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  if (pen.style == PenStyle::kSolid && (dx == 0 || dy == 0)) {
    // Straight runs are one fill: same pixels, far fewer calls.
    if (dx == 0 && dy == 0) return;
    const int left = sx > 0 || dx == 0 ? from.x : to.x + 1;
    const int top = sy > 0 || dy == 0 ? from.y : to.y + 1;
    FillRect(Rect{left, top, left + static_cast<int>(dx == 0 ? 1 : dx), top + static_cast<int>(dy == 0 ? 1 : dy)},
             pen.colour);
    return;
  }
  if ((dx == 0 || dy == 0) && pen.style == PenStyle::kDot && dx + dy > 0 && dx + dy <= kLongestRun) {
    const bool across = dy == 0;
    DrawDottedRun(from, across, across ? sx < 0 : sy < 0, static_cast<int>(dx + dy), pen.colour, opaqueGaps);
    return;
  }
  std::int64_t x = from.x;
  std::int64_t y = from.y;
  const std::int64_t steps = dx > dy ? dx : dy;
  std::int64_t error = (dx > dy ? dx : -dy) / 2;
  QList<QPoint> onPixels;
  QList<QPoint> gapPixels;
  for (std::int64_t i = 0; i < steps; ++i) {
    const bool on = pen.style == PenStyle::kSolid || i % 2 == 0;
    if (on) {
      onPixels.append(QPoint(static_cast<int>(x), static_cast<int>(y)));
    } else if (opaqueGaps) {
      gapPixels.append(QPoint(static_cast<int>(x), static_cast<int>(y)));
    }
    const std::int64_t e = error;
    if (e > -dx) {
      error -= dy;
      x += sx;
    }
    if (e < dy) {
      error += dx;
      y += sy;
    }
  }
  DrawPixels(m_painter, onPixels, pen.colour);
  DrawPixels(m_painter, gapPixels, kBackground);
}

// A straight dotted line is one strip of pixels: the dots opaque, the gaps white or
// fully transparent, so that drawing it sets exactly the pixels a dot at a time would.
void QPainterDC::DrawDottedRun(Point from, bool across, bool backwards, int steps, Colour colour, bool opaqueGaps) {
  QImage strip(across ? steps : 1, across ? 1 : steps, QImage::Format_ARGB32_Premultiplied);
  auto* pixels = reinterpret_cast<QRgb*>(strip.bits());  // one row, or one pixel per row
  const qsizetype stride = across ? 1 : strip.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  const QRgb dot = qRgb(colour.red, colour.green, colour.blue);
  const QRgb gap = opaqueGaps ? qRgb(kBackground.red, kBackground.green, kBackground.blue) : qRgba(0, 0, 0, 0);
  // Step i lands i pixels from from; a run drawn backwards starts at the strip's far end.
  for (int i = 0; i < steps; ++i) {
    const int at = backwards ? steps - 1 - i : i;
    pixels[at * stride] = i % 2 == 0 ? dot : gap;
  }
  const int left = backwards && across ? from.x - (steps - 1) : from.x;
  const int top = backwards && !across ? from.y - (steps - 1) : from.y;
  m_painter.drawImage(QPoint(left, top), strip);
}

void QPainterDC::LineTo(Point point) {
  DrawLine(State().position, point);
  DeviceContextBase::MoveTo(point);
}

void QPainterDC::DrawRectangle(const Rect& rect) {
  const int left = std::min(rect.left, rect.right);
  const int right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom);
  const int bottom = std::max(rect.top, rect.bottom);
  if (right - left < 1 || bottom - top < 1) return;
  FillRect(Rect{left + 1, top + 1, right - 1, bottom - 1}, kBackground);
  const Pen& pen = State().pen;
  if (pen.style == PenStyle::kSolid) {
    FillRect(Rect{left, top, right, top + 1}, pen.colour);
    FillRect(Rect{left, bottom - 1, right, bottom}, pen.colour);
    FillRect(Rect{left, top, left + 1, bottom}, pen.colour);
    FillRect(Rect{right - 1, top, right, bottom}, pen.colour);
    return;
  }
  const Point saved = State().position;
  DrawLine(Point{left, top}, Point{right - 1, top});
  DrawLine(Point{right - 1, top}, Point{right - 1, bottom - 1});
  DrawLine(Point{right - 1, bottom - 1}, Point{left, bottom - 1});
  DrawLine(Point{left, bottom - 1}, Point{left, top});
  MutableState().position = saved;
}

void QPainterDC::DrawText(Point point, std::string_view cp1251Text) {
  const QString text = QString::fromUtf8(Cp1251ToUtf8(cp1251Text));
  MeasuredFont& measured = Measured(State().font);
  const QFont& font = measured.font;
  const QFontMetrics& metrics = measured.metrics;
  const int width = measured.Width(text);
  const int left = State().textAlign == TextAlign::kRight ? point.x - width : point.x;
  if (State().backgroundMode == BackgroundMode::kOpaque) {
    FillRect(Rect{left, point.y, left + width, point.y + metrics.height()}, kBackground);
  }
  m_painter.save();
  m_painter.setFont(font);
  m_painter.setPen(ToQColor(State().textColour));
  m_painter.drawText(QPoint(left, point.y + metrics.ascent()), text);
  m_painter.restore();
}

}  // namespace platform
