#include "platform/forms_qt/label.h"

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::SetCaption(const QString& text) {
  setText(text);
  adjustSize();
}

}  // namespace platform
