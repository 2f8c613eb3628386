#pragma once
// Dialog units: template coordinates that scale with the dialog font.

#include <QRect>

class QFont;

namespace platform {

/// The horizontal and vertical base units of a dialog font, in pixels.
struct DialogBaseUnits {
  int x = 0;  ///< from the average width of the letters A..Z a..z, rounded half up
  int y = 0;  ///< the font's height
};

/// Base units from measured metrics: width52 = width of "A..Za..z", height = font height.
DialogBaseUnits BaseUnitsFromMetrics(int width52, int height);

/// Base units of a font as the dialog manager measures them.
DialogBaseUnits BaseUnitsOf(const QFont& font);

/// A rectangle in dialog units (left, top, width, height) converted to pixels: horizontal
/// values by MulDiv(v, base.x, 4), vertical ones by MulDiv(v, base.y, 8).
QRect DialogUnitsToPixels(int x, int y, int cx, int cy, const DialogBaseUnits& base);

}  // namespace platform
