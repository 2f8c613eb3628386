/*
 * Converts text between Windows-1251 and UTF-8 through one table of code points for the upper 128
 * byte values; the lower 128 are ASCII and pass unchanged. Encoding copies ready UTF-8 sequences
 * from a second table, computed from the first at compile time, while decoding rebuilds each code
 * point and searches the first table for its byte. ToUtf8 and FromUtf8 choose between these
 * conversions and a plain copy.
 */
#include "platform/core/text_encoding.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The UTF-8 form of each byte 0x80 to 0xFF, made once from the code points above.
struct Utf8Sequence {
  std::uint8_t length = 0;
  char bytes[3] = {};
};

// Two bytes carry 11 bits of code point and three carry 16, enough for the whole table. Byte 0xC0
// is U+0410, so its sequence is 0xC0 | 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
constexpr std::array<Utf8Sequence, 128> kHighHalfUtf8 = [] {
  std::array<Utf8Sequence, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char32_t cp = kHighHalf[i];
    Utf8Sequence& s = table[i];
    if (cp < 0x800) {
      s.length = 2;
      s.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
      s.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s.length = 3;
      s.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
      s.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return table;
}();

// The index of the matching entry gives the byte: U+20AC stands at index 8, so it returns 0x88.
// U+FFFD is left out of the match because it marks the undefined byte 0x98, which must not appear
// in the output.
char FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == cp && cp != 0xFFFD) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  // The exact length first: short texts then stay in the string's own buffer, which
  // matters when every cell of a large table passes through here.
  std::size_t length = 0;
  for (char c : cp1251) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass as
    // ASCII.
    const auto byte = static_cast<std::uint8_t>(c);
    length += byte < 0x80 ? 1 : kHighHalfUtf8[byte - 0x80].length;
  }
  // Times and places, most texts of a table, are plain ASCII and read the same in both.
  if (length == cp1251.size()) return std::string(cp1251);
  std::string out(length, '\0');
  char* p = out.data();
  for (char c : cp1251) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      *p++ = c;
    } else {
      const Utf8Sequence& sequence = kHighHalfUtf8[byte - 0x80];
      for (int k = 0; k < sequence.length; ++k) *p++ = sequence.bytes[k];
    }
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  // Each '?' or converted character replaces at least one input byte, so the result never outgrows
  // this.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out += '?';
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        cp = (cp << 6) | (next & 0x3F);
      }
    }
    if (!valid) {
      out += '?';
      // Step over the lead byte only, so that a good character right after a broken sequence is
      // still read. Stray continuation bytes match no lead pattern and give one '?' each.
      ++i;
      continue;
    }
    out += FromCodePoint(cp);
    i += 1 + extra;
  }
  return out;
}

std::string ToUtf8(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? std::string(text) : Cp1251ToUtf8(text);
}

std::string FromUtf8(std::string_view utf8, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? std::string(utf8) : Utf8ToCp1251(utf8);
}

}  // namespace platform
