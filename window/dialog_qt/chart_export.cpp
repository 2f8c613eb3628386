/*
 * Turns the chart into an image, a file or a printed page. Each export first records the chart's
 * drawing, then gives the recording and the texts to the shared picture functions, so all outputs
 * come from the same drawing operations.
 */
#include "window/dialog_qt/chart_export.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include "chart/widget_qt/split_chart.h"

namespace virelka {

namespace {

RecordedChart Recorded(CSplitChart& chart) {
  RecordedChart recorded;
  recorded.size = chart.RecordDrawing(recorded.ops);
  return recorded;
}

}  // namespace

ChartFileFormat ChartFileFormatFor(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) return ChartFileFormat::kSvg;
  if (suffix == QLatin1String("pdf")) return ChartFileFormat::kPdf;
  if (suffix == QLatin1String("png")) return ChartFileFormat::kPng;
  // Reached with no suffix or an unlisted one: "chart" with a filter holding *.svg becomes SVG,
  // while "chart.PDF" was already settled above whatever the filter.
  if (filter.contains(QLatin1String("*.svg"))) return ChartFileFormat::kSvg;
  return filter.contains(QLatin1String("*.pdf")) ? ChartFileFormat::kPdf : ChartFileFormat::kPng;
}

QImage ChartImage(CSplitChart& chart, const PictureTexts& texts) {
  return PictureImage(Recorded(chart), texts, chart.devicePixelRatioF());
}

bool WriteChartFile(CSplitChart& chart, const PictureTexts& texts, const QString& path, ChartFileFormat format,
                    QString& error) {
  const PictureFormat picture = format == ChartFileFormat::kSvg   ? PictureFormat::kSvg
                                : format == ChartFileFormat::kPdf ? PictureFormat::kPdf
                                                                  : PictureFormat::kPng;
  // Encoding comes before the file is opened, so a picture that cannot be made never touches the
  // target.
  const std::optional<QByteArray> bytes = EncodePicture(Recorded(chart), texts, picture);
  if (!bytes) {
    error = QStringLiteral("the picture was not written");
    return false;
  }
  // QSaveFile writes beside the target and renames over it on commit.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  // A short write counts as failure too; cancelling then discards the temporary file and keeps the
  // old one.
  if (file.write(*bytes) != bytes->size()) {
    error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

void PaintChartPage(CSplitChart& chart, const PictureTexts& texts, QPainter& painter, const QRect& page) {
  const RecordedChart recorded = Recorded(chart);
  const QSize size = PictureSize(recorded, texts);
  // The largest size of the same shape: an 800 × 400 picture on a 1000 × 400 page stays 800 × 400,
  // and the translation below leaves 100 on each side.
  const QSize shown = size.scaled(page.size(), Qt::KeepAspectRatio);
  painter.save();
  // Moving before scaling keeps the offset in page units; the other order would scale it as well.
  painter.translate(page.left() + (page.width() - shown.width()) / 2.0, page.top());
  painter.scale(static_cast<double>(shown.width()) / size.width(), static_cast<double>(shown.height()) / size.height());
  PaintPicture(painter, recorded, texts, PictureStyle::kVector);
  painter.restore();
}

}  // namespace virelka
