#pragma once
// Three-dimensional edges drawn the way the classic desktop draws them.

#include <QPalette>
#include <QRect>

class QPainter;

namespace platform {

enum class EdgeKind {
  kSunken,      ///< two-pixel sunken edge (outer and inner), as around a well
  kThinSunken,  ///< one-pixel sunken edge, as around a status pane
};

/// Draws the edge inside rect (all four sides) with colours from palette.
void DrawEdge(QPainter& painter, const QRect& rect, EdgeKind kind, const QPalette& palette);

}  // namespace platform
