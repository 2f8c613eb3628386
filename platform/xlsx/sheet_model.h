#pragma once
// The workbook backend's in-memory worksheet: what the automation statements put into one
// workbook, kept until the workbook is written out.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/text_encoding.h"
#include "platform/core/text_pool.h"
#include "platform/automation/call.h"

namespace platform::automation {

/// The font settings of one cell; absent settings keep the workbook's default font.
struct CellFont {
  bool bold = false;
  std::optional<double> points;
  std::optional<std::uint32_t> rgb;  ///< 0xRRGGBB
  bool operator==(const CellFont&) const = default;
};

/// Horizontal alignment of a column's cells.
enum class HorizontalAlignment;

/// One cell that a statement reached, as the sheet holds it; the text stays the sheet's.
struct SheetCell {
  std::string_view text;  ///< in the sheet's text encoding; empty for a cell that only has a font
  CellFont font;
  std::optional<double> number;                  ///< a number instead of a text
  std::optional<HorizontalAlignment> alignment;  ///< the cell's own, over its column's
  bool cut = false;                              ///< the text was longer than a cell holds and is cut
};

enum class HorizontalAlignment {
  kGeneral,
  kLeft,
  kCenter,
  kRight,
  kFill,
  kJustify,
  kCenterAcrossSelection,
  kDistributed
};

/// A column's own settings.
struct SheetColumn {
  std::optional<double> width;  ///< in the spreadsheet's character units; absent: the default width
  std::optional<HorizontalAlignment> alignment;
  std::optional<std::string> numberFormat;  ///< how numbers show, e.g. "[h]:mm:ss"
};

/// A worksheet's own settings: its name, frozen panes and print setup.
struct SheetSettings {
  std::string name;                     ///< Windows-1251; empty: the default name
  std::optional<CellAddress> freezeAt;  ///< the first cell that scrolls
  bool landscape = false;
  std::optional<int> fitToPagesWide;
  std::optional<std::pair<int, int>> titleRows;     ///< first and last row repeated on each page, 1-based
  std::optional<std::pair<int, int>> titleColumns;  ///< first and last column repeated, 1-based
};

/// A cell's font and own alignment: one entry of a sheet's style table.
struct CellStyle {
  CellFont font;
  std::optional<HorizontalAlignment> alignment;
  bool operator==(const CellStyle&) const = default;
};

/// A worksheet of a workbook: the first one, which also holds the workbook's later sheets.
/// Cells are kept compactly in reading order (row by row, left to right): sixteen bytes a
/// cell, its text in a pool, its font and alignment as an index into a table of the
/// distinct ones; a cell reached out of that order waits in a small map beside them.
class SheetModel {
 public:
  /// Applies a cell, range or column statement; throws Error (reason only) for a value
  /// the worksheet cannot take. Application statements are not for the sheet.
  void Apply(const Call& call);

  /// Calls visit(row, column, cell) for every cell reached so far, in reading order.
  template <typename Visit>
  void ForEachCell(Visit&& visit) const {
    auto late = m_late.begin();
    for (const StoredCell& stored : m_cells) {
      for (; late != m_late.end() && late->first < Key(stored); ++late)
        visit(static_cast<int>(late->second.row), static_cast<int>(late->second.column), View(late->second));
      visit(static_cast<int>(stored.row), static_cast<int>(stored.column), View(stored));
    }
    for (; late != m_late.end(); ++late)
      visit(static_cast<int>(late->second.row), static_cast<int>(late->second.column), View(late->second));
  }
  /// The number of cells reached so far, and the bytes of their texts.
  std::size_t CellCount() const { return m_cells.size() + m_late.size(); }
  std::size_t TextBytes() const { return m_texts.TextBytes(); }
  /// The columns with settings of their own, by column number.
  const std::map<int, SheetColumn>& Columns() const { return m_columns; }
  /// The cell at (row, column), or nothing when no statement reached it.
  std::optional<SheetCell> Cell(int row, int column) const;
  /// The first texts that are not blank, in reading order (row by row, left to right).
  std::vector<std::string> LeadingTexts(std::size_t count) const;
  /// The sheet's name, frozen panes and print setup.
  const SheetSettings& Settings() const { return m_settings; }

  /// The workbook's sheets after this one, in order (only the first sheet has any).
  const std::deque<SheetModel>& LaterSheets() const { return m_laterSheets; }
  /// Adds a sheet after the others; it becomes the active one.
  void AddSheet() { m_laterSheets.emplace_back().textEncoding = textEncoding; }
  /// The sheet that statements reach: the last one added, or this one.
  SheetModel& ActiveSheet() { return m_laterSheets.empty() ? *this : m_laterSheets.back(); }

  /// The width Autofit gives a column whose longest text is this, in this font.
  static double FittedWidth(const std::string& text, const CellFont& font,
                            platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

  /// The encoding of every text of the sheet (Windows-1251 unless set when it is added).
  platform::TextEncoding textEncoding = platform::TextEncoding::kCp1251;

  /// The largest number of cells one range statement may reach.
  static constexpr long long kMaxRangeCells = 1 << 20;
  /// The longest text a cell holds, in characters; a longer one is cut to it.
  static constexpr std::size_t kMaxTextLength = 32767;
  /// The most distinct fonts and alignments of cells one sheet holds (the file format's
  /// limit on formats is 64 000 for the whole workbook).
  static constexpr std::size_t kMaxStyles = 1 << 14;

 private:
  enum class Kind : std::uint8_t { kNone, kText, kNumber, kCutText };
  // One cell: where it is, its style's index and kind, and its number or its text's place
  // in the pool.
  struct StoredCell {
    std::uint32_t row = 0;
    std::uint16_t column = 0;
    std::uint16_t styleAndKind = 0;  ///< style index in the low 14 bits, Kind above
    std::uint64_t value = 0;         ///< the number's bits, or the text's handle in the pool
  };
  static_assert(sizeof(StoredCell) == 16);
  static std::uint64_t Key(const StoredCell& cell) { return static_cast<std::uint64_t>(cell.row) << 16 | cell.column; }

  SheetCell View(const StoredCell& cell) const;
  StoredCell& Reach(int row, int column);
  const StoredCell* Find(int row, int column) const;
  std::uint16_t StyleIndex(const CellStyle& style);
  void SetStyle(StoredCell& cell, const CellStyle& style);
  void ApplyToCells(const Target& target, Member member, const CallValue& value);
  void Autofit(int column);

  std::deque<StoredCell> m_cells;                ///< in reading order
  std::map<std::uint64_t, StoredCell> m_late;    ///< cells reached before cells already stored
  std::vector<CellStyle> m_styles{CellStyle()};  ///< index 0: the default
  std::map<std::tuple<bool, std::optional<double>, std::optional<std::uint32_t>, std::optional<HorizontalAlignment>>,
           std::uint16_t>
      m_styleIndex;
  platform::TextPool m_texts;
  std::map<int, SheetColumn> m_columns;
  SheetSettings m_settings;
  std::deque<SheetModel> m_laterSheets;  ///< a deque: adding one never copies the others
};

}  // namespace platform::automation
