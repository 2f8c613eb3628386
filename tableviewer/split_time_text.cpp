#include "tableviewer/split_time_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrino {
namespace {

// Whole seconds of a time. Milliseconds are rounded first so that a sum such as 306.9999999
// still shows as 307, and are then dropped.
long long WholeSeconds(SplitTime time) {
  if (!(time > 0)) return 0;
  if (time > 1e12) time = 1e12;
  return std::llround(time * 1000.0) / 1000;
}

}  // namespace

std::string FormatSplitTime(SplitTime time) {
  const long long seconds = WholeSeconds(time);
  if (time > 3599.0) return FormatResultTime(time);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

std::string FormatResultTime(SplitTime time) {
  const long long seconds = WholeSeconds(time);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string PlaceText(int place) {
  return " (" + std::to_string(std::llabs(static_cast<long long>(place))) + ")";
}

}  // namespace tavrino
