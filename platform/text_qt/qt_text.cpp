#include "platform/text_qt/qt_text.h"

#include <QString>

#include "platform/core/text_cut.h"
#include "platform/core/text_encoding.h"

namespace platform {

QString FromCp1251(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

QString FromText(std::string_view text, TextEncoding encoding) {
  return QString::fromStdString(ToUtf8(text, encoding));
}

std::string ToCp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

QString FromShownText(std::string_view text, TextEncoding encoding) {
  return FromText(CutText(text, encoding), encoding);
}

namespace {

// The first of the UTF-16 units that stand for a byte that is no UTF-8.
constexpr char16_t kEscapedByte = 0xDC00;

// Bytes of the well-formed UTF-8 character at text[at], 0 when none starts there.
std::size_t Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

// A file name is bytes; one that is no UTF-8 must still open. Each byte that is no part of
// a UTF-8 character stands as one unpaired UTF-16 unit U+DC80..U+DCFF (which no UTF-8 text
// yields), so the name goes to a QString and back unchanged.
QString FromPathBytes(const std::string& path) {
  QString text;
  text.reserve(static_cast<qsizetype>(path.size()));
  std::size_t start = 0;  // the well-formed run not yet converted
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t length = Utf8CharacterAt(path, at);
    if (length > 0) {
      at += length;
      continue;
    }
    text += QString::fromUtf8(path.data() + start, static_cast<qsizetype>(at - start));
    text += QChar(static_cast<char16_t>(kEscapedByte | static_cast<unsigned char>(path[at])));
    start = ++at;
  }
  text += QString::fromUtf8(path.data() + start, static_cast<qsizetype>(at - start));
  return text;
}

std::string ToPathBytes(const QString& path) {
  std::string bytes;
  qsizetype start = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i].unicode();
    const bool paired = i > 0 && QChar::isHighSurrogate(path[i - 1].unicode());
    if (unit < 0xDC80 || unit > 0xDCFF || paired) continue;
    bytes += path.mid(start, i - start).toUtf8().toStdString();
    bytes += static_cast<char>(unit & 0xFF);
    start = i + 1;
  }
  bytes += path.mid(start).toUtf8().toStdString();
  return bytes;
}

}  // namespace platform
