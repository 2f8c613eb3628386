#pragma once
// The chart's drawing operations as text lines, the listing of `qlx chart --ops`:
//   fill L T R B RRGGBB
//   line X1 Y1 X2 Y2 PEN       (PEN: frame, grid, runner0, runner1, runner2)
//   rect L T R B PEN
//   text X Y left|right TEXT   (TEXT in UTF-8)

#include <string>
#include <vector>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"

namespace virelka {

/// The name of one of plot's pens, or "other".
const char* PlotPenName(const SplitPlot& plot, const platform::Pen& pen);

/// One line for a drawing operation (no line end); empty for any other operation.
std::string DescribeDrawing(const SplitPlot& plot, const platform::DrawOp& op);

/// The lines of every drawing operation recorded, in drawing order.
std::vector<std::string> PlotListing(const SplitPlot& plot, const platform::RecordingDC& recording);

}  // namespace virelka
