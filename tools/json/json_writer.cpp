#include "tools/json/json_writer.h"

#include <array>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>

namespace qlx {
namespace {

// The buffer: large enough that writes are few, small enough never to hold a whole document.
constexpr std::size_t kCapacity = std::size_t{1} << 20;

constexpr std::array<bool, 256> MakePlainBytes() {
  std::array<bool, 256> plain{};
  for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
  return plain;
}
constexpr std::array<bool, 256> kPlain = MakePlainBytes();

struct Utf8Step {
  std::size_t length;  ///< bytes taken
  bool wellFormed;     ///< false: those bytes are replaced by U+FFFD
};

// One character from a lead byte of 0x80 or more, by the table of well-formed UTF-8 sequences
// (no overlong forms, no surrogates, nothing beyond U+10FFFF). An ill-formed sequence ends at
// the first byte that no well-formed one could have there; that byte is read again as the
// start of the next character unless it was the lead byte itself. This is the replacement
// nlohmann-json's dump makes, so both give the same bytes.
Utf8Step StepMultiByte(const unsigned char* p, std::size_t n) {
  const unsigned char lead = p[0];
  std::size_t tail = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    tail = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    tail = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    tail = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t i = 1;
  for (; i <= tail; ++i) {
    if (i >= n || p[i] < low || p[i] > high) return {i, false};
    low = 0x80;
    high = 0xBF;
  }
  return {i, true};
}

char* AppendEscapedAscii(char* out, unsigned char byte) {
  const char* shortForm = nullptr;
  switch (byte) {
    case '"': shortForm = "\\\""; break;
    case '\\': shortForm = "\\\\"; break;
    case '\b': shortForm = "\\b"; break;
    case '\t': shortForm = "\\t"; break;
    case '\n': shortForm = "\\n"; break;
    case '\f': shortForm = "\\f"; break;
    case '\r': shortForm = "\\r"; break;
    default: break;
  }
  if (shortForm) {
    out[0] = shortForm[0];
    out[1] = shortForm[1];
    return out + 2;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
  std::memcpy(out, escaped, sizeof escaped);
  return out + sizeof escaped;
}

// The longest escaped form of one input byte, "\u00xx"; a replaced sequence takes at least
// one byte for its three.
constexpr std::size_t kMaxEscapedPerByte = 6;

// Escapes size bytes into out, which has room for kMaxEscapedPerByte · size bytes; returns
// the end of what was written. The loops copy byte by byte: the texts are short (grid cells,
// names), where calls to memcpy cost more than they save.
char* EscapeInto(char* out, const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    const unsigned char byte = bytes[i];
    if (kPlain[byte]) {
      *out++ = static_cast<char>(byte);
      ++i;
    } else if (byte < 0x80) {
      out = AppendEscapedAscii(out, byte);
      ++i;
    } else {
      const Utf8Step step = StepMultiByte(bytes + i, size - i);
      if (step.wellFormed) {
        for (std::size_t k = 0; k < step.length; ++k) *out++ = static_cast<char>(bytes[i + k]);
      } else {
        *out++ = '\xEF';
        *out++ = '\xBF';
        *out++ = '\xBD';
      }
      i += step.length;
    }
  }
  return out;
}

}  // namespace

void AppendJsonStringBody(std::string& out, std::string_view utf8) {
  const std::size_t start = out.size();
  out.resize(start + kMaxEscapedPerByte * utf8.size());
  char* end = EscapeInto(out.data() + start, reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
  out.resize(static_cast<std::size_t>(end - out.data()));
}

JsonWriter::JsonWriter(std::ostream& out)
    : m_out(out), m_buffer(new char[kCapacity]), m_end(m_buffer.get()), m_limit(m_buffer.get() + kCapacity) {}

JsonWriter::~JsonWriter() { Flush(); }

char* JsonWriter::Room(std::size_t n) {
  if (static_cast<std::size_t>(m_limit - m_end) < n) Flush();
  return m_end;
}

void JsonWriter::WriteRaw(std::string_view bytes) {
  if (bytes.size() + 1 > kCapacity) {
    Room(1);
    Separate();
    Flush();
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  Room(bytes.size() + 1);
  Separate();
  std::memcpy(m_end, bytes.data(), bytes.size());
  m_end += bytes.size();
}

void JsonWriter::WriteQuoted(std::string_view utf8, std::string_view after) {
  const std::size_t most = 1 + 2 + kMaxEscapedPerByte * utf8.size() + after.size();
  if (most > kCapacity) {
    // A text too large for the buffer even when escaped: made whole first, so a character is
    // never cut between two pieces.
    std::string text = "\"";
    AppendJsonStringBody(text, utf8);
    text += '"';
    text += after;
    WriteRaw(text);
    return;
  }
  Room(most);
  Separate();
  *m_end++ = '"';
  m_end = EscapeInto(m_end, reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
  *m_end++ = '"';
  for (char c : after) *m_end++ = c;
}

void JsonWriter::BeginObject() {
  WriteRaw("{");
  m_needComma = false;
}

void JsonWriter::EndObject() {
  m_needComma = false;
  WriteRaw("}");
  m_needComma = true;
}

void JsonWriter::BeginArray() {
  WriteRaw("[");
  m_needComma = false;
}

void JsonWriter::EndArray() {
  m_needComma = false;
  WriteRaw("]");
  m_needComma = true;
}

void JsonWriter::Key(std::string_view utf8) {
  WriteQuoted(utf8, ":");
  m_needComma = false;
}

void JsonWriter::String(std::string_view utf8) {
  WriteQuoted(utf8, "");
  m_needComma = true;
}

void JsonWriter::Integer(long long value) {
  constexpr std::size_t kMostDigits = 20;  // the sign and 19 digits
  Room(1 + kMostDigits);
  Separate();
  m_end = std::to_chars(m_end, m_end + kMostDigits, value).ptr;
  m_needComma = true;
}

void JsonWriter::Double(double value) {
  // Rare in our documents; nlohmann-json's own digits keep the form exactly the same.
  WriteRaw(nlohmann::json(value).dump());
  m_needComma = true;
}

void JsonWriter::Boolean(bool value) {
  WriteRaw(value ? "true" : "false");
  m_needComma = true;
}

void JsonWriter::Null() {
  WriteRaw("null");
  m_needComma = true;
}

void JsonWriter::EndDocument() {
  m_needComma = false;
  WriteRaw("\n");
  Flush();
}

void JsonWriter::Flush() {
  const auto size = m_end - m_buffer.get();
  if (size == 0) return;
  m_out.write(m_buffer.get(), size);
  m_out.flush();
  m_end = m_buffer.get();
}

}  // namespace qlx
