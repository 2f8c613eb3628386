#include "tools/json_writer.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

namespace qlx {
namespace {

// Flushing in chunks of about this size keeps the number of writes small without holding
// the whole document.
constexpr std::size_t kFlushSize = std::size_t{1} << 20;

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

void AppendEscapedAscii(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out.append(escaped, sizeof escaped);
    }
  }
}

}  // namespace

void AppendJsonStringBody(std::string& out, std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  std::size_t i = 0;
  while (i < size) {
    std::size_t plainEnd = i;
    while (plainEnd < size && kPlain[bytes[plainEnd]]) ++plainEnd;
    out.append(utf8.data() + i, plainEnd - i);
    i = plainEnd;
    if (i == size) break;
    if (bytes[i] < 0x80) {
      AppendEscapedAscii(out, bytes[i]);
      ++i;
      continue;
    }
    const Utf8Step step = StepMultiByte(bytes + i, size - i);
    if (step.wellFormed) {
      out.append(utf8.data() + i, step.length);
    } else {
      out += "\xEF\xBF\xBD";
    }
    i += step.length;
  }
}

JsonWriter::JsonWriter(std::ostream& out) : m_out(out) { m_buffer.reserve(kFlushSize + 4096); }

JsonWriter::~JsonWriter() { Flush(); }

void JsonWriter::BeforeValue() {
  if (m_needComma) m_buffer += ',';
}

void JsonWriter::AfterValue() {
  m_needComma = true;
  FlushIfFull();
}

void JsonWriter::FlushIfFull() {
  if (m_buffer.size() >= kFlushSize) Flush();
}

void JsonWriter::BeginObject() {
  BeforeValue();
  m_buffer += '{';
  m_needComma = false;
}

void JsonWriter::EndObject() {
  m_buffer += '}';
  AfterValue();
}

void JsonWriter::BeginArray() {
  BeforeValue();
  m_buffer += '[';
  m_needComma = false;
}

void JsonWriter::EndArray() {
  m_buffer += ']';
  AfterValue();
}

void JsonWriter::Key(std::string_view utf8) {
  BeforeValue();
  m_buffer += '"';
  AppendJsonStringBody(m_buffer, utf8);
  m_buffer += "\":";
  m_needComma = false;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  m_buffer += '"';
  AppendJsonStringBody(m_buffer, utf8);
  m_buffer += '"';
  AfterValue();
}

void JsonWriter::Integer(long long value) {
  BeforeValue();
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  m_buffer.append(digits, result.ptr);
  AfterValue();
}

void JsonWriter::Double(double value) {
  BeforeValue();
  // Rare in our documents; nlohmann-json's own digits keep the form exactly the same.
  m_buffer += nlohmann::json(value).dump();
  AfterValue();
}

void JsonWriter::Boolean(bool value) {
  BeforeValue();
  m_buffer += value ? "true" : "false";
  AfterValue();
}

void JsonWriter::Null() {
  BeforeValue();
  m_buffer += "null";
  AfterValue();
}

void JsonWriter::EndDocument() {
  m_buffer += '\n';
  m_needComma = false;
  Flush();
}

void JsonWriter::Flush() {
  if (m_buffer.empty()) return;
  m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
  m_out.flush();
  m_buffer.clear();
}

}  // namespace qlx
