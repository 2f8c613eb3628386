#pragma once
// Cutting a runner line into name, result and leg times.

#include <string_view>

#include "tableviewer/core/split_array.h"

namespace tavrino {

/// Splits one runner line at blanks: the leading words that begin with a byte above '<'
/// form the name (joined by one blank), the next token is the result and every later token
/// a leg time, each read with ReadTimeText. The array is padded with MissingTime up to
/// controls + 3 entries; extra leg tokens are kept. A line without tokens gets an empty name.
SplitArray ParseRunnerLine(std::string_view line, int controls);

}  // namespace tavrino
