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

// True when bytes hold at least one well-formed UTF-8 character beyond ASCII: then they are
// UTF-8 with a few bad bytes, not a code page mislabelled.
bool HoldsUtf8Characters(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0xC2 && Utf8SequenceLength(bytes, i) > 1) return true;
  }
  return false;
}

// Element names of the document with this prefix (e.g. "iof:") lose it. Names stay where
// the parse put them (in the bytes, or in the document's own converted copy), so the local
// part is moved to the front of the same characters: nothing is allocated for it.
void DropPrefix(pugi::xml_node root, std::string_view prefix) {
  pugi::xml_node node = root;
  while (node) {
    if (node.type() == pugi::node_element) {
      char* name = const_cast<char*>(node.name());
      const std::size_t length = std::strlen(name);
      if (length > prefix.size() && std::string_view(name, prefix.size()) == prefix) {
        std::memmove(name, name + prefix.size(), length - prefix.size() + 1);
      }
    }
    // Depth first without recursion, so deep nesting costs no stack.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

// The prefix ("iof:") the root element binds to the IOF namespace; empty when there is none.
std::string IofPrefix(pugi::xml_node root) {
  for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view name = a.name();
    if (name.starts_with("xmlns:") && name.size() > 6 &&
        std::string_view(a.value()).find("orienteering.org/datastandard") != std::string_view::npos) {
      return std::string(name.substr(6)) + ":";
    }
  }
  return {};
}

}  // namespace

bool IsUnicodeWithMark(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)) || bytes.starts_with(std::string_view("<\0", 2)) ||
         bytes.starts_with(std::string_view("\0<", 2)) || bytes.starts_with(std::string_view("\0\0\0<", 4));
}

std::size_t MaxXmlMemory(std::size_t fileBytes) { return 8 * fileBytes + (std::size_t{64} << 20); }

std::size_t XmlTreeBytes(std::string_view bytes) {
  // pugixml keeps one node of 64 bytes for each element and each text between tags that is
  // not blanks only, one of 40 bytes for each attribute (64-bit builds), besides the bytes it
  // parses in place; each runner (one Person element, in every version and in relays) costs
  // the event about kRunnerBytes while the tree is still there. An element begins with '<'
  // (an end tag with "</"); a text ends before a "</" that follows anything but '>' or a
  // blank; an attribute holds a '='.
  constexpr std::size_t kRunnerBytes = 512;
  std::size_t nodes = 1;
  std::size_t persons = 0;
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  for (const char* p = begin; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    if (p + 1 < end && p[1] == '/') {
      const unsigned char before = p > begin ? static_cast<unsigned char>(p[-1]) : '>';
      if (before != '>' && before > ' ') ++nodes;
      continue;
    }
    ++nodes;
    // IOF names begin with a capital; a small letter first is a prefix ("iof:Person").
    const char* name = p + 1;
    if (name < end && *name >= 'a' && *name <= 'z') {
      const auto* colon = static_cast<const char*>(std::memchr(name, ':', std::min<std::size_t>(16, end - name)));
      if (colon != nullptr) name = colon + 1;
    }
    if (end - name > 6 && *name == 'P' && std::memcmp(name, "Person", 6) == 0 &&
        (name[6] == '>' || name[6] == '/' || static_cast<unsigned char>(name[6]) <= ' ')) {
      ++persons;
    }
  }
  const std::size_t equals = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '='));
  return bytes.size() + 64 * nodes + 40 * equals + kRunnerBytes * persons;
}

bool ParseXmlDocument(std::string& bytes, pugi::xml_document& document, ReadError& error, std::vector<Note>& notes) {
  const std::size_t fileBytes = bytes.size();
  const std::string encoding = DeclaredEncoding(bytes);
  pugi::xml_encoding parseAs = pugi::encoding_auto;
  // What the file is converted into: the Unicode forms and Latin-1 by pugixml into a copy
  // of its own, the others by us before it parses.
  std::size_t converted = 0;
  // pugixml knows the Unicode forms and Latin-1; the Windows code pages are made UTF-8 first.
  if (encoding == "windows-1251" || encoding == "cp1251") {
    bytes = platform::Cp1251ToUtf8(bytes);
    parseAs = pugi::encoding_utf8;
  } else if (encoding == "windows-1252" || encoding == "cp1252") {
    bytes = Cp1252ToUtf8(bytes);
    parseAs = pugi::encoding_utf8;
  } else if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "iso-8859-15") {
    parseAs = pugi::encoding_latin1;
    converted = 2 * bytes.size();
  } else if (IsUnicodeWithMark(bytes)) {
    converted = 2 * bytes.size();
  } else if (!IsValidUtf8(bytes)) {
    // pugixml takes such bytes for UTF-8 without checking them. UTF-8 with a bad byte here
    // and there keeps its characters; bytes without any UTF-8 character are a code page
    // that the declaration (or its absence) does not name.
    if (HoldsUtf8Characters(bytes)) {
      Note note;
      note.kind = NoteKind::kInvalidBytesReplaced;
      note.count = MakeValidUtf8(bytes);
      notes.push_back(std::move(note));
    } else {
      bytes = DecodeExportText(bytes);
      Note note;
      note.kind = NoteKind::kTextReadInCodePage;
      notes.push_back(std::move(note));
    }
    parseAs = pugi::encoding_utf8;
  }
  const std::size_t limit = MaxXmlMemory(fileBytes);
  // The program itself (its code, its libraries, its model of the event) needs some of the
  // bound too.
  constexpr std::size_t kProgramBytes = std::size_t{24} << 20;
  if (XmlTreeBytes(bytes) + converted + kProgramBytes > limit) {
    error.failure = ReadFailure::kTooLarge;
    error.detail =
        "the XML holds too many elements for its size to be read within " + std::to_string(limit >> 20) + " MiB";
    return false;
  }
  const pugi::xml_parse_result result =
      document.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default, parseAs);
  if (result) {
    const std::string prefix = IofPrefix(document.document_element());
    if (!prefix.empty()) DropPrefix(document.document_element(), prefix);
    return true;
  }
  document.reset();
  if (result.status == pugi::status_out_of_memory) {
    error.failure = ReadFailure::kOutOfMemory;
    return false;
  }
  error.failure = ReadFailure::kBadContent;
  // The offset counts in the bytes as parsed, which for the converted code pages are the
  // UTF-8 bytes: their lines are the same, their columns count UTF-8 bytes.
  SetPosition(bytes, result.offset, error);
  error.detail = result.description();
  return false;
}

std::size_t CountChildren(pugi::xml_node node, const char* name) {
  std::size_t count = 0;
  for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name)) ++count;
  return count;
}

std::string_view ChildText(pugi::xml_node node, const char* name) { return TrimBlanks(node.child(name).child_value()); }

std::int8_t TenthsOf(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos || point + 1 >= text.size()) return -1;
  const char digit = text[point + 1];
  return digit >= '0' && digit <= '9' ? static_cast<std::int8_t>(digit - '0') : -1;
}

}  // namespace formats
