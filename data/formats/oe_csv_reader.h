#pragma once
// The CSV exports of the OE/OS family: one runner a line, fields separated by semicolons,
// commas or tabs, the first line naming the columns (or giving the export's layout code).

#include <cstddef>
#include <string_view>

#include "data/formats/event.h"
#include "data/formats/read_error.h"

namespace formats {

/// True when the first line of bytes reads as the header of such an export.
bool LooksLikeOeCsv(std::string_view bytes);

/// Fills event from the export's bytes (UTF-8 with or without a byte-order mark, else
/// Windows-1252 or Windows-1251; a field of a UTF-8 export that is not UTF-8 is made so on
/// its own, with a note). The separator is the header's; the columns are found by their
/// English or German names, and where the first header cell is a layout code (OE0014, OS0016,
/// ...) the others by that layout's order, whatever the header's language. Classes come in
/// the order of their first rows; with a leg column every leg of a class is a class
/// "<class>-<leg>" of its own. A header that lacks a needed column gives kBadContent naming
/// the missing columns; an export without a runner kNotResults; one whose rows would take
/// more than OeCsvMemoryBudget kOutOfMemory, the read stopping as soon as they pass it.
/// Large exports are read in parts, one for each processor, each part on a thread of its
/// own; the event is the same whatever the number of parts.
bool ReadOeCsv(std::string_view bytes, Event& event, ReadError& error);

/// ReadOeCsv with the rows read in up to parts parts, whatever the file's size.
bool ReadOeCsvInParts(std::string_view bytes, Event& event, ReadError& error, std::size_t parts);

/// The most memory a read of an export of so many bytes may take: 8 times its size and 64 MiB.
std::size_t OeCsvMemoryBudget(std::size_t bytes);

}  // namespace formats
