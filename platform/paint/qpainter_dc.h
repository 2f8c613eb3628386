#pragma once
// A device context over a QPainter (a widget or a QImage) that keeps the pixel
// rules of classic raster drawing: fills exclude right and bottom edges, lines
// exclude their end point, dotted cosmetic pens set alternate pixels, rectangles
// outline left..right-1 by top..bottom-1.

#include <QFont>

#include "platform/core/device_context_base.h"

class QPainter;

namespace platform {

/// The desktop's default user-interface font at 8 points (the stock GUI font).
QFont DefaultGuiFont();

/// Draws on painter, which must stay active while this object is used. Turns
/// antialiasing off; coordinates are the painter's logical pixels.
class QPainterDC : public DeviceContextBase {
 public:
  explicit QPainterDC(QPainter& painter);

  /// Metrics of the selected font as QFontMetrics measures it on the painter's device.
  TextMetrics GetTextMetrics() override;
  void FillSolidRect(const Rect& rect, Colour colour) override;
  void LineTo(Point point) override;
  void Rectangle(const Rect& rect) override;
  void TextOut(Point point, std::string_view cp1251Text) override;

 private:
  QFont QtFont(Font font) const;
  void DrawLine(Point from, Point to);

  QPainter& m_painter;
};

}  // namespace platform
