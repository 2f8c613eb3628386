#pragma once
// Time and place texts of the grid.

#include <string>

#include "tableviewer/core/split_time.h"

namespace tavrino {

/// "n:ss" for times up to 59:59 (3 599 s), "h:nn:ss" above; whole seconds only.
std::string FormatSplitTime(SplitTime time);

/// Always "h:nn:ss", as the result column shows times (45:12 reads 0:45:12).
std::string FormatResultTime(SplitTime time);

/// " (n)" with the absolute value of the place: the sign of a slow leg shows only in colour.
std::string PlaceText(int place);

/// The same three texts appended to text, for callers that build many cells.
void AppendSplitTime(std::string& text, SplitTime time);
void AppendResultTime(std::string& text, SplitTime time);
void AppendPlaceText(std::string& text, int place);

}  // namespace tavrino
