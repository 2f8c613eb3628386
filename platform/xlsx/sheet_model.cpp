/*
 * Takes spreadsheet calls one at a time, checks them and keeps the worksheet they describe: cells,
 * column formats and page settings. Apply routes each call to a setting or to cells, and Recent
 * decides where a cell lives: in the sorted queue m_recent or, once m_lastWritten has reached its
 * key, as a change in m_late laid over the records already in m_written. ForEachCell merges the
 * three into one pass in key order, row by row, and Autofit and LeadingTexts read cells through
 * it. Code that changes a cell must keep m_recent sorted and clear m_fittedValid, or the merge and
 * the fitted widths go wrong.
 */
#include "platform/xlsx/sheet_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/automation/error.h"
#include "platform/core/text_cut.h"
#include "platform/core/text_encoding.h"
#include "platform/xlsx/open_file_room.h"

namespace platform::automation {
namespace {

// The size FittedWidth assumes for a cell without a size of its own, and the size at which its
// scale is 1.
constexpr double kDefaultPoints = 11.0;
constexpr double kMaxColumnWidth = 255.0;
// The bytes in front of each cell written out: its key and its styleAndKind.
constexpr std::size_t kHeadBytes = 10;
// What a late change sets of a cell.
constexpr std::uint8_t kBoldField = 1;
constexpr std::uint8_t kPointsField = 2;
constexpr std::uint8_t kColorField = 4;
constexpr std::uint8_t kAlignmentField = 8;
// Marks a change of the value rather than of the style, so CopyStyleFields ignores it. The flags
// are separate bits because one LateChange gathers several changes: bold and colour together are 1
// | 4 = 5.
constexpr std::uint8_t kValueField = 16;
// The style index shares 16 bits with the cell's kind, which sits in bits 14 and 15. The mask
// works only while kMaxStyles is a power of two no larger than 16384.
constexpr unsigned kStyleMask = SheetModel::kMaxStyles - 1;

// Copies just the flagged fields, so a change of one property leaves the others as they were. A
// new field in CellStyle needs a flag here and a place in StyleIndex's lookup key, or styles that
// differ in it would be taken as one.
void CopyStyleFields(std::uint8_t fields, const CellStyle& from, CellStyle& to) {
  if (fields & kBoldField) to.font.bold = from.font.bold;
  if (fields & kPointsField) to.font.points = from.font.points;
  if (fields & kColorField) to.font.rgb = from.font.rgb;
  if (fields & kAlignmentField) to.alignment = from.alignment;
}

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
  // A decimal comma is accepted as well as a point: "10,5" becomes 10.5.
  std::replace(number.begin(), number.end(), ',', '.');
  std::size_t used = 0;
  double points = 0;
  try {
    points = std::stod(number, &used);
  } catch (const std::exception&) {
    // After a failed conversion points is still 0, so even a text of nothing but spaces, which the
    // loop below skips to its end, is refused by the range test.
    used = 0;
  }
  while (used < number.size() && number[used] == ' ') ++used;
  // The whole text must be used up, so "10pt" is refused while trailing spaces pass. The range is
  // written as a negated condition so that NaN, which fails every comparison, is refused too.
  if (used == 0 || used != number.size() || !(points >= 1.0 && points <= 409.0)) {
    throw Error("a font size of 1 to 409 points is expected");
  }
  return points;
}

std::uint32_t RgbFromBgr(int bgr) {
  if (bgr < 0 || bgr > 0xFFFFFF) throw Error("a colour of 0 to 16777215 is expected");
  const auto value = static_cast<std::uint32_t>(bgr);
  // Swaps the lowest and highest bytes and keeps the middle one: 0x0000FF, red in the incoming
  // order, becomes 0xFF0000.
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
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
  // once.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsBlank(std::string_view text) {
  // Control characters count as blank along with the space, and an empty text is blank as well.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// "$1:$6" (rows) or "$A:$B" (columns), the dollar signs optional, one part for a single row
// or column.
std::pair<int, int> ReadReferenceSpan(const std::string& text, bool columns) {
  const auto part = [&](std::string piece) {
    piece.erase(std::remove(piece.begin(), piece.end(), '$'), piece.end());
    long long number = 0;
    // Seven characters are enough for the largest row, 1048576, and keep the running number far
    // from overflowing before the limits are checked.
    if (piece.empty() || piece.size() > 7)
      throw Error("a span such as " + std::string(columns ? "$A:$A" : "$1:$6") + " is expected");
    for (char c : piece) {
      if (columns) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper < 'A' || upper > 'Z') throw Error("a column span such as $A:$A is expected");
        // Column letters are digits 1 to 26 in base 26, with no zero: "AA" is 1 * 26 + 1 = 27.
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
  // The ends may come in either order: "$6:$1" gives {1, 6}, and a lone "5" gives {5, 5}.
  return {std::min(first, last), std::max(first, last)};
}

}  // namespace

// Each setting is assigned only after its value has passed the checks, so a refused value leaves
// the previous setting in place. Members that do not belong to a worksheet break out of the switch
// and reach the throw at the end.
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
        // Only the field named by the flag is read from change; its other members stay at their
        // defaults and are not copied to the cell.
        CellStyle change;
        change.alignment = AlignmentFromNumber(IntValue(call.value));
        SetCellStyle(call.target.first.row, call.target.first.column, kAlignmentField, change);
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
      // The length is counted in characters after conversion to UTF-8, so 31 Cyrillic letters pass
      // although they take 62 bytes there. The name itself is stored in the sheet's own encoding.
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
  // Both ends of a range are included: rows 2 to 4 and columns 3 to 5 make 3 * 3 = 9 cells.
  // Widening before the subtraction keeps it from overflowing an int.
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
        // Depends on the text having really become shorter, not on the length test alone, since
        // this mark is what later reports a cut.
        cut = text.size() < given;
      }
      break;
    default: break;
  }
  m_fittedValid = false;
  // The number is carried as its raw bits, because a late change keeps either a number or a text's
  // index in the same 64-bit field.
  std::uint64_t numberBits = 0;
  if (number) std::memcpy(&numberBits, &*number, sizeof numberBits);
  // An empty text gives kNone: it clears the cell's value while the cell and its style remain.
  const Kind kind = number ? Kind::kNumber : text.empty() ? Kind::kNone : cut ? Kind::kCutText : Kind::kText;
  // The cells of a range reached before those in memory share one text of the pool.
  std::optional<std::uint32_t> lateText;
  CellStyle change;
  change.font = font;
  const std::uint8_t field = member == Member::kFontBold   ? kBoldField
                             : member == Member::kFontSize ? kPointsField
                                                           : kColorField;
  for (int row = target.first.row; row <= target.last.row; ++row) {
    for (int column = target.first.column; column <= target.last.column; ++column) {
      if (member != Member::kValue) {
        SetCellStyle(row, column, field, change);
        continue;
      }
      const std::uint64_t key = Key(row, column);
      if (RecentCell* cell = Recent(key)) {
        // The old length is taken off before the text is replaced and the new one added after, so
        // m_recentTextBytes stays the sum of the texts in memory. Numbers come with an empty text
        // and add nothing.
        m_recentTextBytes -= cell->text.size();
        cell->text = text;
        m_recentTextBytes += cell->text.size();
        cell->number = numberBits;
        // Replaces the two kind bits and keeps the style index. Style 5 with a kind numbered 2 is
        // stored as (2 << 14) | 5 = 32773.
        cell->styleAndKind =
            static_cast<std::uint16_t>((cell->styleAndKind & kStyleMask) | static_cast<unsigned>(kind) << 14);
        continue;
      }
      LateChange& late = m_late[key];
      // Flags accumulate, so a cell made bold earlier keeps that when its value arrives; a second
      // value simply replaces the first.
      late.fields |= kValueField;
      late.kind = kind;
      late.value = numberBits;
      if (kind == Kind::kText || kind == Kind::kCutText) {
        // The text enters the pool when the first late cell needs it, and the other late cells of
        // the range reuse its index.
        if (!lateText) lateText = m_lateTexts.Add(text);
        late.value = *lateText;
      }
    }
  }
}

