#include "tableviewer/read_time_text.h"

#include <string>

namespace tavrino {
namespace {

// The decimal separator before the milliseconds. The regional one would make the same file
// read differently on different machines; QLX files never carry milliseconds anyway.
constexpr char kDecimalSeparator = '.';
constexpr char kTimeSeparator = ':';

class TimeScanner {
 public:
  explicit TimeScanner(std::string_view text) : m_text(text) {}

  void SkipBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
  }
  bool AtEnd() const { return m_pos >= m_text.size(); }

  bool ScanChar(char wanted) {
    SkipBlanks();
    if (AtEnd() || m_text[m_pos] != wanted) return false;
    ++m_pos;
    return true;
  }

  // Case-insensitive, like the clock markers of the run-time library.
  bool ScanWord(std::string_view word) {
    SkipBlanks();
    if (m_text.size() - m_pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = m_text[m_pos + i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[i]) return false;
    }
    m_pos += word.size();
    return true;
  }

  // A run of digits; very long runs saturate, which the range checks then refuse.
  bool ScanNumber(long& number) {
    SkipBlanks();
    const std::size_t start = m_pos;
    number = 0;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
      if (number < 1000000) number = number * 10 + (m_text[m_pos] - '0');
      ++m_pos;
    }
    return m_pos > start;
  }

  // -1 when no marker, else the hour the 12-hour clock starts from.
  int ScanClockMarker() {
    if (ScanWord("AM")) return 0;
    if (ScanWord("PM")) return 12;
    return -1;
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

std::string PadByLength(std::string_view text) {
  switch (text.size()) {
    case 2: return "0:00:" + std::string(text);
    case 4: return "0:0" + std::string(text);
    case 5: return "0:" + std::string(text);
    default: return std::string(text);
  }
}

}  // namespace

SplitTime ReadTimeText(std::string_view text) {
  const std::string padded = PadByLength(text);
  TimeScanner scan(padded);
  int baseHour = scan.ScanClockMarker();
  long hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
  if (!scan.ScanNumber(hours)) return MissingTime;
  if (scan.ScanChar(kTimeSeparator)) {
    if (!scan.ScanNumber(minutes)) return MissingTime;
    if (scan.ScanChar(kTimeSeparator)) {
      if (!scan.ScanNumber(seconds)) return MissingTime;
      if (scan.ScanChar(kDecimalSeparator) && !scan.ScanNumber(milliseconds)) return MissingTime;
    }
  }
  if (baseHour < 0) baseHour = scan.ScanClockMarker();
  if (baseHour >= 0) {
    if (hours == 0 || hours > 12) return MissingTime;
    if (hours == 12) hours = 0;
    hours += baseHour;
  }
  scan.SkipBlanks();
  if (!scan.AtEnd()) return MissingTime;
  if (hours > 23 || minutes > 59 || seconds > 59 || milliseconds > 999) return MissingTime;
  return static_cast<SplitTime>(hours * 3600 + minutes * 60 + seconds) + static_cast<SplitTime>(milliseconds) / 1000.0;
}

}  // namespace tavrino
