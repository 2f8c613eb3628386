#include "data/model/formatted_input.h"

#include <limits>

namespace virelka {

namespace {

// White space as isspace() has it in the C locale; bytes above 0x7F never count, and
// the locale of the process must not change how a file reads.
bool IsCSpace(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// One "%d": advances p past what it consumed and returns false when no number reads.
bool ReadNumber(const unsigned char*& p, std::int32_t& value) {
  while (IsCSpace(*p)) ++p;
  const unsigned char* q = p;
  bool negative = false;
  if (*q == '+' || *q == '-') {
    negative = *q == '-';
    ++q;
  }
  if (!IsDigit(*q)) return false;
  // The magnitude is capped just above the int32 range, so it can never overflow
  // however many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  while (IsDigit(*q)) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (*q - '0');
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

}  // namespace

int ScanNumbers(const char* text, const char* pattern, std::span<std::int32_t> values) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* f = reinterpret_cast<const unsigned char*>(pattern);
  int count = 0;
  while (*f != '\0') {
    if (f[0] == '%' && f[1] == 'd') {
      if (static_cast<std::size_t>(count) >= values.size()) break;
      if (!ReadNumber(p, values[static_cast<std::size_t>(count)])) break;
      ++count;
      f += 2;
    } else if (IsCSpace(*f)) {
      while (IsCSpace(*f)) ++f;
      while (IsCSpace(*p)) ++p;
    } else {
      if (*p != *f) break;
      ++p;
      ++f;
    }
  }
  return count;
}

}  // namespace virelka
