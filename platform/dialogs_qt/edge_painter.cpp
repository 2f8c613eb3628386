#include "platform/dialogs_qt/edge_painter.h"

#include <QPainter>

namespace platform {

namespace {

// One ring of an edge: the top and left sides in one colour, bottom and right in another.
void DrawRing(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

}  // namespace

void DrawEdge(QPainter& painter, const QRect& rect, EdgeKind kind, const QPalette& palette) {
  if (kind == EdgeKind::kSunken) {
    DrawRing(painter, rect, palette.color(QPalette::Mid), palette.color(QPalette::Light));
    DrawRing(painter, rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
  } else {
    DrawRing(painter, rect, palette.color(QPalette::Mid), palette.color(QPalette::Light));
  }
}

}  // namespace platform
