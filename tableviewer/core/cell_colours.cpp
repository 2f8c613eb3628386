/*
 * Picks a time cell's colours from its place and selection, and finds the two rows of a runner. It
 * keeps no state.
 */
#include "tableviewer/core/cell_colours.h"

namespace tavrino {

CellColours ChooseCellColours(int place, CellSelection selection) {
  const bool selected = selection == CellSelection::kSelected;
  CellColours colours;
  if (place > 0) {
    colours.background = selected ? Rgb{255, 255, 0} : Rgb{255, 251, 240};
  } else {
    colours.background = selected ? Rgb{255, 0, 255} : Rgb{255, 0, 0};
  }
  // Text colour goes by the exact place, so -1 gets black text; matching it to place 1 would put
  // red text on the red background.
  if (place == 1) {
    colours.text = {255, 0, 0};
  } else if (place == 2 || place == 3) {
    colours.text = {0, 128, 0};
  } else {
    colours.text = {0, 0, 0};
  }
  return colours;
}

CellColours ChooseCellColours(std::optional<int> place, CellSelection selection) {
  if (place) return ChooseCellColours(*place, selection);
  // Any place above 3 gives the plain cell: cream with black text.
  return ChooseCellColours(4, selection);
}

// Rows 5 and 6 both give {5, 6}.
std::pair<int, int> RunnerRowPair(int row) {
  if (row % 2 == 1) return {row, row + 1};
  return {row - 1, row};
}

}  // namespace tavrino
