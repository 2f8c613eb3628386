#pragma once
// The workbook backend's in-memory worksheet: what the automation statements put into one
// workbook, kept until the workbook is written out.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/text_encoding.h"
#include "platform/core/text_pool.h"
#include "platform/xlsx/spill_buffer.h"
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
/// Cells are kept in reading order (row by row, left to right): the last few thousand in
/// memory, where statements still reach them, and those before them written out compactly
/// (to a temporary file once they are many), their fonts and alignments as indices into
/// a table of the distinct ones. A statement that reaches a cell before those still in
/// memory is kept beside them, as a change applied when the cells are read.
class SheetModel {
 public:
  /// Applies a cell, range or column statement; throws Error (reason only) for a value
  /// the worksheet cannot take. Application statements are not for the sheet.
  void Apply(const Call& call);

  /// Calls visit(row, column, cell) for every cell reached so far, in reading order. Throws
  /// Error when the cells written out cannot be read back.
  void ForEachCell(const std::function<void(int row, int column, const SheetCell& cell)>& visit) const;
  /// At least the number of cells reached so far, and the bytes of their texts.
  std::size_t CellCount() const { return m_writtenCells + m_recent.size() + m_late.size(); }
  std::size_t TextBytes() const { return m_writtenTextBytes + m_recentTextBytes + m_lateTexts.TextBytes(); }
  /// The columns with settings of their own, by column number.
  const std::map<int, SheetColumn>& Columns() const { return m_columns; }
  /// The first texts that are not blank, in reading order (row by row, left to right).
  std::vector<std::string> LeadingTexts(std::size_t count) const;
  /// The sheet's name, frozen panes and print setup.
  const SheetSettings& Settings() const { return m_settings; }

  /// The workbook's sheets after this one, in order (only the first sheet has any).
  const std::deque<SheetModel>& LaterSheets() const { return m_laterSheets; }
  /// Adds a sheet after the others; it becomes the active one. The cells of the sheet that
  /// was active are written out first, as statements no longer reach them.
  void AddSheet();
  /// The sheet that statements reach: the last one added, or this one.
  SheetModel& ActiveSheet() { return m_laterSheets.empty() ? *this : m_laterSheets.back(); }

  /// The width Autofit gives a column whose longest text is this, in this font.
  static double FittedWidth(const std::string& text, const CellFont& font,
                            platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

  /// The encoding of every text of the sheet (Windows-1251 unless set when it is added).
  platform::TextEncoding textEncoding = platform::TextEncoding::kCp1251;

  /// How many of the last cells in reading order stay in memory at the least.
  static constexpr std::size_t kKeptInMemory = 4096;
  /// The largest number of cells one range statement may reach.
  static constexpr long long kMaxRangeCells = 1 << 20;
  /// The longest text a cell holds, in characters; a longer one is cut to it.
  static constexpr std::size_t kMaxTextLength = 32767;
  /// The most distinct fonts and alignments of cells one sheet holds (the file format's
  /// limit on formats is 64 000 for the whole workbook).
  static constexpr std::size_t kMaxStyles = 1 << 14;

 private:
  enum class Kind : std::uint8_t { kNone, kText, kNumber, kCutText };
  // A cell still in memory: where it is, its style's index and kind, its number's bits and
  // its text.
  struct RecentCell {
    std::uint64_t key = 0;           ///< row << 16 | column
    std::uint16_t styleAndKind = 0;  ///< style index in the low 14 bits, Kind above
    std::uint64_t number = 0;        ///< the number's bits
    std::string text;
  };
  // What later statements changed of a cell before those in memory: the fields named in
  // `fields`, applied over the cell as it was written out (or an empty one).
  struct LateChange {
    std::uint8_t fields = 0;
    CellStyle style;
    Kind kind = Kind::kNone;
    std::uint64_t value = 0;  ///< the number's bits, or the text's handle in m_lateTexts
  };
  static std::uint64_t Key(int row, int column) {
    return static_cast<std::uint64_t>(row) << 16 | static_cast<std::uint64_t>(column);
  }

  /// The cell in memory at key, added when new; null when it lies before those in memory.
  RecentCell* Recent(std::uint64_t key);
  void WriteOutOldest(std::size_t count = kKeptInMemory);
  /// Writes out every cell still in memory, and gives the room of those written back.
  void WriteOutAll();
  void ApplyLate(const LateChange& change, SheetCell& cell) const;
  std::uint16_t StyleIndex(const CellStyle& style);
  void ApplyToCells(const Target& target, Member member, const CallValue& value);
  void SetCellStyle(int row, int column, std::uint8_t field, const CellStyle& change);
  void Autofit(int column);

  std::deque<RecentCell> m_recent;  ///< in reading order, after every cell written out
  SpillBuffer m_written;            ///< the cells before them, in reading order
  std::size_t m_writtenCells = 0;
  std::size_t m_writtenTextBytes = 0;
  std::size_t m_recentTextBytes = 0;
  std::optional<std::uint64_t> m_lastWritten;  ///< the key of the last cell written out
  std::map<std::uint64_t, LateChange> m_late;
  platform::TextPool m_lateTexts;
  std::vector<CellStyle> m_styles{CellStyle()};  ///< index 0: the default
  std::map<std::tuple<bool, std::optional<double>, std::optional<std::uint32_t>, std::optional<HorizontalAlignment>>,
           std::uint16_t>
      m_styleIndex;
  std::map<int, double> m_fitted;  ///< the widths Autofit gives, per column; empty when a cell changed since
  bool m_fittedValid = false;
  std::map<int, SheetColumn> m_columns;
  SheetSettings m_settings;
  std::deque<SheetModel> m_laterSheets;  ///< a deque: adding one never copies the others
};

}  // namespace platform::automation
