#pragma once
// Where the mouse cursor is, with a seam through which tests put it anywhere.

#include <QPoint>

namespace platform {

/// The cursor position in screen (global) coordinates; false when it cannot be read.
bool CursorPosition(QPoint& screenPoint);

/// Test seam: while set, CursorPosition answers the given position (or fails).
class CursorPositionSeam {
 public:
  /// CursorPosition answers screenPoint from now on.
  static void Set(const QPoint& screenPoint);
  /// CursorPosition fails from now on.
  static void SetFailing();
  /// CursorPosition reads the real cursor again.
  static void Reset();
};

}  // namespace platform
