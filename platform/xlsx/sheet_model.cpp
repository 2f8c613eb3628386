#include "platform/xlsx/sheet_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/automation/error.h"
#include "platform/core/text_cut.h"
#include "platform/core/text_encoding.h"

namespace platform::automation {
namespace {

constexpr double kDefaultPoints = 11.0;
constexpr double kMaxColumnWidth = 255.0;
// How far from the end of the cells in reading order a cell reached later is put in place.
constexpr std::ptrdiff_t kNearEnd = 4096;

int IntValue(const CallValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  throw Error("a number is expected");
}

const std::string& TextValue(const CallValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  throw Error("a text is expected");
}

// Font sizes arrive as text, the way the export passes them; the spreadsheet reads them
// as a number of points and refuses what is not one.
double PointsFromText(const std::string& text) {
  std::string number = text;
  std::replace(number.begin(), number.end(), ',', '.');
  std::size_t used = 0;
  double points = 0;
  try {
    points = std::stod(number, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  while (used < number.size() && number[used] == ' ') ++used;
  if (used == 0 || used != number.size() || !(points >= 1.0 && points <= 409.0)) {
    throw Error("a font size of 1 to 409 points is expected");
  }
  return points;
}

std::uint32_t RgbFromBgr(int bgr) {
  if (bgr < 0 || bgr > 0xFFFFFF) throw Error("a colour of 0 to 16777215 is expected");
  const auto value = static_cast<std::uint32_t>(bgr);
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// The spreadsheet's alignment numbers: 1 to 7 as in its oldest object model, and the
// named constants of the newer one.
HorizontalAlignment AlignmentFromNumber(int number) {
  switch (number) {
    case 1: return HorizontalAlignment::kGeneral;
    case 2:
    case -4131: return HorizontalAlignment::kLeft;
    case 3:
    case -4108: return HorizontalAlignment::kCenter;
    case 4:
    case -4152: return HorizontalAlignment::kRight;
    case 5: return HorizontalAlignment::kFill;
    case 6:
    case -4130: return HorizontalAlignment::kJustify;
    case 7: return HorizontalAlignment::kCenterAcrossSelection;
    case -4117: return HorizontalAlignment::kDistributed;
    default: break;
  }
  throw Error("no such horizontal alignment");
}

std::size_t CharacterCount(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// "$1:$6" (rows) or "$A:$B" (columns), the dollar signs optional, one part for a single row
// or column.
std::pair<int, int> ReadReferenceSpan(const std::string& text, bool columns) {
  const auto part = [&](std::string piece) {
    piece.erase(std::remove(piece.begin(), piece.end(), '$'), piece.end());
    long long number = 0;
    if (piece.empty() || piece.size() > 7)
      throw Error("a span such as " + std::string(columns ? "$A:$A" : "$1:$6") + " is expected");
    for (char c : piece) {
      if (columns) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper < 'A' || upper > 'Z') throw Error("a column span such as $A:$A is expected");
        number = number * 26 + (upper - 'A' + 1);
      } else {
        if (c < '0' || c > '9') throw Error("a row span such as $1:$6 is expected");
        number = number * 10 + (c - '0');
      }
    }
    const long long largest = columns ? 16384 : 1048576;
    if (number < 1 || number > largest) throw Error("the span lies outside the worksheet");
    return static_cast<int>(number);
  };
  const std::size_t colon = text.find(':');
  const int first = part(text.substr(0, colon));
  const int last = colon == std::string::npos ? first : part(text.substr(colon + 1));
  return {std::min(first, last), std::max(first, last)};
}

}  // namespace

void SheetModel::Apply(const Call& call) {
  switch (call.member) {
    case Member::kFontBold:
    case Member::kFontSize:
    case Member::kFontColor:
    case Member::kValue:
      if (call.target.kind != Target::Kind::kCell && call.target.kind != Target::Kind::kRange) {
        throw Error("not a cell or range");
      }
      ApplyToCells(call.target, call.member, call.value);
      return;
    case Member::kAutofit:
      if (call.target.kind != Target::Kind::kColumn) throw Error("not a column");
      Autofit(call.target.column);
      return;
    case Member::kHorizontalAlignment:
      if (call.target.kind == Target::Kind::kCell) {
        const HorizontalAlignment alignment = AlignmentFromNumber(IntValue(call.value));
        const StoredCell* existing = Find(call.target.first.row, call.target.first.column);
        CellStyle style = existing ? m_styles[existing->styleAndKind & (kMaxStyles - 1)] : CellStyle();
        style.alignment = alignment;
        SetStyle(Reach(call.target.first.row, call.target.first.column), style);
        return;
      }
      if (call.target.kind != Target::Kind::kColumn) throw Error("not a column or cell");
      m_columns[call.target.column].alignment = AlignmentFromNumber(IntValue(call.value));
      return;
    case Member::kNumberFormat: {
      if (call.target.kind != Target::Kind::kColumn) throw Error("not a column");
      const std::string& format = TextValue(call.value);
      if (format.empty() || format.size() > 255) throw Error("a number format of 1 to 255 characters is expected");
      m_columns[call.target.column].numberFormat = format;
      return;
    }
    case Member::kFreezePanes:
      if (call.target.kind != Target::Kind::kCell) throw Error("not a cell");
      m_settings.freezeAt = call.target.first;
      return;
    case Member::kSheetName: {
      const std::string& name = TextValue(call.value);
      // The file format's own limits on a sheet's tab.
      if (name.empty() || CharacterCount(platform::ToUtf8(name, textEncoding)) > 31 ||
          name.find_first_of("[]:*?/\\") != std::string::npos) {
        throw Error("a sheet name of 1 to 31 characters without []:*?/\\ is expected");
      }
      m_settings.name = name;
      return;
    }
    case Member::kPageOrientation: {
      const int orientation = IntValue(call.value);
      if (orientation != 1 && orientation != 2) throw Error("1 (portrait) or 2 (landscape) is expected");
      m_settings.landscape = orientation == 2;
      return;
    }
    case Member::kFitToPagesWide: {
      const int pages = IntValue(call.value);
      if (pages < 1 || pages > 32767) throw Error("a number of pages of 1 to 32767 is expected");
      m_settings.fitToPagesWide = pages;
      return;
    }
    case Member::kPrintTitleRows: m_settings.titleRows = ReadReferenceSpan(TextValue(call.value), false); return;
    case Member::kPrintTitleColumns: m_settings.titleColumns = ReadReferenceSpan(TextValue(call.value), true); return;
    case Member::kWorksheetsAdd:
    case Member::kVisible:
    case Member::kWorkbooksAdd:
    case Member::kDisplayAlerts:
    case Member::kQuit: break;
  }
  throw Error("not a worksheet member");
}

void SheetModel::ApplyToCells(const Target& target, Member member, const CallValue& value) {
  const long long rows = static_cast<long long>(target.last.row) - target.first.row + 1;
  const long long columns = static_cast<long long>(target.last.column) - target.first.column + 1;
  if (rows < 1 || columns < 1 || rows * columns > kMaxRangeCells) throw Error("the range is too large");

  // Check the value once, before any cell changes, so a refused statement changes nothing.
  CellFont font;
  std::string text;
  std::optional<double> number;
  bool cut = false;
  switch (member) {
    case Member::kFontBold: font.bold = IntValue(value) != 0; break;
    case Member::kFontSize: font.points = PointsFromText(TextValue(value)); break;
    case Member::kFontColor: font.rgb = RgbFromBgr(IntValue(value)); break;
    case Member::kValue:
      if (const double* given = std::get_if<double>(&value)) {
        if (!std::isfinite(*given)) throw Error("a finite number is expected");
        number = *given;
        break;
      }
      // A longer text than a cell holds is cut (with an ellipsis); the writer notes it.
      text = TextValue(value);
      if (text.size() > kMaxTextLength) {
        const std::size_t given = text.size();
        text = CutText(text, textEncoding, kMaxTextLength);
        cut = text.size() < given;
      }
      break;
    default: break;
  }
  // A range's cells share the one text of the pool.
  std::uint64_t textAt = 0;
  if (member == Member::kValue && !number && !text.empty()) textAt = m_texts.Add(text);
  for (int row = target.first.row; row <= target.last.row; ++row) {
    for (int column = target.first.column; column <= target.last.column; ++column) {
      if (member == Member::kValue) {
        StoredCell& cell = Reach(row, column);
        std::uint64_t bits = 0;
        Kind kind = Kind::kNone;
        if (number) {
          std::memcpy(&bits, &*number, sizeof bits);
          kind = Kind::kNumber;
        } else if (!text.empty()) {
          bits = textAt;
          kind = cut ? Kind::kCutText : Kind::kText;
        }
        cell.value = bits;
        cell.styleAndKind =
            static_cast<std::uint16_t>((cell.styleAndKind & (kMaxStyles - 1)) | static_cast<unsigned>(kind) << 14);
        continue;
      }
      const StoredCell* existing = Find(row, column);
      CellStyle style = existing ? m_styles[existing->styleAndKind & (kMaxStyles - 1)] : CellStyle();
      if (member == Member::kFontBold) style.font.bold = font.bold;
      if (member == Member::kFontSize) style.font.points = font.points;
      if (member == Member::kFontColor) style.font.rgb = font.rgb;
      SetStyle(Reach(row, column), style);
    }
  }
}

void SheetModel::SetStyle(StoredCell& cell, const CellStyle& style) {
  const std::uint16_t index = StyleIndex(style);
  cell.styleAndKind = static_cast<std::uint16_t>((cell.styleAndKind & ~(kMaxStyles - 1)) | index);
}

std::uint16_t SheetModel::StyleIndex(const CellStyle& style) {
  if (style == CellStyle()) return 0;
  const auto key = std::make_tuple(style.font.bold, style.font.points, style.font.rgb, style.alignment);
  const auto found = m_styleIndex.find(key);
  if (found != m_styleIndex.end()) return found->second;
  if (m_styles.size() >= kMaxStyles) throw Error("the sheet has too many different cell formats");
  const auto index = static_cast<std::uint16_t>(m_styles.size());
  m_styles.push_back(style);
  m_styleIndex.emplace(key, index);
  return index;
}

SheetModel::StoredCell& SheetModel::Reach(int row, int column) {
  StoredCell wanted;
  wanted.row = static_cast<std::uint32_t>(row);
  wanted.column = static_cast<std::uint16_t>(column);
  const std::uint64_t key = Key(wanted);
  if (m_cells.empty() || Key(m_cells.back()) < key) return m_cells.emplace_back(wanted);
  if (Key(m_cells.back()) == key) return m_cells.back();
  const auto at = std::lower_bound(m_cells.begin(), m_cells.end(), key,
                                   [](const StoredCell& cell, std::uint64_t k) { return Key(cell) < k; });
  if (at != m_cells.end() && Key(*at) == key) return *at;
  // The export fills a pair of rows column by column: a cell shortly before the last ones
  // goes in its place, which moves only the few after it.
  if (m_cells.end() - at <= kNearEnd) return *m_cells.insert(at, wanted);
  return m_late.try_emplace(key, wanted).first->second;
}

const SheetModel::StoredCell* SheetModel::Find(int row, int column) const {
  StoredCell wanted;
  wanted.row = static_cast<std::uint32_t>(row);
  wanted.column = static_cast<std::uint16_t>(column);
  const std::uint64_t key = Key(wanted);
  if (!m_cells.empty() && Key(m_cells.back()) == key) return &m_cells.back();
  const auto at = std::lower_bound(m_cells.begin(), m_cells.end(), key,
                                   [](const StoredCell& cell, std::uint64_t k) { return Key(cell) < k; });
  if (at != m_cells.end() && Key(*at) == key) return &*at;
  const auto late = m_late.find(key);
  return late == m_late.end() ? nullptr : &late->second;
}

SheetCell SheetModel::View(const StoredCell& stored) const {
  SheetCell cell;
  const CellStyle& style = m_styles[stored.styleAndKind & (kMaxStyles - 1)];
  cell.font = style.font;
  cell.alignment = style.alignment;
  switch (static_cast<Kind>(stored.styleAndKind >> 14)) {
    case Kind::kNone: break;
    case Kind::kNumber: {
      double number = 0;
      std::memcpy(&number, &stored.value, sizeof number);
      cell.number = number;
      break;
    }
    case Kind::kText:
    case Kind::kCutText:
      cell.text = m_texts.Get(stored.value);
      cell.cut = static_cast<Kind>(stored.styleAndKind >> 14) == Kind::kCutText;
      break;
  }
  return cell;
}

double SheetModel::FittedWidth(const std::string& text, const CellFont& font, platform::TextEncoding encoding) {
  // Character units are the width of a digit in the default font; a text is about as wide
  // as its number of characters, scaled by its size and by about a tenth when bold, plus
  // the cell's margins.
  const double characters = static_cast<double>(CharacterCount(platform::ToUtf8(text, encoding)));
  const double scale = font.points.value_or(kDefaultPoints) / kDefaultPoints * (font.bold ? 1.1 : 1.0);
  const double width = std::ceil((characters * scale + 1.0) * 100.0) / 100.0;
  return std::min(width, kMaxColumnWidth);
}

void SheetModel::Autofit(int column) {
  // Like the spreadsheet, fit to the texts the column holds now; texts written later may
  // run over into the empty cells beside them.
  std::optional<double> widest;
  std::string text;
  ForEachCell([&](int, int at, const SheetCell& cell) {
    if (at != column || cell.text.empty()) return;
    text.assign(cell.text);
    widest = std::max(widest.value_or(0.0), FittedWidth(text, cell.font, textEncoding));
  });
  if (widest) m_columns[column].width = widest;
}

std::optional<SheetCell> SheetModel::Cell(int row, int column) const {
  const StoredCell* stored = Find(row, column);
  if (!stored) return std::nullopt;
  return View(*stored);
}

std::vector<std::string> SheetModel::LeadingTexts(std::size_t count) const {
  std::vector<std::string> leading;
  ForEachCell([&](int, int, const SheetCell& cell) {
    if (leading.size() < count && !IsBlank(cell.text)) leading.emplace_back(cell.text);
  });
  return leading;
}

}  // namespace platform::automation
