#include "window/model/text_routines.h"

#include <algorithm>
#include <array>
#include <limits>

#include "window/model/decimal_number.h"
#include "window/model/formatted_input.h"

namespace virelka {
namespace {

// The name and result columns pass through a buffer of this size, which is why their
// widths count only up to 255.
constexpr int kColumnBufferSize = 256;
using ColumnBuffer = std::array<char, kColumnBufferSize>;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Copies at most width (up to 255) bytes of the column, stopping at the end of the line;
// the rest of the buffer stays NUL, as a padded copy would leave it. Returns the number
// of bytes that count.
int CopyColumn(const char* text, int width, ColumnBuffer& buffer) {
  const int n = std::clamp(width, 0, kColumnBufferSize - 1);
  buffer.fill('\0');
  for (int i = 0; i < n && text[i] != '\0'; ++i) buffer[static_cast<std::size_t>(i)] = text[i];
  return n;
}

}  // namespace

bool IsBlank(char byte) { return Byte(byte) <= 0x20; }

void TrimLeft(std::string& s) {
  const auto first = std::find_if(s.begin(), s.end(), [](char c) { return !IsBlank(c); });
  s.erase(s.begin(), first);
}

const char* SkipBlanks(const char* p) {
  while (Byte(*p) >= 0x01 && Byte(*p) <= 0x20) ++p;
  return p;
}

bool NextCommaField(const char*& cursor, std::string& out) {
  out.clear();
  while (*cursor != '\0') {
    const char byte = *cursor++;
    if (byte == ',') break;
    if (IsBlank(byte) && out.empty()) continue;
    out += byte;
  }
  while (!out.empty() && IsBlank(out.back())) out.pop_back();
  return !out.empty();
}

bool NextToken(const char*& cursor, std::string& out) {
  out.clear();
  while (*cursor != '\0') {
    const char byte = *cursor++;
    if (IsBlank(byte)) {
      if (!out.empty()) break;
      continue;
    }
    out += byte;
  }
  return !out.empty();
}

bool ColumnField(const char* text, int width, std::string& out) {
  ColumnBuffer buffer;
  const int n = CopyColumn(text, width, buffer);
  const char* start = SkipBlanks(buffer.data());
  for (int i = n; i >= 0 && IsBlank(buffer[static_cast<std::size_t>(i)]); --i)
    buffer[static_cast<std::size_t>(i)] = '\0';
  out.assign(start);
  return !out.empty();
}

std::int32_t ParseMinSec(const char* text) {
  std::int32_t v[2] = {};
  if (ScanNumbers(text, kMinSecPattern, v) != 2) return 0;
  return ToTime(std::int64_t{v[0]} * 60 + v[1]);
}

std::int32_t ParseHourMinSec(const char* text, int width) {
  ColumnBuffer buffer;
  CopyColumn(text, width, buffer);
  std::int32_t v[3] = {};
  if (ScanNumbers(SkipBlanks(buffer.data()), kHourMinSecPattern, v) != 3) return 0;
  return ToTime(std::int64_t{v[0]} * 3600 + std::int64_t{v[1]} * 60 + v[2]);
}

}  // namespace virelka
