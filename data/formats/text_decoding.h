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

/// How much of text is well-formed UTF-8 beyond ASCII and how much is not.
struct Utf8Census {
  std::size_t invalidBytes = 0;  ///< bytes that begin no well-formed character
  std::size_t multiByte = 0;     ///< well-formed characters of two to four bytes
};
Utf8Census CensusUtf8(std::string_view text);

/// True when text that is not well-formed UTF-8 is plainly in a legacy code page: it has no
/// more well-formed characters beyond ASCII than bytes that begin none.
inline bool LooksLegacy(const Utf8Census& census) { return census.multiByte <= census.invalidBytes; }

/// Bytes of Windows-1251 or Windows-1252 as UTF-8: Windows-1251 when that reading gives words
/// of Cyrillic letters.
std::string LegacyToUtf8(std::string_view bytes);

/// How RepairUtf8 made a text well-formed.
enum class TextRepair { kNone, kLegacy, kReplaced };

/// text as well-formed UTF-8 in out: as it is when it is (kNone); read in its code page when it
/// plainly is in one (kLegacy); else each byte that begins no well-formed character replaced by
/// U+FFFD (kReplaced), replaced counting them.
TextRepair RepairUtf8(std::string_view text, std::string& out, std::size_t& replaced);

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

/// UTF-16 text, low byte first or high byte first, as UTF-8 (a byte-order mark at its start
/// becomes UTF-8's); an unpaired surrogate, or an odd last byte, becomes U+FFFD, as a bad
/// byte of UTF-8 does.
std::string Utf16ToUtf8(std::string_view bytes, bool lowFirst);

}  // namespace formats
