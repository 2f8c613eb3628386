#pragma once
// A device context over a QPainter (a widget or a QImage) that keeps the pixel
// rules of classic raster drawing: fills exclude right and bottom edges, lines
// exclude their end point, dotted cosmetic pens set alternate pixels, rectangles
// outline left..right-1 by top..bottom-1.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <optional>

#include "platform/core/device_context_base.h"

class QPainter;

namespace platform {

/// The desktop's default user-interface font at 8 points (the stock GUI font).
QFont DefaultGuiFont();

/// Draws on painter, which must stay active while this object is used. Turns
/// antialiasing off and leaves the painter's pen as it last set it; coordinates are the
/// painter's logical pixels.
class QPainterDC : public DeviceContextBase {
 public:
  explicit QPainterDC(QPainter& painter);

  /// Metrics of the selected font as QFontMetrics measures it on the painter's device.
  TextMetrics FontMetrics() override;
  /// The advance of the text as DrawText places it.
  std::int32_t TextWidth(std::string_view cp1251Text) override;
  void FillRect(const Rect& rect, Colour colour) override;
  void LineTo(Point point) override;
  void DrawRectangle(const Rect& rect) override;
  void DrawText(Point point, std::string_view cp1251Text) override;

 private:
  // A font and its metrics on the painter's device, made once per font: every tick
  // label of a chart is measured and drawn with one of two fonts.
  struct MeasuredFont {
    QFont font;
    QFontMetrics metrics;
    int slot;         ///< which of the remembered width tables this font uses
    QString fontKey;  ///< with the device's resolution, what the remembered widths belong to
    int dpiX;
    int dpiY;

    /// metrics.horizontalAdvance(text), remembered across paints for this font and resolution.
    int Width(const QString& text);
  };
  MeasuredFont& Measured(Font font);
  void DrawLine(Point from, Point to);
  /// steps pixels from from, across (rightwards, or leftwards when backwards) or down (up).
  void DrawDottedRun(Point from, bool across, bool backwards, int steps, Colour colour, bool opaqueGaps);

  QPainter& m_painter;
  std::optional<MeasuredFont> m_fonts[2];
};

}  // namespace platform
