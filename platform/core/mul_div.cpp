/*
 * Works on unsigned magnitudes and puts the sign back last, so that halves round the same way on
 * both sides of zero.
 */
#include "platform/core/mul_div.h"

#include <cstdlib>
#include <limits>

namespace platform {

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
  // -1 can also be a true quotient, as for (-1, 1, 1), so the result alone does not tell an error.
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  // |product| fits in 63 bits, so the magnitudes cannot overflow here.
  const std::uint64_t magnitude = static_cast<std::uint64_t>(product < 0 ? -product : product);
  const std::uint64_t divisor = static_cast<std::uint64_t>(std::llabs(denominator));
  // For -7 × 1 ÷ 2 this is (7 + 1) / 2 = 4, which becomes -4.
  const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
  const std::int64_t result = negative ? -static_cast<std::int64_t>(rounded) : static_cast<std::int64_t>(rounded);
  if (result > std::numeric_limits<std::int32_t>::max() || result < std::numeric_limits<std::int32_t>::min()) {
    return -1;
  }
  return static_cast<std::int32_t>(result);
}

}  // namespace platform
