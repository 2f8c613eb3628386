#pragma once
// The colours of the time cells and the rows a runner occupies.

#include <optional>
#include <utility>

namespace tavrino {

/// A colour as red, green and blue, 0 to 255 each.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// Background and text colour of one time cell.
struct CellColours {
  Rgb background;
  Rgb text;
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

enum class CellSelection { kNotSelected, kSelected };

/// The colours of a time cell from its place: cream (yellow when selected) for a place above
/// 0, red (fuchsia when selected) for 0 or below, that is a slow leg; red text for place 1,
/// green for 2 and 3, black otherwise.
CellColours ChooseCellColours(int place, CellSelection selection);

/// The same for a cell that may have no place (a runner without a result): such a cell is
/// cream (yellow when selected) with black text.
CellColours ChooseCellColours(std::optional<int> place, CellSelection selection);

/// The two grid rows of the runner shown on row (1 or more): an odd row and the one below it,
/// or an even row and the one above it. Returned as (first, second) with first odd.
std::pair<int, int> RunnerRowPair(int row);

}  // namespace tavrino
