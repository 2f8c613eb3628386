// The leg-time reader on AVX2; this file alone is built for that instruction set, and
// runs only where the processor has it (ChosenLegTimeReader).

#include <immintrin.h>

#include "window/model/leg_times.h"
#include "window/model/leg_times_vector.inc"

namespace virelka {
namespace {

// Bit i of the result stands for byte i of the window. Without the cast to 32 unsigned bits, a set
// top bit in the low mask would sign-extend over the high half.
inline std::uint64_t Bits(__m256i low, __m256i high) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
         (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
}

// Unsigned x <= bound, tested as min(x, bound) == x: the signed byte compare would take 0x80 and
// above for negative, and so for blanks.
inline __m256i AtMost(__m256i x, __m256i bound) { return _mm256_cmpeq_epi8(_mm256_min_epu8(x, bound), x); }

WindowMasks LoadWindow(const unsigned char* p) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const __m256i blank = _mm256_set1_epi8(0x20);
  const __m256i colon = _mm256_set1_epi8(':');
  const __m256i zero = _mm256_set1_epi8('0');
  const __m256i nine = _mm256_set1_epi8(9);
  // Subtracting '0' wraps for smaller bytes: '/' becomes 255 and fails the test against 9, while
  // '7' becomes 7 and passes, so one comparison checks both ends of the digit range.
  return {Bits(AtMost(a, blank), AtMost(b, blank)), Bits(_mm256_cmpeq_epi8(a, colon), _mm256_cmpeq_epi8(b, colon)),
          Bits(AtMost(_mm256_sub_epi8(a, zero), nine), AtMost(_mm256_sub_epi8(b, zero), nine)),
          Bits(_mm256_cmpeq_epi8(a, zero), _mm256_cmpeq_epi8(b, zero))};
}

}  // namespace

namespace leg_times_detail {

int ReadLegTimesAvx2(const unsigned char* p, const unsigned char* end, std::int32_t* slots, int capacity,
                     OneTokenReader one, bool padded) {
  return ReadLegTimesVector(p, end, slots, capacity, one, padded);
}

}  // namespace leg_times_detail
}  // namespace virelka
