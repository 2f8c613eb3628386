#pragma once
// The readers of a runner line's leg times. The plain one walks token by token; the
// vector ones classify 64 bytes at a time and read a window of clean "m:ss" / "mm:ss"
// tokens at once, handing any other token to the plain one, so all give the same slots.

#include <cstdint>

namespace virelka {

/// Which reader of leg times runs.
enum class LegTimeReader { kScalar, kSse2, kAvx2 };

/// True when this processor (and this build) can run reader.
bool LegTimeReaderAvailable(LegTimeReader reader);

/// The reader ReadLegTimes uses: the environment variable VIRELKA_SIMD (scalar, sse2 or
/// avx2) when it names one this processor runs, otherwise the fastest one available.
/// Chosen once, at the first call.
LegTimeReader ChosenLegTimeReader();

/// The text's name of reader ("scalar", "sse2", "avx2").
const char* LegTimeReaderName(LegTimeReader reader);

/// ReadLegTimes (in_place_fields.h) with the given reader; an unavailable one reads as
/// the plain reader.
int ReadLegTimesWith(LegTimeReader reader, const char* cursor, const char* end, std::int32_t* slots, int capacity);

/// The same, for a text after whose end (its NUL) at least kLegTimePadding more bytes may
/// be read, as in the line reader's buffer: the vector readers then need no copy of the
/// text's last bytes.
inline constexpr int kLegTimePadding = 64;
int ReadPaddedLegTimesWith(LegTimeReader reader, const char* cursor, const char* end, std::int32_t* slots,
                           int capacity);

namespace leg_times_detail {

/// One token at p (a byte that is not blank) read as the plain reader reads it; returns
/// where the cursor goes, past the token and the one blank that ends it. end is the
/// text's terminating NUL.
const unsigned char* ReadOneToken(const unsigned char* p, const unsigned char* end, std::int32_t& value);

using OneTokenReader = const unsigned char* (*)(const unsigned char*, const unsigned char*, std::int32_t&);

// The vector readers, defined in files of their own built for their instruction sets.
int ReadLegTimesSse2(const unsigned char* p, const unsigned char* end, std::int32_t* slots, int capacity,
                     OneTokenReader one, bool padded);
int ReadLegTimesAvx2(const unsigned char* p, const unsigned char* end, std::int32_t* slots, int capacity,
                     OneTokenReader one, bool padded);

}  // namespace leg_times_detail
}  // namespace virelka
