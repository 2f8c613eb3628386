#pragma once
// Parsing the bytes of an XML results file, in the encoding its declaration names.

#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "data/formats/read_error.h"

namespace formats {

/// True when bytes begin as a UTF-16 or UTF-32 document does: with a byte-order mark, or
/// with the NUL bytes beside its first '<'.
bool IsUnicodeWithMark(std::string_view bytes);

/// Parses bytes (which it may convert in place) into document. The declared encoding is
/// honoured: UTF-8, UTF-16 and UTF-32 by their marks, ISO-8859-1, Windows-1252 and
/// Windows-1251 by the declaration. A malformed document gives kBadContent with the line and
/// column of the fault and nothing in document.
bool ParseXmlDocument(std::string& bytes, pugi::xml_document& document, ReadError& error);

/// The text of the first child element of that name (UTF-8), or empty text.
std::string_view ChildText(pugi::xml_node node, const char* name);

}  // namespace formats