// Changes one cell's style wherever the cell now lives. The fitted widths are dropped first,
// because size and bold both enter FittedWidth.
void SheetModel::SetCellStyle(int row, int column, std::uint8_t field, const CellStyle& change) {
  m_fittedValid = false;
  const std::uint64_t key = Key(row, column);
  if (RecentCell* cell = Recent(key)) {
    // A copy, because entries of m_styles are shared by all cells of the same look; changing one
    // in place would restyle them all. StyleIndex then finds or adds the entry for the changed
    // copy.
    CellStyle style = m_styles[cell->styleAndKind & kStyleMask];
    CopyStyleFields(field, change, style);
    cell->styleAndKind = static_cast<std::uint16_t>((cell->styleAndKind & ~kStyleMask) | StyleIndex(style));
    return;
  }
  LateChange& late = m_late[key];
  late.fields |= field;
  CopyStyleFields(field, change, late.style);
}

// Gives equal styles one index, with 0 standing for the default style that new cells start from.
// Entries are appended and never moved, since records already written out refer to them by index.
std::uint16_t SheetModel::StyleIndex(const CellStyle& style) {
  if (style == CellStyle()) return 0;
  const auto key = std::make_tuple(style.font.bold, style.font.points, style.font.rgb, style.alignment);
  const auto found = m_styleIndex.find(key);
  if (found != m_styleIndex.end()) return found->second;
  // Checked only when a new entry is needed, so known styles still work at the limit, and an index
  // never spills into the kind bits.
  if (m_styles.size() >= kMaxStyles) throw Error("the sheet has too many different cell formats");
  const auto index = static_cast<std::uint16_t>(m_styles.size());
  m_styles.push_back(style);
  m_styleIndex.emplace(key, index);
  return index;
}

