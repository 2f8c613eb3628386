/*
 * Formats a loss as text. Rounding happens once, before the split into units, so 59.6 gives
 * "+1:00".
 */
#include "data/analysis/loss_text.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace analysis {

std::string FormatLoss(double seconds) {
  // NaN and infinity read as 0, and the cap of 100000 hours keeps the rounding within range.
  const long long whole = seconds > 0 && std::isfinite(seconds) ? std::llround(std::min(seconds, 3.6e8)) : 0;
  char text[40];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "+%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "+%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

std::string FormatLossMarked(double seconds, bool uncertain) {
  return uncertain ? FormatLoss(seconds) + "?" : FormatLoss(seconds);
}

}  // namespace analysis
