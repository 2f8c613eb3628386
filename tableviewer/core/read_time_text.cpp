#include "tableviewer/core/read_time_text.h"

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

// The text as read after the padding; short texts are built in buffer, others are read as
// they stand, so no token costs an allocation.
std::string_view PadByLength(std::string_view text, char (&buffer)[16]) {
  std::string_view prefix;
  switch (text.size()) {
    case 2: prefix = "0:00:"; break;
    case 4: prefix = "0:0"; break;
    case 5: prefix = "0:"; break;
    default: return text;
  }
  prefix.copy(buffer, prefix.size());
  text.copy(buffer + prefix.size(), text.size());
  return std::string_view(buffer, prefix.size() + text.size());
}

SplitTime ToSeconds(long hours, long minutes, long seconds, long milliseconds) {
  if (hours > 23 || minutes > 59 || seconds > 59 || milliseconds > 999) return MissingTime;
  return static_cast<SplitTime>(hours * 3600 + minutes * 60 + seconds) + static_cast<SplitTime>(milliseconds) / 1000.0;
}

// Nearly every token of a file is digits and colons only; this reads those without the
// general scanner, with the same outcome. Returns false for texts it leaves to the scanner.
bool ReadPlainTime(std::string_view text, SplitTime& time) {
  long parts[4] = {0, 0, 0, 0};
  int part = 0;
  bool digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (parts[part] < 1000000) parts[part] = parts[part] * 10 + (c - '0');
      digits = true;
    } else if ((c == kTimeSeparator && part < 2) || (c == kDecimalSeparator && part == 2)) {
      if (!digits) break;
      ++part;
      digits = false;
    } else {
      return false;
    }
  }
  time = digits ? ToSeconds(parts[0], parts[1], parts[2], parts[3]) : MissingTime;
  return true;
}

}  // namespace

SplitTime ReadTimeText(std::string_view text) {
  char buffer[16];
  const std::string_view padded = PadByLength(text, buffer);
  SplitTime plain;
  if (ReadPlainTime(padded, plain)) return plain;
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
  return ToSeconds(hours, minutes, seconds, milliseconds);
}

}  // namespace tavrino
