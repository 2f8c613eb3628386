#pragma once
// Parsing the bytes of an XML results file, in the encoding its declaration names.

#include <pugixml.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/notes.h"
#include "data/formats/read_error.h"

namespace formats {

/// True when bytes begin as a UTF-16 or UTF-32 document does: with a byte-order mark, or
/// with the NUL bytes beside its first '<'.
bool IsUnicodeWithMark(std::string_view bytes);

/// Parses bytes (which it may convert in place) into document. The declared encoding is
/// honoured: UTF-8, UTF-16 and UTF-32 by their marks, ISO-8859-1, Windows-1252 and
/// Windows-1251 by the declaration. UTF-8 with a few bytes that are not UTF-8 keeps its
/// characters and has only those bytes replaced by U+FFFD; bytes with no UTF-8 in them at
/// all are read as the exports' code pages; either is told in notes. Element names with the
/// prefix that the root binds to the IOF namespace lose it ("iof:Event" reads "Event").
/// A malformed document gives kBadContent with the line and column of the fault and nothing
/// in document; memory running out gives kOutOfMemory; a document whose tree would take
/// more than MaxXmlMemory (told from one pass before the tree is built) gives kTooLarge.
bool ParseXmlDocument(std::string& bytes, pugi::xml_document& document, ReadError& error, std::vector<Note>& notes);

/// The most memory the reading of an XML file of that many bytes may take: eight times its
/// size and 64 MiB.
std::size_t MaxXmlMemory(std::size_t fileBytes);

/// An estimate, from one pass over the bytes, of the memory the file's bytes, the parsed
/// tree of them and the runners read from it take together.
std::size_t XmlTreeBytes(std::string_view bytes);

/// How many children of that name node has.
std::size_t CountChildren(pugi::xml_node node, const char* name);

/// The text of the first child element of that name (UTF-8), or empty text.
std::string_view ChildText(pugi::xml_node node, const char* name);

/// The tenths of a second a time text gives beyond its whole seconds ("1201.75" gives 7),
/// or -1 when it has no fraction.
std::int8_t TenthsOf(std::string_view text);

}  // namespace formats
