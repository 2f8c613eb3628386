/*
 * Walks pattern and text in step, storing each number as it is read, and returns the count once a
 * directive fails or the pattern ends.
 */
#include "window/model/formatted_input.h"

#include "window/model/decimal_number.h"

namespace virelka {

int ScanNumbers(const char* text, const char* pattern, std::span<std::int32_t> values) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* f = reinterpret_cast<const unsigned char*>(pattern);
  int count = 0;
  while (*f != '\0') {
    if (f[0] == '%' && f[1] == 'd') {
      if (static_cast<std::size_t>(count) >= values.size()) break;
      if (!ReadDecimal<false>(p, nullptr, values[static_cast<std::size_t>(count)])) break;
      ++count;
      f += 2;
    } else if (IsCSpace(*f)) {
      while (IsCSpace(*f)) ++f;
      while (IsCSpace(*p)) ++p;
    } else {
      // At the text's end *p is NUL, which no pattern byte reaching this test equals, so the scan
      // stops there.
      if (*p != *f) break;
      ++p;
      ++f;
    }
  }
  return count;
}

}  // namespace virelka
