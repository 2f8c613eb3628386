#pragma once
// The chart as a picture that leaves the program (clipboard, PNG, SVG, PDF, print): the
// event and course above it and a legend of who is who below it. Its chart is the one the
// screen shows, recorded: in pixels by the screen's rules, or as vector graphics (lines as
// paths and polylines, texts as text) at the device's resolution.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"
#include "platform/core/text_encoding.h"

class QPainter;

namespace virelka {

/// One line of the legend: a runner's colour and its words.
struct LegendLine {
  QColor colour;
  QString text;
};

/// What a picture shows besides the chart.
struct PictureTexts {
  QString title;     ///< the event
  QString subtitle;  ///< the course and the mode
  std::vector<LegendLine> legend;
};

/// The legend of plot's runners, slot by slot: colour, name, group and result ("! Ideal"
/// under its own name, without a group). Texts in encoding.
std::vector<LegendLine> LegendOf(const SplitPlot& plot, platform::TextEncoding encoding);

/// The recorded chart of a picture: the operations that paint its client area (origin
/// at the top-left) and that area's size.
struct RecordedChart {
  platform::RecordingDC ops;
  QSize size;
};

/// How a picture is drawn.
enum class PictureStyle {
  kPixels,  ///< by the screen's pixel rules: the chart exactly as on screen
  kVector,  ///< paths, polylines and texts, sharp at any resolution
};

/// The size in pixels of the picture of chart with texts.
QSize PictureSize(const RecordedChart& chart, const PictureTexts& texts);

/// Paints the picture onto painter, its top-left corner at the origin, in pixels of
/// PictureSize (scale the painter to fit a page).
void PaintPicture(QPainter& painter, const RecordedChart& chart, const PictureTexts& texts, PictureStyle style);

/// The picture as an image in pixels, at pixelRatio device pixels per pixel.
QImage PictureImage(const RecordedChart& chart, const PictureTexts& texts, qreal pixelRatio = 1);

/// The file formats of a picture.
enum class PictureFormat { kPng, kSvg, kPdf };

/// The picture encoded in format (SVG and PDF as vectors); nothing when it cannot be
/// encoded (no memory for the image).
std::optional<QByteArray> EncodePicture(const RecordedChart& chart, const PictureTexts& texts, PictureFormat format);

}  // namespace virelka
