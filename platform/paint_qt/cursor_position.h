#pragma once
// Where the mouse cursor is, with a seam through which tests put it anywhere.

#include <QPoint>

namespace platform {

/// The cursor position in screen (global) coordinates; false when it cannot be read.
bool GetCursorPos(QPoint& screenPoint);

/// Test seam: while set, GetCursorPos answers the given position (or fails).
class CursorPositionSeam {
 public:
  /// GetCursorPos answers screenPoint from now on.
  static void Set(const QPoint& screenPoint);
  /// GetCursorPos fails from now on.
  static void SetFailing();
  /// GetCursorPos reads the real cursor again.
  static void Reset();
};

}  // namespace platform
