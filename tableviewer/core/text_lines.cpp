#include "tableviewer/core/text_lines.h"

namespace tavrino {

bool TextLineReader::Next(std::string_view& line) {
  if (m_start >= m_text.size()) return false;
  // A plain scan: find_first_of with a set of two calls memchr once for every byte.
  std::size_t end = m_start;
  while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n') ++end;
  line = m_text.substr(m_start, end - m_start);
  m_start = end + 1;
  if (end < m_text.size() && m_text[end] == '\r' && m_start < m_text.size() && m_text[m_start] == '\n') ++m_start;
  return true;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  TextLineReader reader(text);
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return lines;
}

}  // namespace tavrino
