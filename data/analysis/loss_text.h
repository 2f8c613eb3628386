#pragma once
// How a loss reads on screen and in workbooks: "+1:23", with "?" when it is uncertain.

#include <string>

namespace analysis {

/// Seconds rounded to whole seconds as "m:ss" ("h:mm:ss" from an hour), with a leading "+":
/// 83.4 gives "+1:23", 3600 gives "+1:00:00". Negative values read as 0.
std::string FormatLoss(double seconds);

/// FormatLoss followed by "?" when uncertain is true.
std::string FormatLossMarked(double seconds, bool uncertain);

}  // namespace analysis
