/*
 * Elides a caption to the width limit, then sizes the label to what is left.
 */
#include "platform/forms_qt/label.h"

#include <QFontMetrics>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::SetCaption(const QString& text) {
  m_caption = text;
  const QFontMetrics metrics(font());
  const QString shown = metrics.elidedText(text, Qt::ElideRight, m_maximumWidth - 2 * margin());
  setText(shown);
  setToolTip(shown == text ? QString() : text);
  adjustSize();
  if (width() > m_maximumWidth) resize(m_maximumWidth, height());
}

void Label::SetMaximumTextWidth(int width) {
  m_maximumWidth = std::max(width, 1);
  // Starts again from the whole caption, so a wider limit brings back text cut earlier.
  SetCaption(m_caption);
}

}  // namespace platform
