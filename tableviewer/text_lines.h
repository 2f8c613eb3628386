#pragma once
// Cutting a file's bytes into lines.

#include <string>
#include <string_view>
#include <vector>

namespace tavrino {

/// The lines of a text, byte for byte: a line ends at CR, LF or CR LF, and a line break at
/// the very end adds no empty line. Every other byte, NUL included, stays in its line.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace tavrino
