#pragma once
// The texts and places of Tavrino's grid for one group, as the grid shows them and the
// export copies them. Cells are addressed (column, row), 0-based, like the grid's.

#include <optional>
#include <string>
#include <vector>

namespace tavrino {

struct GridContents {
  int columnCount = 0;
  int rowCount = 0;
  std::vector<std::string> texts;          ///< row-major, Windows-1251
  std::vector<std::optional<int>> places;  ///< row-major; empty where a cell has no place

  /// Resizes to columns × rows with empty texts and no places.
  void Reset(int columns, int rows) {
    columnCount = columns;
    rowCount = rows;
    texts.assign(static_cast<std::size_t>(columns) * rows, std::string());
    places.assign(static_cast<std::size_t>(columns) * rows, std::nullopt);
  }
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row) * columnCount + column; }
  const std::string& Text(int column, int row) const { return texts[Index(column, row)]; }
  std::optional<int> Place(int column, int row) const { return places[Index(column, row)]; }
  void SetText(int column, int row, std::string text) { texts[Index(column, row)] = std::move(text); }
  void SetPlace(int column, int row, int place) { places[Index(column, row)] = place; }
};

}  // namespace tavrino
