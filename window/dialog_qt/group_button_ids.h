#pragma once
// The control ids of the group toggle buttons, the one list the window's template, its
// data exchange and its notification handling all take them from.

#include <array>

#include "window/comparison/comparison_set.h"

namespace virelka {

/// Control id of the toggle button of group slot 0 … 10. The gaps (1012, 1015) belong to
/// other controls of the main window.
inline constexpr std::array<int, kGroupSlots> kGroupButtonIds = {1004, 1005, 1006, 1007, 1008, 1009,
                                                                 1010, 1011, 1013, 1014, 1016};

/// The group slot whose toggle button has the control id, or -1 when it is no such button.
constexpr int GroupSlotOfButton(int id) {
  for (int s = 0; s < kGroupSlots; ++s) {
    if (kGroupButtonIds[static_cast<std::size_t>(s)] == id) return s;
  }
  return -1;
}

}  // namespace virelka
