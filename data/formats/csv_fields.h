#pragma once
// One line of a semicolon-separated export cut into its fields.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/text_decoding.h"

namespace formats {

/// The fields of one line, cut at semicolons. A field in double quotes may hold semicolons,
/// and a doubled quote inside it stands for one. The views point into the line, or into
/// storage of its own for a line with a quote; they stay valid until the next Cut.
class CsvFields {
 public:
  /// Cuts line (without its line end) into fields; the line must outlive the views.
  void Cut(std::string_view line);

  /// Cuts the line of text that starts at pos (LF or the end of text ends it, and a CR
  /// before the LF is not part of it) and moves pos past its LF. Returns the line.
  std::string_view CutLine(std::string_view text, std::size_t& pos);

  /// Number of fields of the line: one more than its separators outside quotes.
  std::size_t size() const { return count_; }

  /// The field at column without the bytes 0x00 to 0x20 around it; empty past the last.
  std::string_view operator[](std::size_t column) const {
    return column < count_ ? Trim(views_[column]) : std::string_view();
  }

 private:
  // Most fields have no blank at either end: two tests decide, and only the rest are trimmed.
  static std::string_view Trim(std::string_view text) {
    if (text.empty() ||
        (static_cast<unsigned char>(text.front()) > 0x20 && static_cast<unsigned char>(text.back()) > 0x20)) {
      return text;
    }
    return TrimBlanks(text);
  }
  std::size_t CutPlain(std::string_view text, std::size_t start);
  void CutQuoted(std::string_view line);
  void Reserve(std::size_t more) {
    if (count_ + more > views_.size()) Grow(more);
  }
  void Grow(std::size_t more);

  // Sized to the most fields seen so far: the lines after the first allocate nothing.
  std::vector<std::string_view> views_;
  std::size_t count_ = 0;
  std::string storage_;
};

}  // namespace formats
