#pragma once
// Hostile QLX files made at run time: big ones are never committed, only their recipes.

#include <string>
#include <string_view>
#include <vector>

namespace reliability {

/// Version, the three header lines (name in columns 1-26, result 27-34, legs from 36) and
/// the title "Title", as Windows-1251 CR LF lines.
std::string HeaderBytes();

/// One line of Windows-1251 bytes followed by CR LF; utf8 is converted first.
std::string Line(std::string_view utf8);

/// A group line "#name,controls КП,length км" with the three fields as given.
std::string GroupLine(std::string_view name, std::string_view controls, std::string_view length = "4.200");

/// A runner line in the header's columns: name padded to 26 bytes, result right-aligned
/// in 8, a blank, then the leg texts separated by blanks. name is UTF-8.
std::string RunnerLine(std::string_view name, std::string_view result, const std::vector<std::string>& legs);

/// count copies of text joined by blanks, for leg tokens by the thousand.
std::vector<std::string> Repeated(std::string_view text, std::size_t count);

}  // namespace reliability