// Finds or creates the cell in memory, or returns null when its place in the order has already
// been written out; the caller then records a LateChange. The pointer holds only until the next
// call, which may insert or remove cells.
SheetModel::RecentCell* SheetModel::Recent(std::uint64_t key) {
  // Written out before anything is added, so that the cell handed back stays in memory.
  if (m_recent.size() >= 2 * kKeptInMemory) WriteOutOldest();
  // This test has to follow the writing out above, which can move m_lastWritten past the very key
  // asked for. Adding such a cell to m_recent would put its key behind records already written and
  // break the ascending order.
  if (m_lastWritten && key <= *m_lastWritten) return nullptr;
  // Cells that arrive in ascending order are appended here without a search.
  if (m_recent.empty() || m_recent.back().key < key) {
    m_recent.emplace_back().key = key;
    return &m_recent.back();
  }
  if (m_recent.back().key == key) return &m_recent.back();
  // The export fills a pair of rows column by column: such a cell goes in its place.
  const auto at = std::lower_bound(m_recent.begin(), m_recent.end(), key,
                                   [](const RecentCell& cell, std::uint64_t k) { return cell.key < k; });
  if (at != m_recent.end() && at->key == key) return &*at;
  RecentCell added;
  added.key = key;
  return &*m_recent.insert(at, std::move(added));
}

// A written cell: its key and styleAndKind, then its number's eight bytes or its text's
// length (four bytes) and bytes.
void SheetModel::WriteOutOldest(std::size_t count) {
  // Takes cells from the front, the lowest keys, so m_written grows in ascending key order. A
  // number takes 10 + 8 = 18 bytes, the text "abc" 10 + 4 + 3 = 17, and a cell with only a style
  // 10. ForEachCell must read exactly this layout.
  for (std::size_t i = 0; i < count && !m_recent.empty(); ++i) {
    const RecentCell& cell = m_recent.front();
    char head[kHeadBytes];
    std::memcpy(head, &cell.key, 8);
    std::memcpy(head + 8, &cell.styleAndKind, 2);
    m_written.Append(head, sizeof head);
    const auto kind = static_cast<Kind>(cell.styleAndKind >> 14);
    if (kind == Kind::kNumber) m_written.Append(reinterpret_cast<const char*>(&cell.number), 8);
    if (kind == Kind::kText || kind == Kind::kCutText) {
      const auto length = static_cast<std::uint32_t>(cell.text.size());
      m_written.Append(reinterpret_cast<const char*>(&length), 4);
      m_written.Append(cell.text.data(), cell.text.size());
      m_writtenTextBytes += cell.text.size();
      m_recentTextBytes -= cell.text.size();
    }
    ++m_writtenCells;
    // The key is taken before pop_front, which destroys the cell that the reference points to.
    m_lastWritten = cell.key;
    m_recent.pop_front();
  }
}

