/*
 * Stretches a stored pixmap over the widget's current rectangle each time it paints; without a
 * picture it draws nothing.
 */
#include "platform/forms_qt/picture.h"

#include <QPainter>

namespace platform {

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::SetPicture(const QPixmap& picture) {
  m_picture = picture;
  update();
}

void Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!m_picture.isNull()) painter.drawPixmap(rect(), m_picture);
}

}  // namespace platform
