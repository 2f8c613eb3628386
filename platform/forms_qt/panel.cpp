/*
 * Gives a frame a thin raised edge and a filled background.
 */
#include "platform/forms_qt/panel.h"

namespace platform {

Panel::Panel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
}

}  // namespace platform