void SheetModel::WriteOutAll() {
  WriteOutOldest(m_recent.size());
  // Swapping with an empty deque gives back its memory, which clearing it need not do. Cells
  // beyond m_lastWritten can still be added afterwards.
  std::deque<RecentCell>().swap(m_recent);
  m_written.Release();
}

// The sheets counted for open files are this one, the later ones and the one about to be added:
// with three later sheets, 2 * (3 + 2) = 10 files.
void SheetModel::AddSheet() {
  ActiveSheet().WriteOutAll();
  // Each sheet keeps its cells' file open, and the library one more per sheet when it writes.
  MakeRoomForOpenFiles(2 * (m_laterSheets.size() + 2));
  m_laterSheets.emplace_back().textEncoding = textEncoding;
}

// Lays a late change over a cell as it was written, or over a fresh one if nothing was written at
// that key. Style fields that were not changed keep what the cell had.
void SheetModel::ApplyLate(const LateChange& change, SheetCell& cell) const {
  CellStyle style{cell.font, cell.alignment};
  CopyStyleFields(change.fields, change.style, style);
  cell.font = style.font;
  cell.alignment = style.alignment;
  if ((change.fields & kValueField) == 0) return;
  // The old value is cleared first, so a number replacing a text, or an empty value replacing
  // either, leaves nothing behind.
  cell.text = std::string_view();
  cell.number.reset();
  cell.cut = false;
  if (change.kind == Kind::kNumber) {
    double number = 0;
    std::memcpy(&number, &change.value, sizeof number);
    cell.number = number;
  } else if (change.kind != Kind::kNone) {
    cell.text = m_lateTexts.Get(static_cast<std::uint32_t>(change.value));
    cell.cut = change.kind == Kind::kCutText;
  }
}

