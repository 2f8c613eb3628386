#include "window/dialog_qt/screen_room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace virelka {

namespace {

// Before the window is first shown its frame is unknown: room for a title bar and borders
// as desktop window managers draw them.
const QSize kFrameAllowance(16, 48);

}  // namespace

QSize ClientRoomOnScreen(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size() : kFrameAllowance;
  return screen->availableGeometry().size() - frame.expandedTo(QSize(0, 0));
}

}  // namespace virelka
