#pragma once
// The chart as a picture: for the clipboard, a PNG or SVG file, and a printed page.

#include <QImage>
#include <QString>

class QPainter;
class QRect;

namespace virelka {

class CSplitChart;

/// The kinds of chart file the Save command writes.
enum class ChartFileFormat { kPng, kSvg };

/// The format for a chosen path: its suffix (.svg or .png, any case) decides, else the
/// filter chosen with it, else PNG.
ChartFileFormat ChartFileFormatFor(const QString& path, const QString& filter);

/// The chart's client area as the screen shows it, at the screen's pixel ratio.
QImage ChartImage(CSplitChart& chart);

/// Writes the chart to path in format through a temporary file beside it that replaces
/// path only once it is complete. False with a reason in error when anything fails; the
/// old file is then left as it was.
bool WriteChartFile(CSplitChart& chart, const QString& path, ChartFileFormat format, QString& error);

/// Paints the chart onto a printer page: as large as page allows, keeping its shape,
/// centred at the top.
void PaintChartPage(CSplitChart& chart, QPainter& painter, const QRect& page);

}  // namespace virelka
