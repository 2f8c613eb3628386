#include "platform/xlsx/xlsx_file.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "platform/automation/error.h"
#include "platform/core/text_encoding.h"

namespace platform::automation {
namespace {

struct FormatKey {
  CellFont font;
  std::optional<HorizontalAlignment> alignment;
  std::optional<std::string> numberFormat;
  auto Tied() const { return std::tie(font.bold, font.points, font.rgb, alignment, numberFormat); }
  bool operator<(const FormatKey& other) const { return Tied() < other.Tied(); }
  bool IsDefault() const { return font == CellFont() && !alignment && !numberFormat; }
};

uint8_t LxwAlignment(HorizontalAlignment alignment) {
  switch (alignment) {
    case HorizontalAlignment::kGeneral: return LXW_ALIGN_NONE;
    case HorizontalAlignment::kLeft: return LXW_ALIGN_LEFT;
    case HorizontalAlignment::kCenter: return LXW_ALIGN_CENTER;
    case HorizontalAlignment::kRight: return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::kFill: return LXW_ALIGN_FILL;
    case HorizontalAlignment::kJustify: return LXW_ALIGN_JUSTIFY;
    case HorizontalAlignment::kCenterAcrossSelection: return LXW_ALIGN_CENTER_ACROSS;
    case HorizontalAlignment::kDistributed: return LXW_ALIGN_DISTRIBUTED;
  }
  return LXW_ALIGN_NONE;
}

// One lxw_format per distinct combination: the library keeps every format it is given,
// so a cell-by-cell format would bloat the file.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}
  lxw_format* Get(const FormatKey& key) {
    if (key.IsDefault()) return nullptr;
    auto found = m_formats.find(key);
    if (found != m_formats.end()) return found->second;
    lxw_format* format = workbook_add_format(m_workbook);
    if (key.font.bold) format_set_bold(format);
    if (key.font.points) format_set_font_size(format, *key.font.points);
    if (key.font.rgb) format_set_font_color(format, *key.font.rgb);
    if (key.alignment) format_set_align(format, LxwAlignment(*key.alignment));
    if (key.numberFormat) format_set_num_format(format, key.numberFormat->c_str());
    m_formats.emplace(key, format);
    return format;
  }

 private:
  lxw_workbook* m_workbook;
  std::map<FormatKey, lxw_format*> m_formats;
};

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The file format reads "_xHHHH_" as an escaped character, and the library escapes only
// control characters that way; a text that holds such a sequence itself gets its
// underscore escaped ("_x005F_"), so that it reads back exactly as written.
std::string EscapeLiteralEscapes(const std::string& utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '_' && i + 6 < utf8.size() && utf8[i + 1] == 'x' && IsHex(utf8[i + 2]) && IsHex(utf8[i + 3]) &&
        IsHex(utf8[i + 4]) && IsHex(utf8[i + 5]) && utf8[i + 6] == '_') {
      escaped += "_x005F";
    }
    escaped += utf8[i];
  }
  return escaped;
}

void Check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR) throw Error(std::string(what) + ": " + lxw_strerror(error));
}

// One worksheet: its columns, cells and settings.
void WriteSheet(lxw_workbook* workbook, FormatCache& formats, const SheetModel& sheet) {
  const std::string name = platform::Cp1251ToUtf8(sheet.Settings().name);
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.empty() ? nullptr : name.c_str());
  if (!worksheet) throw Error("the worksheet could not be made");

  for (const auto& [column, settings] : sheet.Columns()) {
    const lxw_col_t index = static_cast<lxw_col_t>(column - 1);
    lxw_format* format = formats.Get({CellFont(), settings.alignment, settings.numberFormat});
    Check(worksheet_set_column(worksheet, index, index, settings.width.value_or(LXW_DEF_COL_WIDTH), format),
          "column settings");
  }
  for (const auto& [column, cells] : sheet.CellsByColumn()) {
    std::optional<HorizontalAlignment> alignment;
    std::optional<std::string> numberFormat;
    if (auto found = sheet.Columns().find(column); found != sheet.Columns().end()) {
      alignment = found->second.alignment;
      numberFormat = found->second.numberFormat;
    }
    for (const auto& [row, cell] : cells) {
      // A cell's own format replaces its column's, so the column's settings go into it.
      lxw_format* format = formats.Get({cell.font, cell.alignment ? cell.alignment : alignment, numberFormat});
      const lxw_row_t rowIndex = static_cast<lxw_row_t>(row - 1);
      const lxw_col_t columnIndex = static_cast<lxw_col_t>(column - 1);
      if (cell.number) {
        Check(worksheet_write_number(worksheet, rowIndex, columnIndex, *cell.number, format), "cell");
        continue;
      }
      if (cell.text.empty()) {
        if (format) Check(worksheet_write_blank(worksheet, rowIndex, columnIndex, format), "cell");
        continue;
      }
      // Always a string, so that a text beginning with "=" or looking like a number stays
      // exactly the text the grid shows.
      const std::string utf8 = EscapeLiteralEscapes(platform::Cp1251ToUtf8(cell.text));
      Check(worksheet_write_string(worksheet, rowIndex, columnIndex, utf8.c_str(), format), "cell");
    }
  }

  const SheetSettings& settings = sheet.Settings();
  if (settings.freezeAt) {
    worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(settings.freezeAt->row - 1),
                           static_cast<lxw_col_t>(settings.freezeAt->column - 1));
  }
  if (settings.landscape) worksheet_set_landscape(worksheet);
  if (settings.fitToPagesWide) worksheet_fit_to_pages(worksheet, static_cast<uint16_t>(*settings.fitToPagesWide), 0);
  if (settings.titleRows) {
    Check(worksheet_repeat_rows(worksheet, static_cast<lxw_row_t>(settings.titleRows->first - 1),
                                static_cast<lxw_row_t>(settings.titleRows->second - 1)),
          "print title rows");
  }
  if (settings.titleColumns) {
    Check(worksheet_repeat_columns(worksheet, static_cast<lxw_col_t>(settings.titleColumns->first - 1),
                                   static_cast<lxw_col_t>(settings.titleColumns->second - 1)),
          "print title columns");
  }
}

}  // namespace

void WriteXlsxFile(const SheetModel& sheet, const std::string& path) {
  // The library reports a file it cannot create only on its own standard error, in words
  // of its own; finding out first gives the system's reason instead.
  if (std::FILE* probe = std::fopen(path.c_str(), "wb")) {
    std::fclose(probe);
  } else {
    throw Error(std::string("the file could not be written: ") + std::strerror(errno));
  }
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (!workbook) throw Error("the workbook could not be made");
  // The library writes the file only when the workbook is closed, which also frees it;
  // close it on every way out, and report its failure only when nothing failed before.
  auto closer = [](lxw_workbook* open) { workbook_close(open); };
  std::unique_ptr<lxw_workbook, decltype(closer)> guard(workbook, closer);

  FormatCache formats(workbook);
  WriteSheet(workbook, formats, sheet);
  for (const SheetModel& later : sheet.LaterSheets()) WriteSheet(workbook, formats, later);
  const lxw_error closed = workbook_close(guard.release());
  if (closed != LXW_NO_ERROR) throw Error(std::string("the file could not be written: ") + lxw_strerror(closed));
}

}  // namespace platform::automation
