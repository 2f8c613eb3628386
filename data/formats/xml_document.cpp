#include "data/formats/xml_document.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "data/formats/text_decoding.h"
#include "platform/core/text_encoding.h"

namespace formats {
namespace {

// The encoding name of an XML declaration at the start of bytes, in lower case; empty
// when there is none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with("<?xml")) return {};
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  std::size_t pos = declaration.find_first_of("\"'", at);
  if (pos == std::string_view::npos) return {};
  const char quote = declaration[pos++];
  const std::size_t end = declaration.find(quote, pos);
  if (end == std::string_view::npos) return {};
  std::string name(declaration.substr(pos, end - pos));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

void SetPosition(std::string_view bytes, std::ptrdiff_t offset, ReadError& error) {
  const std::size_t end = std::min(bytes.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  const std::string_view before = bytes.substr(0, end);
  error.line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t lineStart = before.rfind('\n');
  error.column = static_cast<int>(end - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
}

}  // namespace

bool IsUnicodeWithMark(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)) || bytes.starts_with(std::string_view("<\0", 2)) ||
         bytes.starts_with(std::string_view("\0<", 2)) || bytes.starts_with(std::string_view("\0\0\0<", 4));
}

bool ParseXmlDocument(std::string& bytes, pugi::xml_document& document, ReadError& error) {
  const std::string encoding = DeclaredEncoding(bytes);
  pugi::xml_encoding parseAs = pugi::encoding_auto;
  // pugixml knows the Unicode forms and Latin-1; the Windows code pages are made UTF-8 first.
  if (encoding == "windows-1251" || encoding == "cp1251") {
    bytes = platform::Cp1251ToUtf8(bytes);
    parseAs = pugi::encoding_utf8;
  } else if (encoding == "windows-1252" || encoding == "cp1252") {
    bytes = Cp1252ToUtf8(bytes);
    parseAs = pugi::encoding_utf8;
  } else if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "iso-8859-15") {
    parseAs = pugi::encoding_latin1;
  } else if (!IsUnicodeWithMark(bytes) && !IsValidUtf8(bytes)) {
    // pugixml takes such bytes for UTF-8 without checking them; a declaration it cannot
    // honour is read as the code pages of the exports are.
    bytes = DecodeExportText(bytes);
    parseAs = pugi::encoding_utf8;
  }
  const pugi::xml_parse_result result =
      document.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default, parseAs);
  if (result) return true;
  document.reset();
  error.failure = ReadFailure::kBadContent;
  // The offset counts in the bytes as parsed, which for the converted code pages are the
  // UTF-8 bytes: their lines are the same, their columns count UTF-8 bytes.
  SetPosition(bytes, result.offset, error);
  error.detail = result.description();
  return false;
}

std::string_view ChildText(pugi::xml_node node, const char* name) { return TrimBlanks(node.child(name).child_value()); }

}  // namespace formats
