#include "tableviewer/core/header_columns.h"

#include <limits>

namespace tavrino {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// Leading blanks, then decimal digits; nothing when there are none or they overflow.
std::optional<int> ReadNumber(std::string_view& text) {
  SkipBlanks(text);
  long long number = 0;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    number = number * 10 + (text[digits] - '0');
    // Checked after each digit, so number never grows past ten times the int maximum plus 9 and
    // the long long cannot overflow.
    if (number > std::numeric_limits<int>::max()) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return static_cast<int>(number);
}

}  // namespace

void HeaderColumnsReader::Take(std::string_view line) {
  SkipBlanks(line);
  if (line.empty() || line.front() != '@') return;
  line.remove_prefix(1);
  SkipBlanks(line);
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string_view keyword = line.substr(0, end);
  line.remove_prefix(end);
  if (keyword == "RESULT") {
    const std::optional<int> column = ReadNumber(line);
    if (!column || line.empty() || line.front() != ',') return;
    line.remove_prefix(1);
    const std::optional<int> width = ReadNumber(line);
    // A column or width of 0 says nothing about where the result stands: such a line is
    // passed over like any other that does not read as a header line.
    if (!width || *column < 1 || *width < 1) return;
    m_resultColumn = column;
    m_resultWidth = width;
  } else if (keyword == "SPLITS") {
    if (const std::optional<int> column = ReadNumber(line); column && *column >= 1) m_splitsColumn = column;
  }
}

std::optional<RunnerColumns> HeaderColumnsReader::Columns() const {
  if (!m_resultColumn || !m_resultWidth || !m_splitsColumn) return std::nullopt;
  if (*m_resultColumn < 1 || *m_resultWidth < 1 || *m_splitsColumn < 1) return std::nullopt;
  return RunnerColumns{*m_resultColumn, *m_resultWidth, *m_splitsColumn};
}

}  // namespace tavrino
