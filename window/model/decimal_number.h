#pragma once
// The one reading of a "%d" number for the QLX format, and the character classes it
// uses; the pattern reader, the column readers and the leg-time readers all share it.

#include <cstdint>
#include <limits>

namespace virelka {

/// A decimal digit '0' to '9'.
inline bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

/// White space as "%d" skips it: isspace() in the C locale (space, \t \n \v \f \r). Bytes
/// above 0x7F never count, so the locale of the process cannot change how a file reads.
inline bool IsCSpace(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

/// One "%d" at p: white space, an optional sign, decimal digits. On success advances p
/// past the digits and sets value. A number beyond the signed 32-bit range fails, and so
/// does text without a digit. With kBounded the text ends at end (the bytes from end on
/// read as the terminating NUL); otherwise it is NUL-terminated and end is not used.
template <bool kBounded>
inline bool ReadDecimal(const unsigned char*& p, const unsigned char* end, std::int32_t& value) {
  const auto at = [end](const unsigned char* q) -> unsigned char {
    if constexpr (kBounded) {
      return q < end ? *q : 0;
    } else {
      (void)end;
      return *q;
    }
  };
  const unsigned char* q = p;
  while (IsCSpace(at(q))) ++q;
  bool negative = false;
  if (at(q) == '+' || at(q) == '-') {
    negative = at(q) == '-';
    ++q;
  }
  if (!IsDigit(at(q))) return false;
  // The magnitude is capped just above the int32 range, so it never overflows however
  // many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  while (IsDigit(at(q))) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (at(q) - '0');
    ++q;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<std::int32_t>::min() ||
      signedValue > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(signedValue);
  p = q;
  return true;
}

/// Seconds that do not fit a time value read as no time at all, like a number that does
/// not fit.
inline std::int32_t ToTime(std::int64_t seconds) {
  if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(seconds);
}

}  // namespace virelka
