#pragma once
// Time and place texts of the grid.

#include <string>

#include "tableviewer/core/split_time.h"

namespace tavrino {

/// Whether a time text shows tenths of a second (" .t" after the seconds) or whole seconds.
enum class TimeDigits { kWholeSeconds, kTenths };

/// "n:ss" for times up to 59:59 (3 599 s), "h:nn:ss" above; whole seconds, or tenths after
/// a point ("13:21.8") for the files that give them.
std::string FormatSplitTime(SplitTime time, TimeDigits digits = TimeDigits::kWholeSeconds);

/// The same text appended to text, for callers that build many cells.
void AppendSplitTime(std::string& text, SplitTime time, TimeDigits digits = TimeDigits::kWholeSeconds);
/// Always "h:nn:ss" appended to text, as the result column shows times (45:12 reads 0:45:12).
void AppendResultTime(std::string& text, SplitTime time, TimeDigits digits = TimeDigits::kWholeSeconds);
/// " (n)" with the absolute value of the place appended to text: the sign of a slow leg
/// shows only in colour.
void AppendPlaceText(std::string& text, int place);

}  // namespace tavrino
