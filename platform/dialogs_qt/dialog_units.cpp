#include "platform/dialogs_qt/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

#include "platform/core/mul_div.h"

namespace platform {

DialogBaseUnits BaseUnitsFromMetrics(int width52, int height) {
  // The dialog manager averages over 26 letter pairs and rounds the half-width up.
  return {(width52 / 26 + 1) / 2, height};
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  return BaseUnitsFromMetrics(
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      metrics.height());
}

QRect DialogUnitsToPixels(int x, int y, int cx, int cy, const DialogBaseUnits& base) {
  // Position and size are converted separately, as the dialog manager does when it
  // creates the controls of a template.
  return QRect(MulDiv(x, base.x, 4), MulDiv(y, base.y, 8), MulDiv(cx, base.x, 4), MulDiv(cy, base.y, 8));
}

}  // namespace platform
