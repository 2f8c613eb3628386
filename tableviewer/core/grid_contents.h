#pragma once
// The texts and places of Tavrino's grid for one group, as the grid shows them and the
// export copies them. Cells are addressed (column, row), 0-based, like the grid's.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_pool.h"

namespace tavrino {

/// The texts are kept end to end in a pool (a group of hundreds of thousands of runners has
/// millions of cells), each cell holding only its text's handle.
struct GridContents {
  int columnCount = 0;
  int rowCount = 0;

  /// Resizes to columns × rows with empty texts and no places.
  void Reset(int columns, int rows) {
    columnCount = columns;
    rowCount = rows;
    m_texts.assign(static_cast<std::size_t>(columns) * rows, kEmpty);
    m_places.assign(static_cast<std::size_t>(columns) * rows, kNoPlace);
    m_tips.clear();
    m_pool.Clear();
  }
  std::size_t CellCount() const { return m_texts.size(); }
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row) * columnCount + column; }
  /// The cell's text, Windows-1251 or the file's encoding; valid while the grid lives.
  std::string_view Text(int column, int row) const { return Read(m_texts[Index(column, row)]); }
  /// The cell's place (or loss in seconds), if it has one.
  std::optional<int> Place(int column, int row) const {
    const std::int32_t place = m_places[Index(column, row)];
    return place == kNoPlace ? std::nullopt : std::optional<int>(place);
  }
  void SetText(int column, int row, std::string_view text) { m_texts[Index(column, row)] = Keep(text); }
  void SetPlace(int column, int row, int place) { m_places[Index(column, row)] = place; }
  /// Per cell a longer explanation shown when the pointer rests on it, in the encoding of the
  /// texts; empty when the cell has none.
  std::string_view Tip(int column, int row) const {
    return m_tips.empty() ? std::string_view() : Read(m_tips[Index(column, row)]);
  }
  void SetTip(int column, int row, std::string_view tip) {
    if (m_tips.empty()) m_tips.assign(m_texts.size(), kEmpty);
    m_tips[Index(column, row)] = Keep(tip);
  }

 private:
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  // No place or loss is the smallest int.
  static constexpr std::int32_t kNoPlace = INT32_MIN;
  std::uint32_t Keep(std::string_view text) { return text.empty() ? kEmpty : m_pool.Add(text); }
  std::string_view Read(std::uint32_t handle) const {
    return handle == kEmpty ? std::string_view() : m_pool.Get(handle);
  }
  std::vector<std::uint32_t> m_texts;  ///< row-major handles into the pool
  std::vector<std::int32_t> m_places;  ///< row-major; kNoPlace where a cell has none
  std::vector<std::uint32_t> m_tips;   ///< the same for the tips; empty when no cell has one
  platform::TextPool m_pool;
};

}  // namespace tavrino
