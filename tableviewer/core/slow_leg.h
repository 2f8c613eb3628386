#pragma once
// The test that marks a leg as slow.

#include "tableviewer/core/split_time.h"

namespace tavrino {

/// True when time ÷ best, rounded to four decimals with halves to even, is above 1.3000.
/// A best of 0 or less marks nothing slow.
bool IsSlowLeg(SplitTime time, SplitTime best);

}  // namespace tavrino
