#include "window/model/in_place_fields.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "window/model/decimal_number.h"
#include "window/model/leg_times.h"

namespace virelka {
namespace {

// As in the text routines: the name and result columns count only up to 255 bytes.
constexpr int kMaxColumnWidth = 255;

bool IsBlankByte(unsigned char byte) { return byte <= 0x20; }

// The bytes of a column that count: at most width (up to 255), fewer when the line ends.
std::size_t ColumnLength(const char* text, int width) {
  const int n = width < 0 ? 0 : (width > kMaxColumnWidth ? kMaxColumnWidth : width);
  return ::strnlen(text, static_cast<std::size_t>(n));
}

// The general form of a leg-time token at p (a byte that is not blank): any sign, any
// number of digits, any rest, read as ParseMinSec reads the token's copy (its end reads
// as the copy's NUL). Returns where the cursor goes: past the token and the one blank
// that ends it.
const unsigned char* ReadAnyMinSecToken(const unsigned char* p, std::int32_t& value) {
  const unsigned char* tokenEnd = p;
  while (!IsBlankByte(*tokenEnd)) ++tokenEnd;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  const unsigned char* q = p;
  const bool read =
      ReadDecimal<true>(q, tokenEnd, minutes) && q < tokenEnd && *q == ':' && ReadDecimal<true>(++q, tokenEnd, seconds);
  value = read ? ToTime(std::int64_t{minutes} * 60 + seconds) : 0;
  return *tokenEnd != 0 ? tokenEnd + 1 : tokenEnd;
}

// The blanks before a token; stops on the terminating NUL.
const unsigned char* SkipTokenBlanks(const unsigned char* p) {
  while (*p != 0 && IsBlankByte(*p)) ++p;
  return p;
}

// The token at p (a byte that is not blank) as NextToken cuts it, read as ParseMinSec
// reads it; returns where the cursor goes. end is the text's terminating NUL.
inline const unsigned char* ReadMinSecToken(const unsigned char* p, const unsigned char* end, std::int32_t& value) {
  // Nearly every leg time of a file is "m:ss" or "mm:ss" followed by a blank or the end:
  // those read at once, with one test that the compiler can keep free of branches. The
  // bytes looked at all lie inside the text (the last token of a line may end at its
  // NUL); anything else takes the general way.
  const bool shortForm = p[1] == ':';  // "m:ss", read as "0m:ss" (p[1] is at most the NUL)
  if (end - p >= 5 || (shortForm && end - p == 4)) {
    const unsigned m1 = shortForm ? 0 : p[0] - '0';
    const unsigned m2 = (shortForm ? p[0] : p[1]) - '0';
    const unsigned colon = shortForm ? p[1] : p[2];
    const unsigned s1 = (shortForm ? p[2] : p[3]) - '0';
    const unsigned s2 = (shortForm ? p[3] : p[4]) - '0';
    const unsigned after = shortForm ? p[4] : p[5];
    if ((m1 < 10) & (m2 < 10) & (colon == ':') & (s1 < 10) & (s2 < 10) & (after <= 0x20)) {
      value = static_cast<std::int32_t>((m1 * 10 + m2) * 60 + s1 * 10 + s2);
      p += shortForm ? 4 : 5;
      return after != 0 ? p + 1 : p;
    }
  }
  return ReadAnyMinSecToken(p, value);
}

int ReadLegTimesScalar(const char* cursor, const char* end, std::int32_t* slots, int capacity) {
  // NextMinSec's steps, kept in one loop for the millions of tokens a large file holds.
  const auto* p = reinterpret_cast<const unsigned char*>(cursor);
  const auto* const textEnd = reinterpret_cast<const unsigned char*>(end);
  int count = 0;
  while (count < capacity) {
    p = SkipTokenBlanks(p);
    if (*p == 0) break;
    std::int32_t v = 0;
    p = ReadMinSecToken(p, textEnd, v);
    if (v == 0) break;
    slots[count++] = v;
  }
  return count;
}

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kX86 = true;
#else
constexpr bool kX86 = false;
#endif

LegTimeReader ChooseFromEnvironment() {
  const char* wanted = std::getenv("VIRELKA_SIMD");
  if (wanted != nullptr) {
    for (const LegTimeReader reader : {LegTimeReader::kScalar, LegTimeReader::kSse2, LegTimeReader::kAvx2}) {
      if (std::string_view(wanted) == LegTimeReaderName(reader) && LegTimeReaderAvailable(reader)) return reader;
    }
  }
  return LegTimeReaderAvailable(LegTimeReader::kAvx2)   ? LegTimeReader::kAvx2
         : LegTimeReaderAvailable(LegTimeReader::kSse2) ? LegTimeReader::kSse2
                                                        : LegTimeReader::kScalar;
}

}  // namespace

namespace leg_times_detail {

const unsigned char* ReadOneToken(const unsigned char* p, const unsigned char* end, std::int32_t& value) {
  return ReadMinSecToken(p, end, value);
}

}  // namespace leg_times_detail

bool LegTimeReaderAvailable(LegTimeReader reader) {
  switch (reader) {
    case LegTimeReader::kScalar: return true;
    case LegTimeReader::kSse2: return kX86;
    case LegTimeReader::kAvx2:
#if defined(__x86_64__) || defined(__i386__)
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
#else
      return false;
#endif
  }
  return false;
}

LegTimeReader ChosenLegTimeReader() {
  static const LegTimeReader chosen = ChooseFromEnvironment();
  return chosen;
}

const char* LegTimeReaderName(LegTimeReader reader) {
  switch (reader) {
    case LegTimeReader::kScalar: return "scalar";
    case LegTimeReader::kSse2: return "sse2";
    case LegTimeReader::kAvx2: return "avx2";
  }
  return "scalar";
}

namespace {

int ReadLegTimesBy(LegTimeReader reader, const char* cursor, const char* end, std::int32_t* slots, int capacity,
                   bool padded) {
  const auto* p = reinterpret_cast<const unsigned char*>(cursor);
  const auto* e = reinterpret_cast<const unsigned char*>(end);
  switch (reader) {
    case LegTimeReader::kSse2:
      if (!kX86) break;
      return leg_times_detail::ReadLegTimesSse2(p, e, slots, capacity, leg_times_detail::ReadOneToken, padded);
    case LegTimeReader::kAvx2:
      if (!kX86) break;
      return leg_times_detail::ReadLegTimesAvx2(p, e, slots, capacity, leg_times_detail::ReadOneToken, padded);
    case LegTimeReader::kScalar: break;
  }
  return ReadLegTimesScalar(cursor, end, slots, capacity);
}

}  // namespace

int ReadLegTimesWith(LegTimeReader reader, const char* cursor, const char* end, std::int32_t* slots, int capacity) {
  if (!LegTimeReaderAvailable(reader)) reader = LegTimeReader::kScalar;
  return ReadLegTimesBy(reader, cursor, end, slots, capacity, false);
}

int ReadPaddedLegTimesWith(LegTimeReader reader, const char* cursor, const char* end, std::int32_t* slots,
                           int capacity) {
  if (!LegTimeReaderAvailable(reader)) reader = LegTimeReader::kScalar;
  return ReadLegTimesBy(reader, cursor, end, slots, capacity, true);
}

int ReadPaddedLegTimes(const char* cursor, const char* end, std::int32_t* slots, int capacity) {
  return ReadLegTimesBy(ChosenLegTimeReader(), cursor, end, slots, capacity, true);
}

namespace {

// A column's bytes that count, read in place.
std::string_view ColumnViewOf(const char* text, std::size_t length) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = begin + length;
  // No NUL lies inside the column, so every blank here is 0x01 to 0x20.
  while (begin < end && IsBlankByte(*begin)) ++begin;
  while (end > begin && IsBlankByte(end[-1])) --end;
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

std::int32_t HourMinSecOf(const char* text, std::size_t length) {
  // The column's bytes read as ParseHourMinSec reads its copy: the end of the column
  // reads as the copy's terminating NUL.
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* const end = p + length;
  while (p < end && IsBlankByte(*p)) ++p;
  // Nearly every result is "h:mm:ss", read at once when no digit follows inside the column.
  if (end - p >= 7 && IsDigit(p[0]) && p[1] == ':' && IsDigit(p[2]) && IsDigit(p[3]) && p[4] == ':' && IsDigit(p[5]) &&
      IsDigit(p[6]) && (end - p == 7 || !IsDigit(p[7]))) {
    return (p[0] - '0') * 3600 + ((p[2] - '0') * 10 + (p[3] - '0')) * 60 + (p[5] - '0') * 10 + (p[6] - '0');
  }
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  const auto colon = [&p, end] { return p < end && *p == ':' && (++p, true); };
  if (!ReadDecimal<true>(p, end, hours) || !colon() || !ReadDecimal<true>(p, end, minutes) || !colon() ||
      !ReadDecimal<true>(p, end, seconds)) {
    return 0;
  }
  return ToTime(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds);
}

// The bytes of a column that count when the line ends at lineEnd (its NUL).
std::size_t ColumnLength(const char* text, const char* lineEnd, int width) {
  const int n = width < 0 ? 0 : (width > kMaxColumnWidth ? kMaxColumnWidth : width);
  const auto left = static_cast<std::size_t>(lineEnd - text);
  return left < static_cast<std::size_t>(n) ? left : static_cast<std::size_t>(n);
}

}  // namespace

std::string_view ColumnView(const char* text, int width) { return ColumnViewOf(text, ColumnLength(text, width)); }

std::string_view ColumnView(const char* text, const char* lineEnd, int width) {
  return ColumnViewOf(text, ColumnLength(text, lineEnd, width));
}

std::int32_t HourMinSecInColumn(const char* text, int width) { return HourMinSecOf(text, ColumnLength(text, width)); }

std::int32_t HourMinSecInColumn(const char* text, const char* lineEnd, int width) {
  return HourMinSecOf(text, ColumnLength(text, lineEnd, width));
}

bool NextMinSec(const char*& cursor, const char* end, std::int32_t& value) {
  const auto* p = SkipTokenBlanks(reinterpret_cast<const unsigned char*>(cursor));
  if (*p == 0) {
    cursor = reinterpret_cast<const char*>(p);
    return false;
  }
  cursor = reinterpret_cast<const char*>(ReadMinSecToken(p, reinterpret_cast<const unsigned char*>(end), value));
  return true;
}

int ReadLegTimes(const char* cursor, const char* end, std::int32_t* slots, int capacity) {
  return ReadLegTimesBy(ChosenLegTimeReader(), cursor, end, slots, capacity, false);
}

}  // namespace virelka
