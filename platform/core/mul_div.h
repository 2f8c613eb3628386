#pragma once
// Multiply-then-divide with the rounding the chart's arithmetic is defined by.

#include <cstdint>

namespace platform {

/// number × numerator ÷ denominator, the product formed in 64 bits and the quotient
/// rounded to the nearest integer with halves away from zero. A zero denominator, or
/// a result outside the signed 32-bit range, gives −1.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

}  // namespace platform
