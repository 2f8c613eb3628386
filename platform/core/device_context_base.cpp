/*
 * Keeps the current state as one value and the saves as a stack of copies, a level being the
 * 1-based place in that stack. Selecting or setting returns the old value, so a caller can put it
 * back.
 */
#include "platform/core/device_context_base.h"

#include <utility>

namespace platform {

int DeviceContextBase::Save() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

bool DeviceContextBase::Restore(int level) {
  const int count = static_cast<int>(m_saved.size());
  // With three saves, -1 becomes 3 and -3 becomes 1, while -4 becomes 0 and is refused below.
  if (level < 0) level = count + 1 + level;
  if (level < 1 || level > count) return false;
  m_state = m_saved[static_cast<std::size_t>(level - 1)];
  // The restored save is dropped too: restoring level 2 of 3 leaves one.
  m_saved.resize(static_cast<std::size_t>(level - 1));
  return true;
}

Pen DeviceContextBase::SelectPen(const Pen& pen) { return std::exchange(m_state.pen, pen); }
Font DeviceContextBase::SelectFont(Font font) { return std::exchange(m_state.font, font); }
BackgroundMode DeviceContextBase::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(m_state.backgroundMode, mode);
}
Colour DeviceContextBase::SetTextColour(Colour colour) { return std::exchange(m_state.textColour, colour); }
TextAlign DeviceContextBase::SetTextAlign(TextAlign align) { return std::exchange(m_state.textAlign, align); }
void DeviceContextBase::MoveTo(Point point) { m_state.position = point; }

}  // namespace platform
