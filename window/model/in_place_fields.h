#pragma once
// The reader's fast forms of the text routines: the same results as ColumnField,
// ParseHourMinSec and NextToken followed by ParseMinSec, read where the bytes stand,
// without copying a field or a token and without interpreting a pattern.

#include <cstdint>
#include <string_view>

namespace virelka {

/// ColumnField without the copy: the field of width bytes (at most 255 count) at text,
/// with blanks removed at both ends, as a view into text. text points into a
/// NUL-terminated line, at most at its NUL; nothing past that NUL is read.
std::string_view ColumnView(const char* text, int width);

/// The same for text in a line without NUL bytes that ends at lineEnd (its NUL), which
/// bounds the column without a search for the NUL.
std::string_view ColumnView(const char* text, const char* lineEnd, int width);

/// ParseHourMinSec(text, width), read in place.
std::int32_t HourMinSecInColumn(const char* text, int width);
/// The same for text in a line that ends at lineEnd, as for ColumnView.
std::int32_t HourMinSecInColumn(const char* text, const char* lineEnd, int width);

/// NextToken(cursor, token) followed by value = ParseMinSec(token), read in place: the
/// same return value and the same cursor movement, and value set when a token was found.
/// end points at the terminating NUL of the text at cursor.
bool NextMinSec(const char*& cursor, const char* end, std::int32_t& value);

/// The reader's leg times: NextMinSec from cursor (end as there) into slots, stopping at
/// the first token that reads as 0, at the end of the text or when capacity slots are
/// filled. Returns how many slots were filled.
int ReadLegTimes(const char* cursor, const char* end, std::int32_t* slots, int capacity);

/// ReadLegTimes over a text after whose end at least 64 more bytes may be read (a line of
/// the line reader): the same slots, without a copy of the text's last bytes. Both read
/// with the reader ChosenLegTimeReader gives (leg_times.h).
int ReadPaddedLegTimes(const char* cursor, const char* end, std::int32_t* slots, int capacity);

}  // namespace virelka
