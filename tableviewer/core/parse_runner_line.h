#pragma once
// Cutting a runner line into name, result and leg times.

#include <string_view>

#include "tableviewer/core/header_columns.h"
#include "tableviewer/core/split_array.h"

namespace tavrino {

/// Splits one runner line at blanks: the leading words that begin with a byte above '<'
/// form the name (joined by one blank), the next token is the result and every later token
/// a leg time, each read with ReadTimeText. The array is padded with MissingTime up to
/// controls + 3 entries; extra leg tokens are kept. A line without tokens gets an empty name.
SplitArray ParseRunnerLine(std::string_view line, int controls);

/// The same, with the columns of the file's header to tell where the result stands. A line
/// whose result column holds no time (blank, or a status word such as "сн") while the blank
/// rule took a word of that column into the name, or took the result from the leg columns,
/// is read by the columns instead: the name from the words before the result column, no
/// result (MissingTime, the column's text kept as status) and the leg times from the splits
/// column on. Every other line reads exactly as by the blank rule alone.
SplitArray ParseRunnerLine(std::string_view line, int controls, const RunnerColumns& columns);

}  // namespace tavrino
