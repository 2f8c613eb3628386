#include "data/model/in_place_fields.h"

#include <cstring>
#include <limits>

namespace virelka {

namespace {

// As in the text routines: the name and result columns count only up to 255 bytes.
constexpr int kMaxColumnWidth = 255;

bool IsBlankByte(unsigned char byte) { return byte <= 0x20; }
bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }
// White space as the "%d" of the formatted input skips it (C locale isspace).
bool IsCSpace(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// The bytes of a column, read as the formatted input reads its text: the end of the
// column reads as the terminating NUL.
class ColumnCursor {
 public:
  ColumnCursor(const char* begin, const char* end)
      : m_p(reinterpret_cast<const unsigned char*>(begin)), m_end(reinterpret_cast<const unsigned char*>(end)) {}

  unsigned char Peek() const { return m_p < m_end ? *m_p : 0; }
  void Advance() { ++m_p; }

  // One "%d": white space, an optional sign, digits; a number beyond the signed 32-bit
  // range fails. A failed number ends the reading, so where it leaves the cursor does
  // not matter.
  bool ReadNumber(std::int64_t& value) {
    while (IsCSpace(Peek())) Advance();
    bool negative = false;
    if (Peek() == '+' || Peek() == '-') {
      negative = Peek() == '-';
      Advance();
    }
    if (!IsDigit(Peek())) return false;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    while (IsDigit(Peek())) {
      if (magnitude <= kLimit) magnitude = magnitude * 10 + (Peek() - '0');
      Advance();
    }
    value = negative ? -magnitude : magnitude;
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
  }

  bool Match(char literal) {
    if (Peek() != static_cast<unsigned char>(literal)) return false;
    Advance();
    return true;
  }

 private:
  const unsigned char* m_p;
  const unsigned char* m_end;
};

// The bytes of a column that count: at most width (up to 255), fewer when the line ends.
std::size_t ColumnLength(const char* text, int width) {
  const int n = width < 0 ? 0 : (width > kMaxColumnWidth ? kMaxColumnWidth : width);
  return ::strnlen(text, static_cast<std::size_t>(n));
}

// Seconds that do not fit a time value read as no time at all.
std::int32_t ToTime(std::int64_t seconds) {
  if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(seconds);
}

// Reads an optional sign and digits at p, which points at a byte that is not blank; a
// token holds no white space, so "%d" has nothing to skip. False when no number reads
// or it lies beyond the signed 32-bit range.
bool ReadTokenNumber(const unsigned char*& p, std::int64_t& value) {
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (!IsDigit(*p)) return false;
  // The magnitude is capped just above the int32 range, however many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = *p++ - '0';
  while (IsDigit(*p)) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  value = negative ? -magnitude : magnitude;
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// The general form of NextMinSec for the token at p (a byte that is not blank): any
// sign, any number of digits, any rest. Returns where the cursor goes: past the token
// and the one blank that ends it.
const unsigned char* ReadAnyMinSecToken(const unsigned char* p, std::int32_t& value) {
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  const unsigned char* q = p;
  const bool read = ReadTokenNumber(q, minutes) && *q == ':' && ReadTokenNumber(++q, seconds);
  value = read ? ToTime(minutes * 60 + seconds) : 0;
  // A number stops at a byte that is no digit, so q never passes the token's end.
  while (!IsBlankByte(*q)) ++q;
  return *q != 0 ? q + 1 : q;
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

}  // namespace

std::string_view ColumnView(const char* text, int width) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = begin + ColumnLength(text, width);
  // No NUL lies inside the column, so every blank here is 0x01 to 0x20.
  while (begin < end && IsBlankByte(*begin)) ++begin;
  while (end > begin && IsBlankByte(end[-1])) --end;
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

std::int32_t HourMinSecInColumn(const char* text, int width) {
  ColumnCursor column(text, text + ColumnLength(text, width));
  while (column.Peek() != 0 && IsBlankByte(column.Peek())) column.Advance();
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  if (!column.ReadNumber(hours) || !column.Match(':') || !column.ReadNumber(minutes) || !column.Match(':') ||
      !column.ReadNumber(seconds)) {
    return 0;
  }
  return ToTime(hours * 3600 + minutes * 60 + seconds);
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
  // NextMinSec's steps, kept in one loop for the millions of tokens of a large
  // file can hold.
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

}  // namespace virelka
