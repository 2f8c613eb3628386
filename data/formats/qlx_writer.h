#pragma once
// Writing an event as a QLX file, in Windows-1251, that both programs read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/event.h"

namespace formats {

/// One runner line as WriteQlx wrote it (texts in Windows-1251), for reading the file back.
/// A large event has hundreds of thousands of these while the file is read back, so a text
/// that other fields give is not stored again.
struct WrittenRunner {
  std::uint32_t classIndex = 0;  ///< the event's class, which is the file's group of that position
  std::int32_t result = 0;       ///< the result written, 0 for "-"
  bool renamed = false;          ///< the name was changed so that it reads back as a name
  std::string name;              ///< the name as written
  std::string originalName;      ///< the event's name, UTF-8, where its bytes are not those of name
  /// The event's name, UTF-8.
  std::string_view OriginalName() const {
    // A renamed runner's original is never the name written, even when it is empty.
    return originalName.empty() && !renamed ? std::string_view(name) : originalName;
  }
};

/// What WriteQlx made.
struct QlxText {
  std::string bytes;                   ///< the whole file
  int transliterated = 0;              ///< how many texts held characters outside Windows-1251
  std::vector<std::string> groups;     ///< each class's group line name, by the class' position
  std::vector<WrittenRunner> runners;  ///< every runner line, in file order
};

/// A result of this many seconds or more has more hours than a time of day; Tavrino's
/// reading of times stops below it.
inline constexpr std::int32_t kDayResult = 24 * 3600;

/// The event as a QLX file: its title (fallbackTitle when it has none) on the fifth line,
/// one group line per class (the name cut to 10 bytes, at least 1 control), one runner line
/// per runner in file order (the name cut to 26 bytes). A runner without an OK result gets
/// the result "-", which neither program reads as a time; an unknown leg, or one of 0 seconds
/// or less, is "-" as well. The result column is as wide as the longest result (100 hours
/// and more take a ninth character). A name is changed as little as makes it read back as a
/// name (WrittenRunner::renamed): blanks run together into one, and a word that would read
/// as a time, a number or a group line (its first byte '<' or below: "Smith 2", "#Anna")
/// is joined to the word before by a no-break space, or gets one in front when it is first.
QlxText WriteQlx(const Event& event, const std::string& fallbackTitle);

}  // namespace formats
