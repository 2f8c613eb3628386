#pragma once
// The workbook backend's in-memory worksheet: what the automation statements put into one
// workbook, kept until the workbook is written out.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"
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

/// One cell that a statement reached.
struct SheetCell {
  std::string text;  ///< in the sheet's text encoding; empty for a cell that only has a font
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

/// A worksheet of a workbook: the first one, which also holds the workbook's later sheets.
class SheetModel {
 public:
  /// Applies a cell, range or column statement; throws Error (reason only) for a value
  /// the worksheet cannot take. Application statements are not for the sheet.
  void Apply(const Call& call);

  /// The cells reached so far, by column, then by row (1-based).
  const std::map<int, std::map<int, SheetCell>>& CellsByColumn() const { return m_cells; }
  /// The columns with settings of their own, by column number.
  const std::map<int, SheetColumn>& Columns() const { return m_columns; }
  /// The cell at (row, column), or null when no statement reached it.
  const SheetCell* Cell(int row, int column) const;
  /// The first texts that are not blank, in reading order (row by row, left to right).
  std::vector<std::string> LeadingTexts(std::size_t count) const;
  /// The sheet's name, frozen panes and print setup.
  const SheetSettings& Settings() const { return m_settings; }

  /// The workbook's sheets after this one, in order (only the first sheet has any).
  const std::vector<SheetModel>& LaterSheets() const { return m_laterSheets; }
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

 private:
  void ApplyToCells(const Target& target, Member member, const CallValue& value);
  void Autofit(int column);

  std::map<int, std::map<int, SheetCell>> m_cells;
  std::map<int, SheetColumn> m_columns;
  SheetSettings m_settings;
  std::vector<SheetModel> m_laterSheets;
};

}  // namespace platform::automation
