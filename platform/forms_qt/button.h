#pragma once
// A push button placed in pixels, in the bold face of its form's font.

#include <QPushButton>
#include <functional>

namespace platform {

/// A push button at a fixed place; onClick runs when it is clicked (mouse or keyboard).
class Button : public QPushButton {
 public:
  Button(const QString& caption, QWidget* parent);

  /// Place and size inside the parent.
  void Place(int left, int top, int width, int height);

  std::function<void()> onClick;
};

}  // namespace platform
