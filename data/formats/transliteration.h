#pragma once
// UTF-8 texts into Windows-1251, for files that must be written in that code page.

#include <string>
#include <string_view>

namespace formats {

/// utf8 in Windows-1251: characters the code page has are kept; Latin letters with marks
/// lose them (å → a, ř → r, ß → ss), and any other character becomes '?'. changed is set
/// when anything was not kept.
std::string TransliterateToCp1251(std::string_view utf8, bool& changed);

}  // namespace formats
