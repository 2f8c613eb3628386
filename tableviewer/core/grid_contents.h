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
  /// Per cell a longer explanation shown when the pointer rests on it, in the encoding of the
  /// texts; empty (no vector at all) when no cell has one.
  std::vector<std::string> tips;

  /// Resizes to columns × rows with empty texts and no places.
  void Reset(int columns, int rows) {
    columnCount = columns;
    rowCount = rows;
    texts.assign(static_cast<std::size_t>(columns) * rows, std::string());
    places.assign(static_cast<std::size_t>(columns) * rows, std::nullopt);
    tips.clear();
  }
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row) * columnCount + column; }
  const std::string& Text(int column, int row) const { return texts[Index(column, row)]; }
  std::optional<int> Place(int column, int row) const { return places[Index(column, row)]; }
  void SetText(int column, int row, std::string text) { texts[Index(column, row)] = std::move(text); }
  void SetPlace(int column, int row, int place) { places[Index(column, row)] = place; }
  const std::string& Tip(int column, int row) const {
    static const std::string none;
    return tips.empty() ? none : tips[Index(column, row)];
  }
  void SetTip(int column, int row, std::string tip) {
    if (tips.empty()) tips.assign(texts.size(), std::string());
    tips[Index(column, row)] = std::move(tip);
  }
};

}  // namespace tavrino