// Visits each cell once, in ascending key order. The text handed to visit is a view into a buffer
// or pool, so a visitor that keeps it must copy it. The merge relies on m_late being iterated in
// key order.
void SheetModel::ForEachCell(const std::function<void(int row, int column, const SheetCell& cell)>& visit) const {
  auto late = m_late.begin();
  const auto emit = [&](std::uint64_t key, SheetCell& cell) {
    // Late changes to keys that were never written become cells of their own here: with (1,1) and
    // (1,3) written and a late change at (1,2), the visits run (1,1), (1,2), (1,3).
    for (; late != m_late.end() && late->first < key; ++late) {
      SheetCell fresh;
      ApplyLate(late->second, fresh);
      // The key holds the row above the low 16 bits and the column in them: row 3, column 2 is 3 *
      // 65536 + 2 = 196610.
      visit(static_cast<int>(late->first >> 16), static_cast<int>(late->first & 0xFFFF), fresh);
    }
    // Steps past the change as it is used, so the same key is not visited a second time.
    if (late != m_late.end() && late->first == key) ApplyLate((late++)->second, cell);
    visit(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF), cell);
  };
  const auto described = [this](std::uint16_t styleAndKind, std::uint64_t number, std::string_view text) {
    SheetCell cell;
    const CellStyle& style = m_styles[styleAndKind & kStyleMask];
    cell.font = style.font;
    cell.alignment = style.alignment;
    const auto kind = static_cast<Kind>(styleAndKind >> 14);
    if (kind == Kind::kNumber) {
      double value = 0;
      std::memcpy(&value, &number, sizeof value);
      cell.number = value;
    }
    if (kind == Kind::kText || kind == Kind::kCutText) cell.text = text;
    cell.cut = kind == Kind::kCutText;
    return cell;
  };

  SpillBuffer::Reader reader(m_written);
  // One buffer serves all records. The cell's view into it lasts only until the next record is
  // read, so emit runs within the same turn of the loop.
  std::string text;
  char head[kHeadBytes];
  while (reader.Read(head, sizeof head)) {
    std::uint64_t key = 0;
    std::uint16_t styleAndKind = 0;
    std::memcpy(&key, head, 8);
    std::memcpy(&styleAndKind, head + 8, 2);
    const auto kind = static_cast<Kind>(styleAndKind >> 14);
    std::uint64_t number = 0;
    text.clear();
    if (kind == Kind::kNumber && !reader.Read(reinterpret_cast<char*>(&number), 8)) break;
    if (kind == Kind::kText || kind == Kind::kCutText) {
      std::uint32_t length = 0;
      if (!reader.Read(reinterpret_cast<char*>(&length), 4)) break;
      text.resize(length);
      if (!reader.Read(text.data(), length)) break;
    }
    SheetCell cell = described(styleAndKind, number, text);
    emit(key, cell);
  }
  // Every key in memory is greater than m_lastWritten, so these cells continue the order of the
  // written ones.
  for (const RecentCell& recent : m_recent) {
    SheetCell cell = described(recent.styleAndKind, recent.number, recent.text);
    emit(recent.key, cell);
  }
  for (; late != m_late.end(); ++late) {
    SheetCell fresh;
    ApplyLate(late->second, fresh);
    visit(static_cast<int>(late->first >> 16), static_cast<int>(late->first & 0xFFFF), fresh);
  }
}

double SheetModel::FittedWidth(const std::string& text, const CellFont& font, platform::TextEncoding encoding) {
  // Character units are the width of a digit in the default font; a text is about as wide
  // as its number of characters, scaled by its size and by about a tenth when bold, plus
  // the cell's margins.
  const double characters = static_cast<double>(CharacterCount(platform::ToUtf8(text, encoding)));
  const double scale = font.points.value_or(kDefaultPoints) / kDefaultPoints * (font.bold ? 1.1 : 1.0);
  // Rounds up to hundredths: 7 characters at 10 points give 7 * 10 / 11 + 1 = 7.3636..., hence
  // 7.37. Ten characters at 11 points give 11.
  const double width = std::ceil((characters * scale + 1.0) * 100.0) / 100.0;
  return std::min(width, kMaxColumnWidth);
}

void SheetModel::Autofit(int column) {
  // Like the spreadsheet, fit to the texts the column holds now; texts written later may
  // run over into the empty cells beside them. One reading of the cells gives every
  // column's width, kept until a cell changes.
  if (!m_fittedValid) {
    m_fitted.clear();
    std::string text;
    ForEachCell([&](int, int at, const SheetCell& cell) {
      // Numbers have no text here and so do not widen a column.
      if (cell.text.empty()) return;
      text.assign(cell.text);
      double& widest = m_fitted[at];
      widest = std::max(widest, FittedWidth(text, cell.font, textEncoding));
    });
    // Set only after the pass is complete, so an exception on the way leaves the widths marked as
    // out of date.
    m_fittedValid = true;
  }
  // A column without any text is not in m_fitted and keeps the width it had.
  if (const auto found = m_fitted.find(column); found != m_fitted.end()) m_columns[column].width = found->second;
}

std::vector<std::string> SheetModel::LeadingTexts(std::size_t count) const {
  std::vector<std::string> leading;
  ForEachCell([&](int, int, const SheetCell& cell) {
    // Takes the first count texts that are not blank, row by row, copying each view. ForEachCell
    // cannot be stopped early, so the remaining cells are still visited but ignored.
    if (leading.size() < count && !IsBlank(cell.text)) leading.emplace_back(cell.text);
  });
  return leading;
}

}  // namespace platform::automation
