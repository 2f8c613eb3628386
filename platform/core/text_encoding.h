#pragma once
// Conversion between the Windows-1251 bytes that every text of ours holds and the
// UTF-8 that widgets, JSON and written files use. This is the only place where the
// code page is known.

#include <string>
#include <string_view>

namespace platform {

/// Converts Windows-1251 bytes to UTF-8. Every byte maps to one character; the one
/// undefined byte, 0x98, becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);

/// Converts UTF-8 to Windows-1251. A character the code page lacks, and any byte
/// sequence that is not valid UTF-8, becomes '?'.
std::string Utf8ToCp1251(std::string_view utf8);

/// The encoding of a loaded model's texts: Windows-1251 as QLX files hold them, UTF-8 for
/// the other formats.
enum class TextEncoding { kCp1251, kUtf8 };

/// text, held in that encoding, as UTF-8.
std::string ToUtf8(std::string_view text, TextEncoding encoding);

/// UTF-8 as text in that encoding ('?' where Windows-1251 lacks a character).
std::string FromUtf8(std::string_view utf8, TextEncoding encoding);

}  // namespace platform
