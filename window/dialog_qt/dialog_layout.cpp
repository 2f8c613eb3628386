/*
 * Turns measured control rectangles into margins, gaps and minimum sizes, and places the chart
 * from them. ComputeDialogLayout comes first; FitMinimumToRoom may then lower its minimum, and
 * ChartRect works with whatever minimum the layout holds.
 */
#include "window/dialog_qt/dialog_layout.h"

#include <algorithm>

namespace virelka {

DialogLayout ComputeDialogLayout(const LayoutMeasures& measures) {
  DialogLayout layout;
  if (measures.openButton) {
    layout.marginX = measures.openButton->left;
    layout.marginY = measures.openButton->top;
  }
  layout.gap = std::max(layout.marginY, 6);
  if (measures.pickers[2] && measures.openButton) {
    layout.blockWidth = measures.pickers[2]->right - layout.marginX;
    layout.blockHeight = measures.pickers[2]->bottom - layout.marginY;
  }
  layout.statusHeight = measures.statusHeight;
  layout.minClientWidth = layout.blockWidth + 2 * layout.marginX;
  // With the default block of 483 by 88, margin 4 and gap 6 this is 88 + 322 + 20 = 430, plus the
  // status bar.
  layout.minClientHeight =
      layout.blockHeight + (2 * layout.blockWidth) / 3 + 2 * (layout.marginY + layout.gap) + layout.statusHeight;
  for (int k = 0; k < 3; ++k) {
    if (!measures.pickers[k]) continue;
    LayoutRect strip = *measures.pickers[k];
    // With gap 6 the strip covers 3 to 9 pixels below its picker.
    strip.top = measures.pickers[k]->bottom + layout.gap / 2;
    strip.bottom = strip.top + layout.gap;
    layout.swatch[k] = strip;
  }
  return layout;
}

int ChartTop(const DialogLayout& layout) { return layout.marginY + layout.blockHeight + 2 * layout.gap; }

LayoutRect ChartRect(const DialogLayout& layout, int clientWidth, int clientHeight) {
  const int w = std::max(clientWidth, layout.minClientWidth);
  const int h = std::max(clientHeight, layout.minClientHeight);
  const int top = ChartTop(layout);
  return {0, top, w, h - layout.statusHeight};
}

void FitMinimumToRoom(DialogLayout& layout, int roomWidth, int roomHeight) {
  if (roomWidth > 0) layout.minClientWidth = std::min(layout.minClientWidth, roomWidth);
  if (roomHeight > 0) {
    // With the default block and a status bar of 20 this is 104 + 120 + 20 = 244: a room of 300
    // gives 300, a room of 200 gives 244.
    const int smallest = ChartTop(layout) + kMinChartHeight + layout.statusHeight;
    layout.minClientHeight = std::min(layout.minClientHeight, std::max(roomHeight, smallest));
  }
}

}  // namespace virelka
