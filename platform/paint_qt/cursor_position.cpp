/*
 * Answers cursor queries from one process-wide override while it is set, and otherwise from
 * QCursor; an override lasts until Reset or another setter replaces it.
 */
#include "platform/paint_qt/cursor_position.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

enum class Override { kNone, kPosition, kFailing };

Override g_override = Override::kNone;
// Read only under kPosition; SetFailing and Reset leave the old point here, unused.
QPoint g_position;

}  // namespace

bool CursorPosition(QPoint& screenPoint) {
  switch (g_override) {
    case Override::kPosition: screenPoint = g_position; return true;
    // screenPoint stays unwritten on failure, so callers must check the result first.
    case Override::kFailing: return false;
    case Override::kNone: break;
  }
  // Without an application there is no screen to ask.
  if (QGuiApplication::instance() == nullptr) return false;
  screenPoint = QCursor::pos();
  return true;
}

void CursorPositionSeam::Set(const QPoint& screenPoint) {
  g_override = Override::kPosition;
  g_position = screenPoint;
}

void CursorPositionSeam::SetFailing() { g_override = Override::kFailing; }

void CursorPositionSeam::Reset() { g_override = Override::kNone; }

}  // namespace platform
