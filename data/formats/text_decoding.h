#pragma once
// The texts of the formats: UTF-8 checks and cuts, and the code pages older exports use.

#include <cstddef>
#include <memory_resource>
#include <string>
#include <string_view>

namespace formats {

/// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

/// The length of the well-formed UTF-8 character at text[i] (1 for ASCII), or 0 when the
/// bytes there do not begin one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

/// Replaces every byte of text that does not belong to well-formed UTF-8 by U+FFFD;
/// returns how many were replaced.
int MakeValidUtf8(std::string& text);
int MakeValidUtf8(std::pmr::string& text);

/// Windows-1252 bytes as UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);

/// The text of a CSV export as UTF-8: a UTF-8 byte-order mark is dropped; well-formed UTF-8
/// stays; other bytes are Windows-1251 when that reading gives words of Cyrillic letters,
/// else Windows-1252.
std::string DecodeExportText(std::string_view bytes);

/// The longest start of text of at most maxBytes bytes that ends on a character boundary.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

/// text without the bytes 0x00 to 0x20 at both ends.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
  return text;
}

/// Appends the UTF-8 form of the code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace formats
