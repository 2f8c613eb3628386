#pragma once
// The chart as a picture: for the clipboard, a PNG, SVG or PDF file, and a printed page,
// each with its title and legend.

#include <QImage>
#include <QString>

#include "chart/picture_qt/chart_picture.h"

class QPainter;
class QRect;

namespace virelka {

class CSplitChart;

/// The kinds of chart file the Save command writes.
enum class ChartFileFormat { kPng, kSvg, kPdf };

/// The format for a chosen path: its suffix (.svg, .pdf or .png, any case) decides, else
/// the filter chosen with it, else PNG.
ChartFileFormat ChartFileFormatFor(const QString& path, const QString& filter);

/// The chart's picture with texts, the chart as the screen shows it, at the screen's
/// pixel ratio.
QImage ChartImage(CSplitChart& chart, const PictureTexts& texts);

/// Writes the chart's picture to path in format (SVG and PDF as vectors) through a
/// temporary file beside it that replaces path only once it is complete. False with a
/// reason in error when anything fails; the old file is then left as it was.
bool WriteChartFile(CSplitChart& chart, const PictureTexts& texts, const QString& path, ChartFileFormat format,
                    QString& error);

/// Paints the chart's picture onto a printer page as vectors: as large as page allows,
/// keeping its shape, centred at the top.
void PaintChartPage(CSplitChart& chart, const PictureTexts& texts, QPainter& painter, const QRect& page);

}  // namespace virelka
