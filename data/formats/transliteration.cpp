/*
 * Rewrites UTF-8 text one code point at a time as Windows-1251. ASCII is copied directly; other
 * characters go through the platform converter first, and those it cannot express fall back to a
 * table of base letters, then to '?'. The caller's changed flag is only ever raised here, so one
 * flag can collect the outcome of several calls.
 */
#include "data/formats/transliteration.h"

#include "data/formats/text_decoding.h"
#include "platform/core/text_encoding.h"

namespace formats {
namespace {

// The base letters of U+00C0 to U+017F, one text per code point ("" where there is none).
// clang-format off
constexpr const char* kLatinBase[] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};
// clang-format on

// The code point of the UTF-8 sequence at text[i], advancing i; U+FFFD for a broken one.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i]);
  const std::size_t length = Utf8SequenceLength(text, i);
  // Skipping a single byte keeps the caller's loop moving and resumes decoding at the very next
  // byte, so each broken byte yields its own '?'.
  if (length == 0) {
    ++i;
    return 0xFFFD;
  }
  // The shift strips the length bits of the lead byte: for length 2 the mask is 0x1F, for 3 it is
  // 0x0F. C3 A5 gives 3, then 3 * 64 + 0x25 = 0xE5 (å).
  char32_t cp = length == 1 ? c : c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += length;
  return cp;
}

}  // namespace

std::string TransliterateToCp1251(std::string_view utf8, bool& changed) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const std::string kept = platform::Utf8ToCp1251(utf8.substr(start, i - start));
    // A "?" here can only mean a failed conversion, because a real question mark is ASCII and was
    // copied above.
    if (cp != 0xFFFD && kept != "?") {
      out += kept;
      continue;
    }
    changed = true;
    // The range test must precede the lookup. ř is U+0159, so index 0x99 gives "r"; ÷ has an empty
    // entry and becomes '?'.
    if (cp >= 0xC0 && cp <= 0x17F && kLatinBase[cp - 0xC0][0] != '\0') {
      out += kLatinBase[cp - 0xC0];
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace formats
