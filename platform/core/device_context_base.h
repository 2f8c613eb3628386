#pragma once
// The state keeping every device context shares: selections, modes, current
// position and the stack of saved states. Implementations add the drawing.

#include <vector>

#include "platform/core/device_context.h"

namespace platform {

/// Everything Save keeps.
struct DeviceContextState {
  Pen pen;  ///< solid black
  Font font = Font::kSystem;
  BackgroundMode backgroundMode = BackgroundMode::kOpaque;
  Colour textColour;  ///< black
  TextAlign textAlign = TextAlign::kLeft;
  Point position;
};

/// A device context without drawing: keeps the state of a fresh context and the
/// saves; FontMetrics and the drawing operations are left to the implementation.
class DeviceContextBase : public DeviceContext {
 public:
  int Save() override;
  /// A positive level names a save; a negative one counts back from the latest (-1).
  bool Restore(int level) override;
  Pen SelectPen(const Pen& pen) override;
  Font SelectFont(Font font) override;
  BackgroundMode SetBackgroundMode(BackgroundMode mode) override;
  Colour SetTextColour(Colour colour) override;
  TextAlign SetTextAlign(TextAlign align) override;
  void MoveTo(Point point) override;

  /// The current state.
  const DeviceContextState& State() const { return m_state; }

 protected:
  DeviceContextState& MutableState() { return m_state; }

 private:
  DeviceContextState m_state;
  std::vector<DeviceContextState> m_saved;
};

}  // namespace platform
