#pragma once
// A one-line label that sizes itself to its text.

#include <QLabel>

namespace platform {

/// A one-line text at a fixed top-left place; its size follows its text, up to a widest
/// size past which the text is cut with an ellipsis and shown whole as the tooltip.
class Label : public QLabel {
 public:
  explicit Label(QWidget* parent);

  /// Sets the text and resizes the label to fit it.
  void SetCaption(const QString& text);
  /// The widest the label may grow, in pixels (no limit unless set); applies to later
  /// captions and to the current one.
  void SetMaximumTextWidth(int width);
  /// The whole text of the last caption, cut or not.
  const QString& Caption() const { return m_caption; }

 private:
  QString m_caption;
  int m_maximumWidth = QWIDGETSIZE_MAX;
};

}  // namespace platform
