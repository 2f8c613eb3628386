#pragma once
// A one-line label that sizes itself to its text.

#include <QLabel>

namespace platform {

/// A one-line text at a fixed top-left place; its size follows its text.
class Label : public QLabel {
 public:
  explicit Label(QWidget* parent);

  /// Sets the text and resizes the label to fit it.
  void SetCaption(const QString& text);
};

}  // namespace platform
