#pragma once
// Writing an event as a QLX file, in Windows-1251, that both programs read.

#include <string>

#include "data/formats/event.h"

namespace formats {

/// What WriteQlx made.
struct QlxText {
  std::string bytes;       ///< the whole file
  int transliterated = 0;  ///< how many texts held characters outside Windows-1251
};

/// The event as a QLX file: its title (fallbackTitle when it has none) on the fifth line,
/// one group line per class (the name cut to 10 bytes, at least 1 control), one runner line
/// per runner in file order (the name cut to 26 bytes). A runner without an OK result gets
/// the result "-", which neither program reads as a time; an unknown leg, or one of 0 seconds
/// or less, is "-" as well.
QlxText WriteQlx(const Event& event, const std::string& fallbackTitle);

}  // namespace formats
