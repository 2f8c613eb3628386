#pragma once
// Seconds as minutes and seconds, the text of the chart's time labels and of the
// status bar's time readout.

#include <cstdint>
#include <string>

namespace virelka {

/// At least two-digit minutes, ":", two-digit seconds; no hour part, so 3600 reads
/// "60:00" and 6000 "100:00".
std::string FormatMinSec(std::int32_t seconds);

}  // namespace virelka
