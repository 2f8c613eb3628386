/*
 * Passes Qt's clicked signal on to a replaceable callback.
 */
#include "platform/forms_qt/button.h"

namespace platform {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  connect(this, &QPushButton::clicked, this, [this] {
    // Read at click time, so onClick may be set or changed after construction.
    if (onClick) onClick();
  });
}

void Button::Place(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

}  // namespace platform
