#pragma once
// Cutting a file's bytes into lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino {

/// Walks the lines of a text without copying them: a line ends at CR, LF or CR LF, and a
/// line break at the very end adds no empty line. Every other byte, NUL included, stays in
/// its line. The text must outlive the reader and the lines it gives.
class TextLineReader {
 public:
  explicit TextLineReader(std::string_view text) : m_text(text) {}

  /// The next line, or false at the end of the text.
  bool Next(std::string_view& line);

 private:
  std::string_view m_text;
  std::size_t m_start = 0;
};

/// All lines of a text, copied (see TextLineReader for the rules).
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace tavrino
