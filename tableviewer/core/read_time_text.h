#pragma once
// Reading one time token of a runner line.

#include <string_view>

#include "tableviewer/core/split_time.h"

namespace tavrino {

/// Reads a time text ("45", "5:07", "12:34", "1:02:03", "0:45:12.250") as seconds. Short
/// texts are padded by their length first, so 2 characters are seconds, 4 or 5 characters
/// minutes and seconds, and everything else is read hours first. Hours up to 23, minutes and
/// seconds up to 59, optional milliseconds after "." up to 999; blanks may stand before each
/// number and separator and at the end; an "AM"/"PM" marker before or after the numbers turns
/// hours 1 to 12 into a 12-hour clock time. Never fails: any other text gives MissingTime.
SplitTime ReadTimeText(std::string_view text);

}  // namespace tavrino
