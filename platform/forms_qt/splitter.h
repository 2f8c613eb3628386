#pragma once
// A splitter between a left control and the area right of it.

#include <QSplitter>

namespace platform {

/// Two panes side by side with a 9-pixel bar between them that the user drags (with the
/// horizontal-resize cursor) to widen the left pane. A hidden left pane hides the bar too.
class Splitter : public QSplitter {
 public:
  explicit Splitter(QWidget* parent = nullptr);

  /// Puts left (at its width) and right (taking the rest) into the splitter.
  void SetPanes(QWidget* left, int leftWidth, QWidget* right);

 protected:
  QSplitterHandle* createHandle() override;
};

}  // namespace platform
