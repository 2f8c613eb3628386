#pragma once
// How much client area a window can have on its screen.

#include <QSize>

class QWidget;

namespace virelka {

/// The size of the work area (the screen less its panels) of the screen window is on,
/// less what the window manager's frame takes; an empty size when no screen is known.
QSize ClientRoomOnScreen(const QWidget& window);

}  // namespace virelka
