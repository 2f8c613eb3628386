/*
 * Sets up a horizontal splitter that keeps both panes from collapsing.
 */
#include "platform/forms_qt/splitter.h"

namespace platform {

Splitter::Splitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setHandleWidth(9);
  setChildrenCollapsible(false);
  setOpaqueResize(true);
}

void Splitter::SetPanes(QWidget* left, int leftWidth, QWidget* right) {
  addWidget(left);
  addWidget(right);
  // Factor 0 lets the left pane keep its width when the splitter is resized, while the right one
  // takes the change.
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  setSizes({leftWidth, 100000});
}

QSplitterHandle* Splitter::createHandle() {
  QSplitterHandle* handle = QSplitter::createHandle();
  handle->setCursor(Qt::SizeHorCursor);
  return handle;
}

}  // namespace platform
