/*
 * Turns a recording into text: PlotListing walks the operations in order and hands the drawing
 * ones to DescribeDrawing, which asks PlotPenName to name the pen of lines and rectangles. Pens
 * are compared with those the plot holds now, so list before changing them.
 */
#include "chart/plot/plot_listing.h"

#include <cstdio>

#include "platform/core/text_encoding.h"

namespace virelka {

// Tests the frame, the grid, then slots 0 to 2, so among pens that compare equal the first one
// tested gives the name.
const char* PlotPenName(const SplitPlot& plot, const platform::Pen& pen) {
  if (pen == plot.framePen) return "frame";
  if (pen == plot.gridPen) return "grid";
  static const char* const kRunnerNames[kChartSlots] = {"runner0", "runner1", "runner2"};
  for (int slot = 0; slot < kChartSlots; ++slot) {
    if (pen == plot.runnerPens[slot]) return kRunnerNames[slot];
  }
  return "other";
}

std::string DescribeDrawing(const SplitPlot& plot, const platform::DrawOp& op) {
  char line[128];
  switch (op.kind) {
    case platform::DrawOpKind::kFillRect:
      std::snprintf(line, sizeof line, "fill %d %d %d %d %06X", op.rect.left, op.rect.top, op.rect.right,
                    op.rect.bottom, static_cast<unsigned>(op.colour.Rgb()));
      return line;
    case platform::DrawOpKind::kLineTo:
      std::snprintf(line, sizeof line, "line %d %d %d %d %s", op.from.x, op.from.y, op.to.x, op.to.y,
                    PlotPenName(plot, op.pen));
      return line;
    case platform::DrawOpKind::kDrawRectangle:
      std::snprintf(line, sizeof line, "rect %d %d %d %d %s", op.rect.left, op.rect.top, op.rect.right, op.rect.bottom,
                    PlotPenName(plot, op.pen));
      return line;
    case platform::DrawOpKind::kDrawText:
      std::snprintf(line, sizeof line, "text %d %d %s ", op.to.x, op.to.y,
                    op.textAlign == platform::TextAlign::kRight ? "right" : "left");
      // Only the prefix goes through the 128-byte buffer; the label is appended afterwards, so its
      // length cannot cut the line.
      return line + platform::Cp1251ToUtf8(op.text);
    default: return {};
  }
}

std::vector<std::string> PlotListing(const SplitPlot& plot, const platform::RecordingDC& recording) {
  std::vector<std::string> lines;
  for (const platform::DrawOp& op : recording.Ops()) {
    // Other kinds yield an empty string, which would become a blank line here.
    if (platform::IsDrawing(op.kind)) lines.push_back(DescribeDrawing(plot, op));
  }
  return lines;
}

}  // namespace virelka
