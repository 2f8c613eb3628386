#include "platform/forms_qt/form.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QShowEvent>

namespace platform {

QFont FormFont(const QString& family, int pixelHeight, QFont::Weight weight) {
  QFont font = QFontDatabase::families().contains(family) ? QFont(family)
                                                          : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(pixelHeight);
  font.setWeight(weight);
  return font;
}

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::SetCaption(const QString& caption) { setWindowTitle(caption); }

void Form::SetPlace(int left, int top) { move(left, top); }

// The class library sizes forms by their outer frame; Qt sizes the client area. Without a
// frame yet (before the first show) both are the same, which is what tests see.
void Form::SetFormSize(int width, int height) {
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(width - frame.width(), height - frame.height());
}

void Form::SetMinimumFormSize(int width, int height) {
  const QSize frame = frameGeometry().size() - geometry().size();
  setMinimumSize(width - frame.width(), height - frame.height());
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_shown && !event->spontaneous()) {
    m_shown = true;
    if (onFirstShow) onFirstShow();
  }
}

void Form::closeEvent(QCloseEvent* event) {
  if (onClose) onClose();
  event->accept();
}

}  // namespace platform
