#pragma once
// The times that get a labelled grid line on a scale: the layout measures their labels
// to size the left margin, the painting draws them.

#include <cstdint>
#include <vector>

#include "chart/plot/time_scale.h"

namespace virelka {

/// The positive multiples t of the scale's major step below range, or none when the
/// step is 0, not below range, or would give more lines than span has pixel rows.
std::vector<std::int32_t> LabelledTimes(const TimeScale& scale, std::int64_t range, std::int64_t span);

/// Whether ticks of step fit a span: no more of them than pixel rows. A step the scale
/// chose for this range is at least 10 pixels long, so this only holds back a step left
/// over from an earlier range that would otherwise draw millions of ticks on each other.
bool TicksFit(std::int64_t step, std::int64_t range, std::int64_t span);

}  // namespace virelka
