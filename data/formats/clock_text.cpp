/*
 * Turns time texts into whole seconds in one pass from left to right, and gives nothing unless the
 * whole text is used up. The seconds and date-time readers share a position that each helper moves
 * forward, so their steps must run in the order of the text. The clock reader scans with a pointer
 * of its own, as it also keeps the first digit of the fraction. No state outlives a call.
 */
#include "data/formats/clock_text.h"

#include "data/formats/text_decoding.h"

namespace formats {
namespace {

// Longer than any race; keeps every sum of times inside 32 bits.
constexpr std::int64_t kMaxSeconds = 366LL * 24 * 3600;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to maxDigits digits at text[pos]; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& pos, std::int64_t& value, int maxDigits = 9) {
  const std::size_t start = pos;
  value = 0;
  // The digit limit keeps value below 10^9 by default. A digit past it stays unread at pos, so the
  // caller's next check meets it.
  while (pos < text.size() && IsDigit(text[pos]) && static_cast<int>(pos - start) < maxDigits) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos > start;
}

// Skips a fraction of a second (".5", ",25"); truncation drops it.
void SkipFraction(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  }
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // January and February count with the year before, which puts the leap day at the end of a
  // counted year.
  y -= m <= 2 ? 1 : 0;
  // Rounds down below zero too: January of year 0 has y = -1, which gives era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March: 0 for 1 March, 306 for 1 January.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days. For 1970-01-01, era 4 and doe 135080 make 719468, so the result is
  // 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<std::int32_t> ReadClockText(std::string_view text) {
  std::int8_t tenths = -1;
  return ReadClockText(text, tenths);
}

std::optional<std::int32_t> ReadClockText(std::string_view text, std::int8_t& tenths) {
  text = TrimBlanks(text);
  const char* p = text.data();
  const char* const end = p + text.size();
  // Reads a run of at most nine digits into value; false when there is none.
  const auto number = [&p, end](std::int64_t& value) {
    const char* const start = p;
    value = 0;
    while (p < end && IsDigit(*p) && p - start < 9) value = value * 10 + (*p++ - '0');
    return p > start;
  };
  std::int64_t first = 0, second = 0, third = 0;
  int parts = 0;
  if (number(first)) {
    parts = 1;
    if (p < end && *p == ':') {
      ++p;
      if (!number(second)) return std::nullopt;
      parts = 2;
      if (p < end && *p == ':') {
        ++p;
        if (!number(third)) return std::nullopt;
        parts = 3;
      }
    }
  }
  if (parts == 0) return std::nullopt;
  int fraction = -1;
  if (p < end && (*p == '.' || *p == ',')) {
    ++p;
    // Stays -1 for a bare point, as in "12:34.".
    if (p < end && IsDigit(*p)) fraction = *p - '0';
    while (p < end && IsDigit(*p)) ++p;
  }
  if (p != end) return std::nullopt;
  std::int64_t seconds = first;
  if (parts == 2) {
    // Only the leading number may pass 59: "75:30" and "1:15:30" both give 4530.
    if (second > 59) return std::nullopt;
    seconds = first * 60 + second;
  } else if (parts == 3) {
    if (second > 59 || third > 59) return std::nullopt;
    seconds = first * 3600 + second * 60 + third;
  }
  // Checked in 64 bits, before the cast to 32 bits could lose anything.
  if (seconds > kMaxSeconds) return std::nullopt;
  tenths = static_cast<std::int8_t>(fraction);
  return static_cast<std::int32_t>(seconds);
}

std::optional<std::int32_t> ReadSecondsText(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  std::int64_t seconds = 0;
  if (!ReadNumber(text, pos, seconds)) return std::nullopt;
  SkipFraction(text, pos);
  // Text left over, such as a unit or a tenth digit, fails here.
  if (pos != text.size() || seconds > kMaxSeconds) return std::nullopt;
  return static_cast<std::int32_t>(seconds);
}

std::optional<std::int64_t> ReadDateTimeText(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  std::int64_t days = 0;
  // Without a 'T' days stays 0 and the text is a time of day alone.
  const std::size_t tee = text.find('T');
  if (tee != std::string_view::npos) {
    std::int64_t y = 0, m = 0, d = 0;
    // Each bounds test must stand before the text[pos++] it guards.
    if (!ReadNumber(text, pos, y, 4) || pos >= text.size() || text[pos++] != '-' || !ReadNumber(text, pos, m, 2) ||
        pos >= text.size() || text[pos++] != '-' || !ReadNumber(text, pos, d, 2) || pos != tee || m < 1 || m > 12 ||
        d < 1 || d > 31) {
      return std::nullopt;
    }
    days = DaysFromCivil(y, m, d);
    pos = tee + 1;
  }
  std::int64_t h = 0, mi = 0, s = 0;
  // "24:00:00" passes and gives 86400, the midnight that ends the day.
  if (!ReadNumber(text, pos, h, 2) || pos >= text.size() || text[pos++] != ':' || !ReadNumber(text, pos, mi, 2) ||
      pos >= text.size() || text[pos++] != ':' || !ReadNumber(text, pos, s, 2) || h > 24 || mi > 59 || s > 60) {
    return std::nullopt;
  }
  SkipFraction(text, pos);
  std::int64_t zone = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const std::int64_t sign = text[pos++] == '-' ? -1 : 1;
    std::int64_t zh = 0, zm = 0;
    if (!ReadNumber(text, pos, zh, 2) || pos >= text.size() || text[pos++] != ':' || !ReadNumber(text, pos, zm, 2)) {
      return std::nullopt;
    }
    zone = sign * (zh * 3600 + zm * 60);
  }
  if (pos != text.size()) return std::nullopt;
  // Subtracting the zone gives UTC: "01:00:00+02:00" alone becomes -3600, so negative results are
  // valid.
  return days * 86400 + h * 3600 + mi * 60 + s - zone;
}

}  // namespace formats
