/*
 * Lays out and draws the chart picture in three stacked bands: title and subtitle, the recorded
 * chart, the legend. Measure computes the bands from the texts and fonts, and both PictureSize and
 * PaintPicture build on it, so the size a caller allocates matches what is painted. PaintPicture
 * either replays the recorded operations through a device context or hands them to
 * PaintVectorChart, which redraws them as Qt shapes. EncodePicture picks the raster path for PNG
 * and the vector path for SVG and PDF, collecting the output in memory.
 */
#include "chart/picture_qt/chart_picture.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "chart/plot/format_min_sec.h"
#include "platform/paint_qt/qpainter_dc.h"

namespace virelka {

namespace {

constexpr int kMargin = 8;
constexpr int kSwatchWidth = 24;
constexpr int kSwatchGap = 6;
// The resolution of the pixels the picture is measured in, as the screen's.
constexpr int kPixelsPerInch = 96;

QColor ToQColor(platform::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

// The screen's label font in pixels, so that a painter scaled to a page scales it too.
QFont PixelFont(int extraPixels, bool bold) {
  QFont font = platform::DefaultGuiFont();
  // QFontInfo gives the resolved pixel size even when the font was specified in points, where
  // QFont::pixelSize() would return -1.
  font.setPixelSize(QFontInfo(platform::DefaultGuiFont()).pixelSize() + extraPixels);
  font.setBold(bold);
  return font;
}

QFont TitleFont() { return PixelFont(3, true); }
QFont TextFont() { return PixelFont(0, false); }

// The picture's measurements, all in picture pixels.
struct Bands {
  int top = 0;     ///< height of the title band above the chart
  int legend = 0;  ///< height of the legend band below it
  // Step from one legend line to the next, including 4 pixels of spacing.
  int lineHeight = 0;
  int width = 0;
};

// Font heights are rounded up so that the bands start on whole pixels. With a title 17.5 high,
// text 13.2 high and three legend lines, top is 8 + 18 + 2 + 14 + 8 = 50, lineHeight 14 + 4 = 18
// and legend 8 + 54 + 8 = 70.
Bands Measure(const RecordedChart& chart, const PictureTexts& texts) {
  const QFontMetricsF title(TitleFont());
  const QFontMetricsF text(TextFont());
  Bands bands;
  bands.lineHeight = static_cast<int>(std::ceil(text.height())) + 4;
  bands.top =
      kMargin + static_cast<int>(std::ceil(title.height())) + 2 + static_cast<int>(std::ceil(text.height())) + kMargin;
  // Without legend lines the band vanishes together with its margins.
  bands.legend =
      texts.legend.empty() ? 0 : kMargin + static_cast<int>(texts.legend.size()) * bands.lineHeight + kMargin;
  double widest = std::max(title.horizontalAdvance(texts.title), text.horizontalAdvance(texts.subtitle));
  for (const LegendLine& line : texts.legend) {
    widest = std::max(widest, kSwatchWidth + kSwatchGap + text.horizontalAdvance(line.text));
  }
  // Long texts can make the picture wider than the chart; the chart then stays at the left edge.
  bands.width = std::max(chart.size.width(), 2 * kMargin + static_cast<int>(std::ceil(widest)));
  return bands;
}

QPen VectorPen(const platform::Pen& pen) {
  QPen qpen(ToQColor(pen.colour));
  // A width of 1 in painter units, not a cosmetic pen, so lines thicken with the painter's scale.
  qpen.setWidthF(1);
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  qpen.setStyle(pen.style == platform::PenStyle::kDot ? Qt::DotLine : Qt::SolidLine);
  return qpen;
}

// The recorded chart as vectors: consecutive lines of one pen become one polyline, through
// the pixel centres the screen's lines run through.
void PaintVectorChart(QPainter& painter, const std::vector<platform::DrawOp>& ops) {
  const QFont font = TextFont();
  const QFontMetricsF metrics(font);
  QPolygonF polyline;
  platform::Pen polylinePen;
  // Draws the pending polyline, if it has a segment, and empties it. It uses polylinePen, so it
  // must run before that pen is replaced.
  auto flush = [&] {
    if (polyline.size() >= 2) {
      painter.setPen(VectorPen(polylinePen));
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(polyline);
    }
    polyline.clear();
  };
  auto centre = [](platform::Point p) { return QPointF(p.x + 0.5, p.y + 0.5); };
  for (const platform::DrawOp& op : ops) {
    if (op.kind == platform::DrawOpKind::kLineTo) {
      // A line without length adds no segment and leaves the pending polyline open.
      if (op.from.x == op.to.x && op.from.y == op.to.y) continue;
      // A segment joins the polyline only if it has the same pen and starts where the last one
      // ended. Lines (0,0) to (10,0) and (10,0) to (10,5) in one pen give the points (0.5,0.5),
      // (10.5,0.5), (10.5,5.5).
      if (polyline.isEmpty() || !(op.pen == polylinePen) || polyline.back() != centre(op.from)) {
        flush();
        polyline << centre(op.from);
        polylinePen = op.pen;
      }
      polyline << centre(op.to);
      continue;
    }
    // Operations that draw nothing do not end a polyline; the pen and start point checked above
    // decide that.
    if (!platform::IsDrawing(op.kind)) continue;
    // Pending lines go out first, or they would end up on top of the shape that follows them.
    flush();
    switch (op.kind) {
      case platform::DrawOpKind::kFillRect:
        // An empty or inverted rectangle fills nothing, whereas the outlined rectangle below puts
        // its edges in order first.
        if (op.rect.right > op.rect.left && op.rect.bottom > op.rect.top) {
          painter.fillRect(
              QRectF(op.rect.left, op.rect.top, op.rect.right - op.rect.left, op.rect.bottom - op.rect.top),
              ToQColor(op.colour));
        }
        break;
      case platform::DrawOpKind::kDrawRectangle: {
        const int left = std::min(op.rect.left, op.rect.right);
        const int right = std::max(op.rect.left, op.rect.right);
        const int top = std::min(op.rect.top, op.rect.bottom);
        const int bottom = std::max(op.rect.top, op.rect.bottom);
        if (right - left < 1 || bottom - top < 1) break;
        painter.setPen(VectorPen(op.pen));
        painter.setBrush(Qt::white);
        // Right and bottom are exclusive, and the outline runs through pixel centres: left 10 and
        // right 20 give edges at 10.5 and 19.5, covering pixels 10 to 19.
        painter.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
        break;
      }
      case platform::DrawOpKind::kDrawText: {
        const QString text = QString::fromStdString(platform::Cp1251ToUtf8(op.text));
        const double width = metrics.horizontalAdvance(text);
        // The recorded x is the text's right end when right-aligned, so the start is found from
        // the width in this font.
        const double left = op.textAlign == platform::TextAlign::kRight ? op.to.x - width : op.to.x;
        if (op.backgroundMode == platform::BackgroundMode::kOpaque) {
          painter.fillRect(QRectF(left, op.to.y, width, metrics.height()), Qt::white);
        }
        painter.setFont(font);
        painter.setPen(ToQColor(op.colour));
        // The recorded y is the top of the text, while drawText expects the baseline, hence the
        // ascent.
        painter.drawText(QPointF(left, op.to.y + metrics.ascent()), text);
        break;
      }
      default: break;
    }
  }
  // Lines at the end of the recording have no later operation to flush them.
  flush();
}

}  // namespace

// Empty slots are skipped, so an entry's index need not be its slot number; the colour is read by
// slot. A result of 3600 ends the text with ", 60:00".
std::vector<LegendLine> LegendOf(const SplitPlot& plot, platform::TextEncoding encoding) {
  std::vector<LegendLine> legend;
  for (int slot = 0; slot < kChartSlots; ++slot) {
    const RunnerRecord* runner = plot.runners[slot];
    if (runner == nullptr) continue;
    QString text = QString::fromStdString(platform::ToUtf8(runner->Name(), encoding));
    if (!runner->Group().empty())
      text += QStringLiteral(", ") + QString::fromStdString(platform::ToUtf8(runner->Group(), encoding));
    text += QStringLiteral(", ") + QString::fromStdString(FormatMinSec(runner->result));
    legend.push_back(LegendLine{ToQColor(plot.runnerColours[slot]), text});
  }
  return legend;
}

QSize PictureSize(const RecordedChart& chart, const PictureTexts& texts) {
  const Bands bands = Measure(chart, texts);
  return QSize(bands.width, bands.top + chart.size.height() + bands.legend);
}

void PaintPicture(QPainter& painter, const RecordedChart& chart, const PictureTexts& texts, PictureStyle style) {
  const Bands bands = Measure(chart, texts);
  const QSize size = PictureSize(chart, texts);
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const QFontMetricsF titleMetrics(TitleFont());
  const QFontMetricsF textMetrics(TextFont());
  painter.setPen(Qt::black);
  painter.setFont(TitleFont());
  painter.drawText(QPointF(kMargin, kMargin + titleMetrics.ascent()), texts.title);
  painter.setFont(TextFont());
  painter.drawText(QPointF(kMargin, kMargin + std::ceil(titleMetrics.height()) + 2 + textMetrics.ascent()),
                   texts.subtitle);

  // This inner save confines the offset, the clip and whatever the chart's drawing changes, so the
  // legend is placed in picture coordinates again.
  painter.save();
  painter.translate(0, bands.top);
  // Set after the translation, since the rectangle is in chart coordinates; it keeps the chart's
  // drawing out of the title and legend bands.
  painter.setClipRect(QRect(QPoint(0, 0), chart.size));
  if (style == PictureStyle::kPixels) {
    platform::QPainterDC dc(painter);
    chart.ops.Replay(dc);
  } else {
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintVectorChart(painter, chart.ops.Ops());
  }
  painter.restore();

  int y = bands.top + chart.size.height() + kMargin;
  painter.setFont(TextFont());
  for (const LegendLine& line : texts.legend) {
    const double swatchHeight = std::round(textMetrics.height() / 2);
    // Centres the swatch on the text, leaving out the 4 pixels of spacing: with text 13.2 high the
    // swatch is 7 high and starts (18 - 4 - 7) / 2 = 3.5 below y.
    const QRectF swatch(kMargin, y + (bands.lineHeight - 4 - swatchHeight) / 2, kSwatchWidth, swatchHeight);
    painter.fillRect(swatch, line.colour);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(kMargin + kSwatchWidth + kSwatchGap, y + textMetrics.ascent()), line.text);
    y += bands.lineHeight;
  }
  painter.restore();
}

QImage PictureImage(const RecordedChart& chart, const PictureTexts& texts, qreal pixelRatio) {
  const QSize size = PictureSize(chart, texts);
  QImage image(size * pixelRatio, QImage::Format_RGB32);
  // A failed allocation gives a null image, which cannot be painted on; callers must check for it.
  if (image.isNull()) return image;
  // Must precede the painter, which then works in picture pixels: at ratio 2 a 500 x 430 picture
  // fills 1000 x 860 device pixels.
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPicture(painter, chart, texts, PictureStyle::kPixels);
  return image;
}

std::optional<QByteArray> EncodePicture(const RecordedChart& chart, const PictureTexts& texts, PictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  const QSize size = PictureSize(chart, texts);
  bool written = false;
  if (format == PictureFormat::kPng) {
    const QImage image = PictureImage(chart, texts);
    written = !image.isNull() && image.save(&buffer, "PNG");
  } else if (format == PictureFormat::kSvg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kPixelsPerInch);
    svg.setSize(size);
    // With the view box equal to the size, one painter unit is one picture pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(texts.title);
    svg.setDescription(texts.subtitle);
    QPainter painter;
    written = painter.begin(&svg);
    if (written) {
      PaintPicture(painter, chart, texts, PictureStyle::kVector);
      // Ending the painter completes the document in the buffer, so it has to happen before bytes
      // is returned; a failure here counts as not written.
      written = painter.end();
    }
  } else {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kPixelsPerInch);
    pdf.setTitle(texts.title);
    pdf.setCreator(QStringLiteral("Virelka"));
    // Page sizes are in points, 72 to the inch: a picture 960 pixels wide gets a page 720 points
    // wide. Zero margins put the painter's origin at the page corner.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / kPixelsPerInch, QPageSize::Point),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    written = painter.begin(&pdf);
    if (written) {
      PaintPicture(painter, chart, texts, PictureStyle::kVector);
      written = painter.end();
    }
  }
  if (!written) return std::nullopt;
  return bytes;
}

}  // namespace virelka
