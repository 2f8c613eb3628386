#pragma once
// One line of a separated export cut into its fields.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/text_decoding.h"

namespace formats {

/// The fields of one line, cut at the separator (a semicolon unless set otherwise). A field
/// in double quotes may hold separators, and a doubled quote inside it stands for one. The
/// fields point into the line, or into storage of its own for a line with a quote; they stay
/// valid until the next Cut.
class CsvFields {
 public:
  /// The byte that separates the fields of the lines cut from now on (';', ',' or a tab).
  void SetSeparator(char separator) { separator_ = separator; }
  char Separator() const { return separator_; }

  /// Cuts line (without its line end) into fields; the line must outlive the views.
  void Cut(std::string_view line);

  /// Cuts the line of text that starts at pos (LF or the end of text ends it, and a CR
  /// before the LF is not part of it) and moves pos past its LF. Returns the line.
  std::string_view CutLine(std::string_view text, std::size_t& pos);

  /// The most fields a line is cut into; the fields past them are one with the last.
  static constexpr std::size_t kMaxFields = std::size_t{1} << 20;

  /// Number of fields of the line: one more than its separators outside quotes.
  std::size_t size() const { return count_; }

  /// True when the line had more than kMaxFields fields.
  bool TooManyFields() const { return tooMany_; }

  /// The field at column without the bytes 0x00 to 0x20 around it; empty past the last.
  std::string_view operator[](std::size_t column) const {
    return column < count_ ? Trim(Raw(column)) : std::string_view();
  }

  /// The field at column as it stands, blanks included; column must be below size().
  std::string_view Raw(std::size_t column) const {
    const std::uint32_t begin = column == 0 ? 0 : ends_[column - 1] + 1;
    return std::string_view(base_ + begin, ends_[column] - begin);
  }

  /// The cut as it is kept, for a reader of many fields: field k runs from Ends()[k - 1] + 1
  /// (from 0 for the first) to Ends()[k], offsets from Base().
  const char* Base() const { return base_; }
  const std::uint32_t* Ends() const { return ends_.data(); }

  /// text without the bytes 0x00 to 0x20 around it. Most fields have no blank at either
  /// end: two tests decide, and only the rest are trimmed.
  static std::string_view Trim(std::string_view text) {
    if (text.empty() ||
        (static_cast<unsigned char>(text.front()) > 0x20 && static_cast<unsigned char>(text.back()) > 0x20)) {
      return text;
    }
    return TrimBlanks(text);
  }

 private:
  std::size_t CutPlain(std::string_view text, std::size_t start);
  void CutQuoted(std::string_view line);
  // Room for at least more further ends.
  std::uint32_t* Room(std::size_t more) {
    if (count_ + more > ends_.size()) ends_.resize(std::max(count_ + more, ends_.size() * 2));
    return ends_.data();
  }

  // Each field runs from one byte past the end of the one before (the first from base_) to
  // its own end, an offset from base_ of the separator or line end after it. Sized to the
  // most fields seen so far: the lines after the first allocate nothing.
  const char* base_ = nullptr;
  std::vector<std::uint32_t> ends_;
  std::size_t count_ = 0;
  std::string storage_;
  char separator_ = ';';
  bool tooMany_ = false;
};

}  // namespace formats
