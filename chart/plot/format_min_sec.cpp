/*
 * Splits seconds by integer division into zero-padded minutes and remainder, so 605 gives "10:05".
 */
#include "chart/plot/format_min_sec.h"

#include <cstdio>

namespace virelka {

std::string FormatMinSec(std::int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
  return text;
}

}  // namespace virelka
