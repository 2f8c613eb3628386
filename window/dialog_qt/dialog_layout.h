#pragma once
// The arithmetic of the main window's layout: the block of controls, the gaps, the
// minimum client size, the colour strips and the chart's place.

#include <optional>

namespace virelka {

/// A rectangle with exclusive right and bottom edges, in client pixels.
struct LayoutRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

/// What the layout is measured from: the created controls (missing ones absent).
struct LayoutMeasures {
  std::optional<LayoutRect> openButton;  ///< control 1012
  std::optional<LayoutRect> pickers[3];  ///< runner pickers 1000, 1001, 1002, closed
  int statusHeight = 0;                  ///< height of the status bar
};

/// The numbers the window keeps.
struct DialogLayout {
  int marginX = 4, marginY = 4;
  int gap = 6;
  int blockWidth = 483, blockHeight = 88;
  int statusHeight = 0;
  int minClientWidth = 0, minClientHeight = 0;
  std::optional<LayoutRect> swatch[3];  ///< under each picker that exists
};

/// The layout for the measures: margins from the Open button's corner (else 4), gap =
/// the top margin but at least 6, block to the bottom-right of picker 1002 (else
/// 483 × 88), minimum client = block plus margins, and two thirds of the block width
/// for the chart, plus the gaps and the status bar; strips gap / 2 below each picker,
/// gap high.
DialogLayout ComputeDialogLayout(const LayoutMeasures& measures);

/// The y where the chart starts: just below the strips.
int ChartTop(const DialogLayout& layout);

/// The chart's rectangle for a client size (never smaller than the minimum client).
LayoutRect ChartRect(const DialogLayout& layout, int clientWidth, int clientHeight);

/// Lowers the minimum client size to fit a screen whose room for the client area
/// (screen less panels and window frame) is roomWidth × roomHeight: the chart gives up
/// height first, but keeps kMinChartHeight rows below the strips; widths down to the room.
/// A room of 0 or less in a direction changes nothing in that direction.
void FitMinimumToRoom(DialogLayout& layout, int roomWidth, int roomHeight);

/// Rows the chart keeps when the minimum window is lowered to fit a small screen.
inline constexpr int kMinChartHeight = 120;
}  // namespace virelka
