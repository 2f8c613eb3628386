#include "platform/core/text_cut.h"

namespace platform {
namespace {

// Bytes of the UTF-8 character that starts at text[at]; 1 for a byte that starts none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
  if (length == 1 || at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string CutText(std::string_view text, TextEncoding encoding, std::size_t maxCharacters) {
  if (maxCharacters == 0) return {};
  const bool utf8 = encoding == TextEncoding::kUtf8;
  // A text of no more bytes than characters allowed fits whatever it holds.
  if (text.size() <= maxCharacters) return std::string(text);
  std::size_t at = 0;
  std::size_t keptEnd = 0;  // where the first maxCharacters - 1 characters end
  for (std::size_t count = 0; at < text.size(); ++count) {
    if (count == maxCharacters - 1) keptEnd = at;
    if (count == maxCharacters) break;
    at += utf8 ? Utf8Length(text, at) : 1;
  }
  if (at >= text.size()) return std::string(text);
  std::string cut(text.substr(0, keptEnd));
  cut += utf8 ? "\xE2\x80\xA6" : "\x85";
  return cut;
}

}  // namespace platform
