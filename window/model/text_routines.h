#pragma once
// The small routines that cut a QLX line into fields and read its times. They work on
// Windows-1251 bytes and keep no state. A blank is any byte from 0x00 to 0x20.

#include <cstdint>
#include <string>

namespace virelka {

/// True when byte is 0x00 to 0x20 (NUL, control characters, TAB, CR, LF, space).
bool IsBlank(char byte);

/// Removes the leading run of blank bytes from s; inner and trailing bytes stay.
void TrimLeft(std::string& s);

/// Advances p over bytes 0x01 to 0x20; stops at the terminating NUL and at any byte
/// above 0x20.
const char* SkipBlanks(const char* p);

/// Reads the comma-separated field at cursor into out: blanks before it are dropped,
/// the comma is consumed, trailing blanks are removed. The cursor stops after the comma
/// or on the terminating NUL. Returns whether the field is not empty.
bool NextCommaField(const char*& cursor, std::string& out);

/// Reads the next blank-delimited token at cursor into out, consuming the one blank
/// that ends it; the cursor stops on the terminating NUL at the end of the text.
/// Returns whether a token was found.
bool NextToken(const char*& cursor, std::string& out);

/// The field of width bytes (at most 255 count) starting at text, with blanks removed
/// at both ends, into out. text points into a NUL-terminated line, at most at its NUL;
/// nothing past that NUL is read. Returns whether the field is not empty.
bool ColumnField(const char* text, int width, std::string& out);

/// Reads "minutes:seconds" from NUL-terminated text: minutes * 60 + seconds, or 0 when
/// the two numbers do not read. A value beyond the signed 32-bit range also gives 0.
std::int32_t ParseMinSec(const char* text);

/// Reads "hours:minutes:seconds" from the field of width bytes (at most 255 count) at
/// text, as ColumnField bounds it: hours * 3600 + minutes * 60 + seconds, or 0 when the
/// three numbers do not read. A value beyond the signed 32-bit range also gives 0.
std::int32_t ParseHourMinSec(const char* text, int width);

}  // namespace virelka
