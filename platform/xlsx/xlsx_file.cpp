#include "platform/xlsx/xlsx_file.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <tuple>

#include "platform/automation/error.h"
#include "platform/core/atomic_file.h"
#include "platform/core/text_cut.h"
#include "platform/xlsx/workbook_check.h"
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
    if (!format) throw Error("the cell format could not be made");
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

// A NUL byte would end the library's C string there, cutting the rest of the cell off;
// it becomes the replacement character, as any character that cannot be shown.
std::string WithoutNul(std::string utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    if (c == '\0') {
      out += "\xEF\xBF\xBD";
    } else {
      out += c;
    }
  }
  return out;
}

std::string SystemReason(int error) { return std::strerror(error); }

// The file could not be written for the system's reason error (an errno).
[[noreturn]] void CannotWrite(int error) {
  throw Error("the file could not be written: " + SystemReason(error), error);
}

// The library does not say why a temporary part came out short; the two causes a user
// meets are a full disk and a file size limit, and both can be seen afterwards.
int LikelyWriteFailure(const std::string& folder) {
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return ENOSPC;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return EFBIG;
  return 0;
}

// More than any one file the library writes for this workbook can hold: a part in its
// temporary file, or the archive. A text grows at most six times in XML (a Windows-1251
// letter is up to three UTF-8 bytes, an ASCII "&" five), and a cell costs well under 100
// bytes of markup; the fixed parts (styles, theme, properties) stay under 32 KiB.
std::uintmax_t FileSizeBound(const SheetModel& sheet) {
  std::uintmax_t bound = 32 * 1024;
  const auto add = [&bound](const SheetModel& one) { bound += 6 * one.TextBytes() + 100 * one.CellCount(); };
  add(sheet);
  for (const SheetModel& later : sheet.LaterSheets()) add(later);
  return bound;
}

// The library notices a full disk or a file size limit only half-way, and then prints its
// own lines on standard error; the room is checked here first, so that our message gives
// the system's reason instead. A disk that fills up meanwhile is still caught afterwards.
void CheckRoom(const std::string& folder, std::uintmax_t bound) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < bound) {
    CannotWrite(EFBIG);
  }
  // One part and the archive stand on the disk at the same time.
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 &&
      static_cast<std::uintmax_t>(space.f_bavail) * space.f_frsize < 2 * bound) {
    CannotWrite(ENOSPC);
  }
}

// The note on a cell whose text was cut to the spreadsheet's limit.
constexpr const char* kCutNote = "The text was longer than the 32 767 characters a cell holds and is cut here.";

void Check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR) throw Error(std::string(what) + ": " + lxw_strerror(error));
}

// In its constant-memory mode the library holds, for every worksheet until the workbook is
// closed, an array of a pointer per column the format allows (16 384 × 8 bytes = 128 KiB),
// used only to gather the row being written: an event of hundreds of groups would spend
// more on these arrays than on its file. Once a sheet has all its cells, its last row goes
// to the sheet's temporary file now (as the library does at closing, which then finds the
// row empty and passes it by) and the array is given back; the library frees it only when
// it is there.
void ReleaseRowArray(lxw_worksheet* worksheet) {
  if (!worksheet->optimize_row) return;
  lxw_worksheet_write_single_row(worksheet);
  std::free(worksheet->array);
  worksheet->array = nullptr;
}

// One worksheet: its columns, cells and settings.
void WriteSheet(lxw_workbook* workbook, FormatCache& formats, const SheetModel& sheet) {
  const std::string name = platform::ToUtf8(sheet.Settings().name, sheet.textEncoding);
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.empty() ? nullptr : name.c_str());
  if (!worksheet) throw Error("the worksheet could not be made");

  for (const auto& [column, settings] : sheet.Columns()) {
    const lxw_col_t index = static_cast<lxw_col_t>(column - 1);
    lxw_format* format = formats.Get({CellFont(), settings.alignment, settings.numberFormat});
    Check(worksheet_set_column(worksheet, index, index, settings.width.value_or(LXW_DEF_COL_WIDTH), format),
          "column settings");
  }
  // The library keeps one row at a time (its constant-memory mode), so the cells go to it
  // in reading order; a cell's own format replaces its column's, so the column's settings
  // go into it.
  std::string text;
  sheet.ForEachCell([&](int row, int column, const SheetCell& cell) {
    std::optional<HorizontalAlignment> alignment = cell.alignment;
    std::optional<std::string> numberFormat;
    if (auto found = sheet.Columns().find(column); found != sheet.Columns().end()) {
      if (!alignment) alignment = found->second.alignment;
      numberFormat = found->second.numberFormat;
    }
    lxw_format* format = formats.Get({cell.font, alignment, numberFormat});
    const lxw_row_t rowIndex = static_cast<lxw_row_t>(row - 1);
    const lxw_col_t columnIndex = static_cast<lxw_col_t>(column - 1);
    if (cell.number) {
      Check(worksheet_write_number(worksheet, rowIndex, columnIndex, *cell.number, format), "cell");
      return;
    }
    if (cell.text.empty()) {
      if (format) Check(worksheet_write_blank(worksheet, rowIndex, columnIndex, format), "cell");
      return;
    }
    // Always a string, so that a text beginning with "=" or looking like a number stays
    // exactly the text the grid shows.
    text = WithoutNul(platform::ToUtf8(cell.text, sheet.textEncoding));
    // A cell holds at most 32 767 characters; the sheet cut a longer text to that many,
    // ending in an ellipsis, and a note on the cell says so.
    const std::string cut = platform::CutText(text, platform::TextEncoding::kUtf8, SheetModel::kMaxTextLength);
    const bool wasCut = cell.cut || cut.size() < text.size();
    const std::string utf8 = EscapeLiteralEscapes(cut);
    Check(worksheet_write_string(worksheet, rowIndex, columnIndex, utf8.c_str(), format), "cell");
    if (wasCut) Check(worksheet_write_comment(worksheet, rowIndex, columnIndex, kCutNote), "cell note");
  });
  ReleaseRowArray(worksheet);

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
  // Written beside the target and renamed over it only when whole: a failure leaves the
  // earlier file as it was. Creating that file first also finds out, with the system's
  // reason, whether the folder takes files at all, so the library never has to report
  // it on its own standard error.
  platform::AtomicFile file(path);
  if (!file.Create()) CannotWrite(file.SystemError());
  // The library's temporary parts go to the same folder, whose use was just checked,
  // rather than to a shared temporary folder that may be full.
  std::string folder = file.Folder();
  CheckRoom(folder, FileSizeBound(sheet));
  lxw_workbook_options options{};
  options.tmpdir = folder.data();
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(file.TemporaryPath().c_str(), &options);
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
  if (!std::ifstream(file.TemporaryPath(), std::ios::binary)) {
    const int error = errno;
    throw Error("the file could not be read back: " + SystemReason(error), error);
  }
  // Read back a piece at a time: the file may be far larger than the memory it is worth.
  if (const std::optional<std::string> fault = IncompleteWorkbookFile(file.TemporaryPath())) {
    const int error = LikelyWriteFailure(folder);
    if (error != 0) throw Error("the file could not be written: " + SystemReason(error) + " (" + *fault + ")", error);
    throw Error("the file could not be written: a part of the workbook was cut short (" + *fault + ")");
  }
  if (!file.Commit()) CannotWrite(file.SystemError());
}

}  // namespace platform::automation
