#include "window/dialog_qt/chart_export.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "chart/widget_qt/split_chart.h"

namespace virelka {

namespace {

// Printers have far more dots than screens; the chart is drawn this much finer for them.
constexpr int kPrintPixelRatio = 4;
// Text is measured on the SVG device: at the screen's resolution it takes the screen's room.
constexpr int kSvgDotsPerInch = 96;

// Draws the chart's client area onto painter with its top-left corner at the origin.
void RenderClient(CSplitChart& chart, QPainter& painter) {
  const QRect client = chart.ClientRect();
  chart.render(&painter, QPoint(0, 0), QRegion(client), QWidget::DrawChildren);
}

QImage RenderedImage(CSplitChart& chart, qreal pixelRatio) {
  const QSize size = chart.ClientRect().size();
  QImage image(size * pixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderClient(chart, painter);
  return image;
}

}  // namespace

ChartFileFormat ChartFileFormatFor(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) return ChartFileFormat::kSvg;
  if (suffix == QLatin1String("png")) return ChartFileFormat::kPng;
  return filter.contains(QLatin1String("*.svg")) ? ChartFileFormat::kSvg : ChartFileFormat::kPng;
}

QImage ChartImage(CSplitChart& chart) { return RenderedImage(chart, chart.devicePixelRatioF()); }

bool WriteChartFile(CSplitChart& chart, const QString& path, ChartFileFormat format, QString& error) {
  // QSaveFile writes beside the target and renames over it on commit.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  bool written = false;
  if (format == ChartFileFormat::kSvg) {
    const QSize size = chart.ClientRect().size();
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(kSvgDotsPerInch);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(chart.window()->windowTitle());
    QPainter painter;
    written = painter.begin(&svg);
    if (written) {
      RenderClient(chart, painter);
      written = painter.end();
    }
  } else {
    written = ChartImage(chart).save(&file, "PNG");
  }
  if (!written) {
    error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the picture was not written");
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

void PaintChartPage(CSplitChart& chart, QPainter& painter, const QRect& page) {
  const QImage image = RenderedImage(chart, kPrintPixelRatio);
  const QSize shown = image.deviceIndependentSize().toSize().scaled(page.size(), Qt::KeepAspectRatio);
  const QRect target(page.left() + (page.width() - shown.width()) / 2, page.top(), shown.width(), shown.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, image);
}

}  // namespace virelka
