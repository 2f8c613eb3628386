#pragma once
// The CSV exports of the OE/OS family: one runner a line, fields separated by semicolons,
// the first line naming the columns.

#include <cstddef>
#include <string_view>

#include "data/formats/event.h"
#include "data/formats/read_error.h"

namespace formats {

/// True when the first line of bytes reads as the header of such an export.
bool LooksLikeOeCsv(std::string_view bytes);

/// Fills event from the export's bytes (UTF-8 with or without a byte-order mark, else
/// Windows-1252 or Windows-1251). Classes come in the order of their first rows; with a leg
/// column every leg of a class is a class of its own. A header that lacks a needed column
/// gives kBadContent naming the missing columns.
/// Large exports are read in parts, one for each processor, each part on a thread of its
/// own; the event is the same whatever the number of parts.
bool ReadOeCsv(std::string_view bytes, Event& event, ReadError& error);

/// ReadOeCsv with the rows read in up to parts parts, whatever the file's size.
bool ReadOeCsvInParts(std::string_view bytes, Event& event, ReadError& error, std::size_t parts);

}  // namespace formats
