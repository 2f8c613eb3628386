/*
 * Checks, repairs and converts text so that what leaves here is UTF-8. MultiByteLength holds the
 * rules for characters beyond ASCII, and validation, replacement and the census all rest on it, so
 * they agree on which bytes are bad. DecodeExportText and RepairUtf8 first keep text that is
 * already well-formed, and only then consider a code page. LegacyToUtf8 chooses that code page by
 * comparing the kinds of words LooksCyrillic finds. The converters from Windows-1252 and UTF-16
 * work out code points and leave their encoding to AppendUtf8.
 */
#include "data/formats/text_decoding.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/core/text_encoding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formats {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the undefined bytes read as U+FFFD.
constexpr std::array<char32_t, 32> kCp1252Low = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Setting bit 0x20 folds capitals onto small letters ('A' 0x41 becomes 0x61). Bytes from 0x80 up
// stay above 'z', so they never pass.
bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// Cyrillic text in Windows-1251 is words of bytes 0xC0 to 0xFF alone; Western text in
// Windows-1252 is ASCII words with an accented letter here and there.
bool LooksCyrillic(std::string_view bytes) {
  // A word is an unbroken run of ASCII letters and bytes from 0xC0. "Zürich" in Windows-1252 mixes
  // both and counts as Western; a Russian word in Windows-1251 has only high bytes and counts as
  // Cyrillic. Purely ASCII words count for neither, and a tie, even at zero, goes to Western.
  long cyrillicWords = 0;
  long westernWords = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    bool high = false;
    bool ascii = false;
    while (i < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c >= 0xC0) {
        high = true;
      } else if (IsAsciiLetter(c)) {
        ascii = true;
      } else {
        break;
      }
      ++i;
    }
    if (high && ascii) ++westernWords;
    if (high && !ascii) ++cyrillicWords;
    // Steps over the byte that ended the word. After the last word this may pass the end by one,
    // which the loop's test allows for.
    ++i;
  }
  return cyrillicWords > westernWords;
}

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed character of two to four bytes at p (at most left bytes),
// or 0. The second byte's range rules out overlong forms, surrogates and code points past
// U+10FFFF.
inline std::size_t MultiByteLength(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && IsContinuation(p[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The length is tested first, so a character cut off by the end of the text gives 0 and
    // nothing past the end is read.
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    // After 0xE0 a second byte below 0xA0 would encode something under U+0800, which fits in two
    // bytes; after 0xED one above 0x9F would give a surrogate, U+D800 to U+DFFF.
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
    if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F)) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

// The index must be less than the size of the text: the byte there is read before any length is
// checked.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + i;
  return *p < 0x80 ? 1 : MultiByteLength(p, text.size() - i);
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = p + text.size();
  while (p < end) {
    // Most bytes are ASCII: sixteen at a time up to the next one that is not.
#if defined(__SSE2__)
    while (end - p >= 16) {
      // The mask has one bit for each byte's top bit, the lowest for the first byte. A mask of
      // 0x0008 means three ASCII bytes, so p moves on by 3 and stops at the byte that needs the
      // full check.
      const auto high = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
      if (high != 0) {
        p += std::countr_zero(high);
        break;
      }
      p += 16;
    }
#endif
    // The steps of sixteen can land exactly on the end, as with 32 ASCII bytes, and then there is
    // no byte left to read.
    if (p >= end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const std::size_t length = MultiByteLength(p, static_cast<std::size_t>(end - p));
    if (length == 0) return false;
    p += length;
  }
  return true;
}

namespace {

// Appends text to out with each byte that begins no well-formed character replaced by
// U+FFFD; returns how many were.
std::size_t AppendReplacingInvalid(std::string_view text, std::string& out) {
  std::size_t replaced = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length > 0) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++replaced;
      // Moves on by a single byte, so what follows a bad byte is still examined: E2 82 before 'A'
      // gives two replacements and then the 'A'.
      ++i;
    }
  }
  return replaced;
}

}  // namespace

int MakeValidUtf8(std::string& text) {
  if (IsValidUtf8(text)) return 0;
  std::string out;
  // Each replacement turns one byte into three, so the spare 8 bytes cover four of them before the
  // string has to grow.
  out.reserve(text.size() + 8);
  const std::size_t replaced = AppendReplacingInvalid(text, out);
  text = std::move(out);
  return static_cast<int>(replaced);
}

int MakeValidUtf8(std::pmr::string& text) {
  if (IsValidUtf8(text)) return 0;
  std::string valid(text);
  const int replaced = MakeValidUtf8(valid);
  // Assigning, rather than putting a new string in its place, keeps the memory resource the text
  // was made with.
  text.assign(valid);
  return replaced;
}

// The code point is not checked, so callers must not pass surrogates or values above U+10FFFF.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf16ToUtf8(std::string_view bytes, bool lowFirst) {
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return lowFirst ? (second << 8 | first) : (first << 8 | second);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t c = unit(i);
    // A high surrogate needs a whole second unit, hence the test of i + 3. D83D followed by DE00
    // gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step this passes all four bytes of the pair. When the
        // second unit is no low surrogate, only the first is replaced and the second is read
        // afresh.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, c >= 0xD800 && c < 0xE000 ? char32_t{0xFFFD} : c);
  }
  if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // 0x80 is looked up at index 0 and gives U+20AC, while 0xE9 is its own code point, U+00E9.
      AppendUtf8(out, c < 0xA0 ? kCp1252Low[c - 0x80] : char32_t{c});
    }
  }
  return out;
}

std::string DecodeExportText(std::string_view bytes) {
  // The mark goes first, since it is itself well-formed UTF-8 and would otherwise stay in the text
  // as an invisible first character.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return LegacyToUtf8(bytes);
}

// Does not look whether the bytes are UTF-8 already; the callers here try that first, as
// well-formed text would be garbled.
std::string LegacyToUtf8(std::string_view bytes) {
  return LooksCyrillic(bytes) ? platform::Cp1251ToUtf8(bytes) : Cp1252ToUtf8(bytes);
}

Utf8Census CensusUtf8(std::string_view text) {
  Utf8Census census;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      ++census.invalidBytes;
      ++i;
      continue;
    }
    // The comparison adds 1 or 0, so ASCII characters are left out of both counts.
    census.multiByte += length > 1;
    i += length;
  }
  return census;
}

TextRepair RepairUtf8(std::string_view text, std::string& out, std::size_t& replaced) {
  // The output is emptied before the text is read, so text must not be a view of out.
  out.clear();
  if (IsValidUtf8(text)) {
    out.assign(text);
    return TextRepair::kNone;
  }
  // Three stray bytes and no multi-byte character mean a code page; one stray byte among forty
  // such characters means damaged UTF-8, whose good characters are kept below.
  if (LooksLegacy(CensusUtf8(text))) {
    out = LegacyToUtf8(text);
    return TextRepair::kLegacy;
  }
  // Adds to the caller's count without resetting it, so one counter can run over many texts; the
  // other outcomes leave it alone.
  replaced += AppendReplacingInvalid(text, out);
  return TextRepair::kReplaced;
}

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte left out, and it exists because the text is longer than maxBytes.
  // For 61 C3 A9 cut to 2 bytes, A9 is a continuation, so the end moves back to C3 and only the 61
  // remains.
  std::size_t end = maxBytes;
  // Back off over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace formats
