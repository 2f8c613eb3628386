// The leg-time reader on SSE2, which every x86-64 processor has.

#include <emmintrin.h>

#include "window/model/leg_times.h"
#include "window/model/leg_times_vector.inc"

namespace virelka {
namespace {

inline std::uint64_t Bits(__m128i a, __m128i b, __m128i c, __m128i d) {
  // Each register yields 16 bits, so the first byte of b lands at bit 16 and the last byte of d at
  // bit 63, keeping bit i equal to byte i.
  const auto bits = [](__m128i x) { return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(x))}; };
  return bits(a) | (bits(b) << 16) | (bits(c) << 32) | (bits(d) << 48);
}

inline __m128i AtMost(__m128i x, __m128i bound) { return _mm_cmpeq_epi8(_mm_min_epu8(x, bound), x); }

WindowMasks LoadWindow(const unsigned char* p) {
  __m128i x[4];
  // The four loads touch all of p[0] to p[63], so that whole range must be readable; p itself
  // needs no alignment.
  for (int i = 0; i < 4; ++i) x[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
  const __m128i blank = _mm_set1_epi8(0x20);
  const __m128i colon = _mm_set1_epi8(':');
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  __m128i b[4], c[4], d[4], z[4];
  for (int i = 0; i < 4; ++i) {
    b[i] = AtMost(x[i], blank);
    c[i] = _mm_cmpeq_epi8(x[i], colon);
    // The byte subtraction wraps below '0', so ' ' (0x20) becomes 0xF0 and is rejected by the same
    // unsigned test that rejects ':' as 10.
    d[i] = AtMost(_mm_sub_epi8(x[i], zero), nine);
    z[i] = _mm_cmpeq_epi8(x[i], zero);
  }
  return {Bits(b[0], b[1], b[2], b[3]), Bits(c[0], c[1], c[2], c[3]), Bits(d[0], d[1], d[2], d[3]),
          Bits(z[0], z[1], z[2], z[3])};
}

}  // namespace

namespace leg_times_detail {

int ReadLegTimesSse2(const unsigned char* p, const unsigned char* end, std::int32_t* slots, int capacity,
                     OneTokenReader one, bool padded) {
  // The loop is included from the .inc, so it is compiled here with this file's LoadWindow.
  return ReadLegTimesVector(p, end, slots, capacity, one, padded);
}

}  // namespace leg_times_detail
}  // namespace virelka
