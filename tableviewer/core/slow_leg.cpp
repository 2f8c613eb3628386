#include "tableviewer/core/slow_leg.h"

#include <cfenv>
#include <cmath>

namespace tavrino {
namespace {

bool IsWholeSeconds(double value) { return value == std::floor(value) && std::fabs(value) < 1e9; }

}  // namespace

bool IsSlowLeg(SplitTime time, SplitTime best) {
  if (!(best > 0)) return false;
  // In whole seconds the rounded ratio exceeds 1.3000 exactly when the true ratio exceeds
  // 1.30005 (the half 1.30005 itself goes to the even 1.3000); integers keep that exact.
  if (IsWholeSeconds(time) && IsWholeSeconds(best)) {
    const long long t = static_cast<long long>(time);
    const long long b = static_cast<long long>(best);
    return 20000 * t > 26001 * b;
  }
  const double scaled = time / best * 10000.0;
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(scaled);
  std::fesetround(saved);
  return rounded > 13000.0;
}

}  // namespace tavrino
