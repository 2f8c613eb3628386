// OE/OS CSV exports. The columns are found by their header names (English or German
// exports); the control pairs follow the finish punch.

#include "data/formats/oe_csv_reader.h"

#include <sched.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/formats/clock_text.h"
#include "data/formats/csv_fields.h"
#include "data/formats/text_decoding.h"

namespace formats {
namespace {

constexpr int kNone = -1;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The first line of text, without its line end: LF, CR LF or a lone CR ends it.
std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

// The separator of an export, told from its header line: the most frequent of ';', tab and
// ',' outside quotes, a semicolon on a tie (the programs' default).
char HeaderSeparator(std::string_view header) {
  std::size_t semicolons = 0, tabs = 0, commas = 0;
  bool quoted = false;
  for (const char c : header) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    semicolons += c == ';';
    tabs += c == '\t';
    commas += c == ',';
  }
  if (semicolons >= tabs && semicolons >= commas) return ';';
  return tabs >= commas ? '\t' : ',';
}

// The columns the reader uses, found by name in the header or by the fixed order of the
// export's layout.
struct Columns {
  int surname = kNone;
  int firstName = kNone;
  int name = kNone;
  int className = kNone;
  int time = kNone;
  int classifier = kNone;
  int place = kNone;
  int courseControls = kNone;
  int courseLength = kNone;
  int finishPunch = kNone;
  int leg = kNone;
  int club = kNone;
  int clubCity = kNone;
  int team = kNone;
  int notCompeting = kNone;
  int start = kNone;
  int finish = kNone;
  int course = kNone;
  /// The first column of the splits: Control1 of the (control, punch) pairs, or No1 of the
  /// (position, control, punch, place) quadruples; kNone when the export has none.
  int firstSplit = kNone;
  bool quadruples = false;
  /// The export's layout code ("OE0014") when its first header cell names one.
  const char* layout = nullptr;
};

int Find(const CsvFields& header, std::initializer_list<const char*> names) {
  for (const char* wanted : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (Lower(header[i]) == wanted) return static_cast<int>(i);
    }
  }
  return kNone;
}

// The layouts of the exports whose first header cell is a layout code: the programs write
// the header in the user's language, but the columns always in this order. Columns from 0,
// kNone where the layout has none.
struct Layout {
  const char* code;
  int surname, firstName, notCompeting, start, time, classifier, club, clubCity, className, course, courseLength,
      courseControls, place, leg, team, firstSplit;
  bool quadruples;
};

// The version 12 layouts carry a few more columns before the same ones; they come first so
// that their longer codes are tried before the codes they begin with.
constexpr Layout kLayouts[] = {
    {"OE0012_V12", 7, 8, 13, 14, 16, 17, 22, 23, 28, 58, 59, 61, 62, kNone, kNone, kNone, false},
    {"OE0014_V12", 7, 8, 13, 14, 16, 17, 22, 23, 28, 58, 59, 61, 62, kNone, kNone, 65, false},
    {"OE0016_V12", 7, 8, 13, 14, 16, 17, 22, 23, 28, 58, 59, 61, 62, kNone, kNone, 64, true},
    {"OE0012", 5, 6, 10, 11, 13, 14, 19, 20, 25, 53, 54, 56, 57, kNone, kNone, kNone, false},
    {"OE0014", 5, 6, 10, 11, 13, 14, 19, 20, 25, 53, 54, 56, 57, kNone, kNone, 60, false},
    {"OE0016", 5, 6, 10, 11, 13, 14, 19, 20, 25, 53, 54, 56, 57, kNone, kNone, 59, true},
    // The relay exports: one row for each runner of a team, the leg in column 4.
    {"OS0014", 6, 7, kNone, 10, 12, 13, kNone, kNone, 20, 22, 23, 25, 27, 4, 18, 30, false},
    {"OS0016", 6, 7, kNone, 10, 12, 13, kNone, kNone, 20, 25, 26, 28, kNone, 4, 18, 33, true},
};

// The older export without a code: 46 columns before the pairs, the first pair's cells
// numbered 1 in any language ("Control1;Punch1", "Kontroll1;Stämplar1").
constexpr Layout kOe2003Layout = {"OE2003", 3, 4, 8, 9, 11, 12, 14, 15, 18, 39, 40, 42, 43, kNone, kNone, 46, false};

const Layout* FindLayout(std::string_view firstCell) {
  for (const Layout& layout : kLayouts) {
    if (firstCell.starts_with(layout.code)) return &layout;
  }
  return nullptr;
}

// The number a split column's header ends with ("Punch12", "Stempel12": 12); -1 when none.
int TrailingNumber(std::string_view cell) {
  std::size_t digits = 0;
  while (digits < cell.size() && digits < 4 && cell[cell.size() - 1 - digits] >= '0' &&
         cell[cell.size() - 1 - digits] <= '9') {
    ++digits;
  }
  if (digits == 0) return -1;
  int number = 0;
  for (const char c : cell.substr(cell.size() - digits)) number = number * 10 + (c - '0');
  return number;
}

// Finds the splits among the header cells from column from on, in any language: the first
// four cells numbered 1 followed by cells numbered 2 are quadruples, the first two so
// numbered pairs. False when the header numbers no such cells.
bool FindSplitColumns(const CsvFields& header, int from, Columns& c) {
  const int size = static_cast<int>(header.size());
  const auto numbered = [&header, size](int column, int number) {
    return column < size && TrailingNumber(header[static_cast<std::size_t>(column)]) == number;
  };
  for (int i = std::max(from, 0); i + 1 < size; ++i) {
    if (!numbered(i, 1) || !numbered(i + 1, 1)) continue;
    const bool four = numbered(i + 2, 1) && numbered(i + 3, 1);
    c.quadruples = four && (i + 4 >= size || numbered(i + 4, 2));
    c.firstSplit = i;
    return true;
  }
  return false;
}

// Whether a header that names none of the needed columns has the older export's shape.
bool HasOe2003Shape(const CsvFields& header) {
  return header.size() >= 48 && TrailingNumber(header[46]) == 1 && TrailingNumber(header[47]) == 1 &&
         TrailingNumber(header[45]) < 0 && TrailingNumber(header[44]) < 0;
}

Columns FindColumns(const CsvFields& header) {
  Columns c;
  c.surname = Find(header, {"surname", "nachname", "last name"});
  c.firstName = Find(header, {"first name", "vorname", "firstname"});
  c.name = Find(header, {"name"});
  c.className = Find(header, {"short", "kurz", "class"});
  c.time = Find(header, {"time", "zeit"});
  c.classifier = Find(header, {"classifier", "wertung"});
  c.place = Find(header, {"pl", "platz", "place"});
  c.courseControls = Find(header, {"course controls", "bahn posten", "posten"});
  c.courseLength = Find(header, {"km"});
  c.finishPunch = Find(header, {"finish punch", "zielstempel"});
  c.leg = Find(header, {"leg", "strecke"});
  c.club = Find(header, {"cl.name", "abk"});
  c.clubCity = Find(header, {"city", "ort"});
  c.team = Find(header, {"team", "mannschaft"});
  c.notCompeting = Find(header, {"nc", "ak"});
  c.start = Find(header, {"start"});
  c.finish = Find(header, {"finish", "ziel"});
  c.course = Find(header, {"course", "bahn"});
  const Layout* layout = header.size() > 0 ? FindLayout(header[0]) : nullptr;
  if (layout == nullptr && c.className == kNone && c.time == kNone && HasOe2003Shape(header)) layout = &kOe2003Layout;
  if (layout != nullptr) {
    // A column the header names in English or German is taken where it stands; every other
    // one where the layout puts it.
    c.layout = layout->code;
    const auto fill = [](int& column, int position) {
      if (column == kNone) column = position;
    };
    if (c.name == kNone) {
      fill(c.surname, layout->surname);
      fill(c.firstName, layout->firstName);
    }
    fill(c.notCompeting, layout->notCompeting);
    fill(c.start, layout->start);
    fill(c.finish, layout->start + 1);  // every layout has the finish between the start and the time
    fill(c.time, layout->time);
    fill(c.classifier, layout->classifier);
    fill(c.club, layout->club);
    fill(c.clubCity, layout->clubCity);
    fill(c.className, layout->className);
    fill(c.course, layout->course);
    fill(c.courseLength, layout->courseLength);
    fill(c.courseControls, layout->courseControls);
    fill(c.place, layout->place);
    fill(c.leg, layout->leg);
    fill(c.team, layout->team);
    if (layout->firstSplit != kNone) {
      const int from = std::max({c.place, c.courseControls, c.finishPunch}) + 1;
      if (!FindSplitColumns(header, from, c)) {
        c.firstSplit = layout->firstSplit;
        c.quadruples = layout->quadruples;
      }
    }
    return c;
  }
  if (c.finishPunch != kNone) {
    c.firstSplit = c.finishPunch + 1;
    // The split export names its quadruples after the finish punch's place too.
    Columns numbered;
    if (FindSplitColumns(header, c.firstSplit, numbered) && numbered.quadruples) {
      c.firstSplit = numbered.firstSplit;
      c.quadruples = true;
    }
  } else {
    const int from = std::max({c.place, c.courseControls, c.time, c.classifier, c.className}) + 1;
    FindSplitColumns(header, from, c);
    if (!c.quadruples) c.firstSplit = kNone;
  }
  return c;
}

std::string MissingColumns(const Columns& c) {
  std::vector<std::string> missing;
  if (c.className == kNone) missing.emplace_back("Short");
  if (c.time == kNone) missing.emplace_back("Time");
  if (c.name == kNone && c.surname == kNone) missing.emplace_back("Surname");
  if (c.name == kNone && c.firstName == kNone) missing.emplace_back("First name");
  if (c.finishPunch == kNone && c.layout == nullptr && !c.quadruples) missing.emplace_back("Finish punch");
  std::string text;
  for (const std::string& name : missing) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// An absent column (kNone) is past the last field of every row: it reads empty, with no
// test of its own.
inline std::string_view Field(const CsvFields& fields, int column) { return fields[static_cast<std::size_t>(column)]; }

bool IsNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "4.5", "4,500" or "4500" as metres: a length without a decimal point above 100 is metres.
std::int32_t ReadKilometres(std::string_view text) {
  text = TrimBlanks(text);
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  std::int64_t scale = 1000;
  bool point = false;
  int digits = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 9) return 0;
      if (!point) {
        whole = whole * 10 + (c - '0');
      } else if (scale > 1) {
        scale /= 10;
        fraction += (c - '0') * scale;
      }
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return 0;
    }
  }
  if (digits == 0) return 0;
  if (!point && whole > 100) return static_cast<std::int32_t>(whole);
  const std::int64_t metres = whole * 1000 + fraction;
  return metres > 0 && metres < 1000000000 ? static_cast<std::int32_t>(metres) : 0;
}

// What ReadTime found beside the seconds.
enum TimeFlags : unsigned {
  kTenths = 1,      // a fraction of a second
  kUnreadable = 2,  // a text that is no time, nor empty, nor dashes (a missing punch)
};

// True when text marks a missing time: empty, or dashes ("-----", "--:--").
bool IsMissingMark(std::string_view text) {
  text = TrimBlanks(text);
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || c == ':' || c == '.'; });
}

// ReadTime of a text that is not "M:SS" to "MMM:SS": kept out of the loops over the punches,
// which then hold only the short form's few instructions.
[[gnu::noinline]] std::int32_t ReadOtherTime(std::string_view text, std::int32_t fallback, unsigned& flags) {
  std::int8_t tenths = -1;
  const auto time = ReadClockText(text, tenths);
  if (time && tenths >= 0) flags |= kTenths;
  if (!time && !IsMissingMark(text)) flags |= kUnreadable;
  return time ? *time : fallback;
}

// A clock text as seconds, or fallback when it does not read as one. The "M:SS" to
// "MMM:SS" of nearly every punch are read here; any other form goes to ReadClockText, and
// flags gets kTenths when the text gives tenths of a second, kUnreadable when it is no time.
[[gnu::always_inline]] inline std::int32_t ReadTime(std::string_view text, std::int32_t fallback, unsigned& flags) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto digit = [p](std::size_t i) { return static_cast<unsigned>(p[i]) - '0'; };
  const std::size_t n = text.size();
  if (n >= 4 && n <= 6 && p[n - 3] == ':') {
    const unsigned tens = digit(n - 2);
    const unsigned ones = digit(n - 1);
    unsigned minutes = digit(0);
    bool digits = (minutes <= 9) & (tens <= 5) & (ones <= 9);
    if (n >= 5) {
      digits &= digit(1) <= 9;
      minutes = minutes * 10 + digit(1);
    }
    if (n == 6) {
      digits &= digit(2) <= 9;
      minutes = minutes * 10 + digit(2);
    }
    if (digits) return static_cast<std::int32_t>(minutes * 60 + tens * 10 + ones);
  }
  return ReadOtherTime(text, fallback, flags);
}

// Whether any of the n bytes at text is 0x00 to 0x20, sixteen at a time.
inline bool HasBlank(const char* text, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(0x20);
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, blank), chunk)) != 0) return true;
  }
#endif
  for (; i < n; ++i) {
    if (static_cast<unsigned char>(text[i]) <= 0x20) return true;
  }
  return false;
}

// Copies the n bytes at in (one to two words of them) with a word from each end, the two
// overlapping where n is not two words.
template <typename Word>
inline void CopyByEnds(char* out, const char* in, std::size_t n) {
  Word head;
  Word tail;
  std::memcpy(&head, in, sizeof head);
  std::memcpy(&tail, in + n - sizeof tail, sizeof tail);
  std::memcpy(out, &head, sizeof head);
  std::memcpy(out + n - sizeof tail, &tail, sizeof tail);
}

// Copies text to out and returns the end: control codes are a few bytes, copied without a
// call.
inline char* CopyShort(char* out, std::string_view text) {
  const std::size_t n = text.size();
  if (n >= 4 && n <= 8) {
    CopyByEnds<std::uint32_t>(out, text.data(), n);
  } else if (n >= 2 && n < 4) {
    CopyByEnds<std::uint16_t>(out, text.data(), n);
  } else if (n == 1) {
    *out = text.front();
  } else if (n > 8) {
    std::memcpy(out, text.data(), n);
  }
  return out + n;
}

// What the notes of a read count.
struct ReadCounts {
  std::size_t replacedBytes = 0;    // bytes that were not UTF-8, replaced by U+FFFD
  std::size_t legacyFields = 0;     // fields read in a legacy code page
  std::size_t skippedRows = 0;      // rows of separators alone
  std::size_t shortRows = 0;        // rows that give fewer splits than the course has controls
  std::size_t missingCodes = 0;     // controls of the course a row's quadruples do not give
  std::size_t unreadableTimes = 0;  // rows with a result or punch text that is no time
  std::size_t cutRows = 0;          // rows that end before the class column
  bool relay = false;               // the export has a leg column
  // The classes of rows whose quadruples give no position (the radio controls alone).
  std::set<std::string, std::less<>> unplacedClasses;

  void Add(const ReadCounts& other) {
    replacedBytes += other.replacedBytes;
    legacyFields += other.legacyFields;
    skippedRows += other.skippedRows;
    shortRows += other.shortRows;
    missingCodes += other.missingCodes;
    unreadableTimes += other.unreadableTimes;
    cutRows += other.cutRows;
    relay = relay || other.relay;
    unplacedClasses.insert(other.unplacedClasses.begin(), other.unplacedClasses.end());
  }
};

// What the rows of one part share from row to row.
struct RowContext {
  explicit RowContext(const Columns& c) : columns(c) {}
  const Columns& columns;
  bool repair = false;  // the text fields may hold bytes that are not UTF-8
  std::string codes;
  std::string text;
  std::string otherText;
  ReadCounts counts;
  // The rows this part may make runners of within its share of the memory, and whether it
  // had more.
  std::size_t rowLimit = static_cast<std::size_t>(-1);
  bool overBudget = false;
  bool tooWide = false;  // a row of more fields than CsvFields cuts
};

// text as well-formed UTF-8 where repair is on (a field at a time), else as it stands.
std::string_view Text(std::string_view text, RowContext& row, std::string& store) {
  if (!row.repair) return text;
  switch (RepairUtf8(text, store, row.counts.replacedBytes)) {
    case TextRepair::kNone: break;
    case TextRepair::kLegacy: ++row.counts.legacyFields; break;
    case TextRepair::kReplaced: break;
  }
  return store;
}

// The tenths of each punch field of a row that gives fractions, in punches' order.
void ReadPunchFractions(const CsvFields& fields, const Columns& c, Runner& runner, bool unplaced) {
  const std::size_t first = static_cast<std::size_t>(c.firstSplit);
  const std::size_t stride = c.quadruples ? 4 : 2;
  const std::size_t punchAt = c.quadruples ? 2 : 1;
  runner.punchFractions.assign(runner.punches.size(), 0);
  for (std::size_t k = 0; k < runner.punches.size(); ++k) {
    std::size_t column = first + stride * k + punchAt;
    if (c.quadruples) {
      // The quadruples put a punch at its position in the course: find the one at k + 1
      // (or, in a row whose quadruples give no position, the k + 1st with a code).
      column = 0;
      std::size_t listed = 0;
      for (std::size_t q = first; q + 2 < fields.size(); q += 4) {
        const auto position = ReadSecondsText(fields[q]);
        if (unplaced ? !fields[q + 1].empty() && listed++ == k
                     : position && static_cast<std::size_t>(*position) == k + 1) {
          column = q + 2;
          break;
        }
      }
      if (column == 0) continue;
    }
    std::int8_t tenths = -1;
    if (ReadClockText(fields[column], tenths) && tenths >= 0) runner.punchFractions[k] = tenths;
  }
}

// The pairs of a row: each (control code, cumulative punch) a control of the course, in order.
// flags gathers what the punches' times gave (TimeFlags).
void ReadPairs(const CsvFields& fields, const Columns& c, Runner& runner, int controls, std::string& codes,
               unsigned& flags, ReadCounts& counts) {
  // Without a count, every pair given is a control of the course. A row that gives fewer
  // pairs than its count ends in one missing punch, so that its finish leg stays unknown;
  // its punches never outnumber its fields, whatever the count claims. The last pair may
  // lack its punch field: that punch is missing.
  const std::size_t fieldCount = fields.size();
  const std::size_t first = static_cast<std::size_t>(c.firstSplit);
  const std::size_t available = fieldCount > first ? (fieldCount - first + 1) / 2 : 0;
  const bool cut = controls >= 0 && static_cast<std::size_t>(controls) > available;
  const std::size_t pairs = controls >= 0 && !cut ? static_cast<std::size_t>(controls) : available;
  runner.punches.resize(pairs + (cut ? 1 : 0));
  std::int32_t* const punches = runner.punches.data();
  // The codes, each ended by ';', go to codes first and to the runner in one copy. They fit
  // in the bytes from the first code to the end of the last, and one more for a cut row.
  std::size_t room = 2 + 8;  // and slack for the word-wide copies below
  if (pairs > 0) {
    const std::string_view firstCode = fields.Raw(first);
    const std::string_view lastCode = fields.Raw(first + 2 * (pairs - 1));
    room += static_cast<std::size_t>(lastCode.data() + lastCode.size() - firstCode.data());
  }
  if (codes.size() < room) codes.resize(std::max(room, 2 * codes.size()));
  char* out = codes.data();
  // The pairs that have both fields, read straight from the cut: a code ends where its punch
  // begins, a punch where the next code begins.
  const std::size_t whole = pairs == 0 ? 0 : std::min(pairs, (fieldCount - first) / 2);
  const char* const base = fields.Base();
  const std::uint32_t* const ends = fields.Ends() + first;
  std::size_t k = 0;
  std::uint32_t start = whole > 0 ? ends[-1] + 1 : 0;
  // Before the last pair, with no blank among their bytes (the usual row), no field needs
  // trimming, and a code of up to four bytes is copied as one word where four bytes of the
  // pairs follow its start.
  if (whole > 1 && !HasBlank(base + start, ends[2 * whole - 3] - start)) {
    const std::uint32_t limit = ends[2 * whole - 1];
    for (; k + 1 < whole; ++k) {
      const std::uint32_t codeEnd = ends[2 * k];
      const std::uint32_t punchEnd = ends[2 * k + 1];
      const std::size_t length = codeEnd - start;
      if (length <= 4 && start + 4 <= limit) {
        std::memcpy(out, base + start, 4);
        out += length;
      } else {
        out = CopyShort(out, std::string_view(base + start, length));
      }
      *out++ = ';';
      punches[k] = ReadTime(std::string_view(base + codeEnd + 1, punchEnd - codeEnd - 1), kMissingPunch, flags);
      start = punchEnd + 1;
    }
  }
  for (; k < whole; ++k) {
    const std::uint32_t codeEnd = ends[2 * k];
    const std::uint32_t punchEnd = ends[2 * k + 1];
    out = CopyShort(out, CsvFields::Trim(std::string_view(base + start, codeEnd - start)));
    *out++ = ';';
    punches[k] =
        ReadTime(CsvFields::Trim(std::string_view(base + codeEnd + 1, punchEnd - codeEnd - 1)), kMissingPunch, flags);
    start = punchEnd + 1;
  }
  // A last code without its punch field.
  for (; k < pairs; ++k) {
    out = CopyShort(out, fields[first + 2 * k]);
    *out++ = ';';
    punches[k] = kMissingPunch;
  }
  if (cut) {
    punches[pairs] = kMissingPunch;
    *out++ = ';';
  }
  runner.controlCodes.assign(codes.data(), static_cast<std::size_t>(out - codes.data()));
  counts.shortRows += cut;
}

// A speaker export of the radio controls alone gives no quadruple a position: its
// quadruples are then the controls, in the order the row lists them (the checks put them in
// the order of their times where the list is by code). False, and nothing read, when a
// quadruple has a position or none has a code. Out of line: the usual row never comes here.
[[gnu::noinline]] bool ReadUnplacedQuadruples(const CsvFields& fields, std::size_t first, Runner& runner,
                                              std::string& codes, unsigned& flags) {
  bool anyCode = false;
  for (std::size_t q = first; q + 1 < fields.size(); q += 4) {
    if (!fields[q].empty()) return false;
    anyCode = anyCode || !fields[q + 1].empty();
  }
  if (!anyCode) return false;
  runner.punches.clear();
  codes.clear();
  for (std::size_t q = first; q + 1 < fields.size(); q += 4) {
    if (fields[q + 1].empty()) continue;
    runner.punches.push_back(q + 2 < fields.size() ? ReadTime(fields[q + 2], kMissingPunch, flags) : kMissingPunch);
    codes += fields[q + 1];
    codes += ';';
  }
  runner.controlCodes.assign(codes);
  return true;
}

// The quadruples of a row (position, control code, cumulative punch, place there): a punch
// with a position is that control of the course, one without is an extra punch. The course
// has the controls its count says, else as many as the highest position; a position no
// quadruple gives is a missing punch with an empty code.
void ReadQuadruples(const CsvFields& fields, const Columns& c, Runner& runner, int controls, std::string& codes,
                    unsigned& flags, ReadCounts& counts, bool& unplaced) {
  const std::size_t first = static_cast<std::size_t>(c.firstSplit);
  // (A row whose first quadruple has a position, nearly every row, is told at once.)
  unplaced =
      first + 1 < fields.size() && fields[first].empty() && ReadUnplacedQuadruples(fields, first, runner, codes, flags);
  if (unplaced) return;
  std::size_t count = controls >= 0 ? static_cast<std::size_t>(controls) : 0;
  if (controls < 0) {
    for (std::size_t q = first; q + 1 < fields.size(); q += 4) {
      const auto position = ReadSecondsText(fields[q]);
      if (position && *position >= 1 && *position <= 1000) count = std::max(count, static_cast<std::size_t>(*position));
    }
  }
  runner.punches.assign(count, kMissingPunch);
  std::vector<std::string_view> positionCodes(count);
  for (std::size_t q = first; q + 1 < fields.size(); q += 4) {
    const auto position = ReadSecondsText(fields[q]);
    if (!position || *position < 1 || static_cast<std::size_t>(*position) > count) continue;
    const std::size_t k = static_cast<std::size_t>(*position) - 1;
    positionCodes[k] = fields[q + 1];
    runner.punches[k] = ReadTime(fields[q + 2], kMissingPunch, flags);
  }
  codes.clear();
  for (const std::string_view code : positionCodes) {
    counts.missingCodes += code.empty();
    codes += code;
    codes += ';';
  }
  runner.controlCodes.assign(codes);
}

RunnerStatus StatusOfClassifier(std::string_view classifier) {
  if (classifier.size() != 1) return RunnerStatus::kOther;
  switch (classifier[0]) {
    case '0': return RunnerStatus::kOk;
    case '1': return RunnerStatus::kDidNotStart;
    case '2': return RunnerStatus::kDidNotFinish;
    case '3': return RunnerStatus::kMissingPunch;
    case '4': return RunnerStatus::kDisqualified;
    case '5': return RunnerStatus::kOverTime;
    default: return RunnerStatus::kOther;
  }
}

// A start by the clock: "10:02:00", or "10:02" as hours and minutes.
std::int32_t ReadStartClock(std::string_view text) {
  // Nearly every start is "HH:MM:SS" or "H:MM:SS", read here without the general reading's
  // loops.
  const std::size_t n = text.size();
  if ((n == 8 || n == 7) && text[n - 3] == ':' && text[n - 6] == ':') {
    const auto digit = [&text](std::size_t i) {
      return static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
    };
    const unsigned tensOfHours = n == 8 ? digit(0) : 0;
    const unsigned d[5] = {digit(n - 7), digit(n - 5), digit(n - 4), digit(n - 2), digit(n - 1)};
    if ((tensOfHours <= 9) & (d[0] <= 9) & (d[1] <= 5) & (d[2] <= 9) & (d[3] <= 5) & (d[4] <= 9))
      return static_cast<std::int32_t>((tensOfHours * 10 + d[0]) * 3600 + (d[1] * 10 + d[2]) * 60 + d[3] * 10 + d[4]);
  }
  const auto time = ReadClockText(text);
  if (!time) return kNoClock;
  return std::count(text.begin(), text.end(), ':') == 1 ? *time * 60 : *time;
}

// A clock of one colon reads as hours and minutes ("10:02"), but an export that counts its
// clocks from the zero time writes those under an hour as minutes and seconds ("58:00" for
// 0:58:00). Where the finish less the start is not the result, a one-colon start or finish
// is read as minutes and seconds instead if that makes it the result (within a second).
[[gnu::noinline]] void SettleMinutesAndSeconds(std::string_view startText, std::string_view finishText,
                                               std::int32_t result, std::int32_t& start, std::int32_t& finish) {
  const auto fits = [result](std::int32_t from, std::int32_t to) {
    const std::int32_t off = (to - from + 86400) % 86400 - result;
    return off >= -1 && off <= 1;
  };
  if (fits(start, finish)) return;
  const auto minutesAndSeconds = [](std::string_view text, std::int32_t clock) {
    if (std::count(text.begin(), text.end(), ':') != 1) return clock;
    const auto seconds = ReadClockText(text);
    return seconds ? *seconds : clock;
  };
  const std::int32_t otherStart = minutesAndSeconds(startText, start);
  const std::int32_t otherFinish = minutesAndSeconds(finishText, finish);
  for (const auto& [from, to] :
       {std::pair{otherStart, finish}, std::pair{start, otherFinish}, std::pair{otherStart, otherFinish}}) {
    if (fits(from, to)) {
      start = from;
      finish = to;
      return;
    }
  }
}

// The course's number of controls, at most 1000; -1 when the text gives none. One to three
// digits, nearly every count, are read here.
inline int ReadControlCount(std::string_view text) {
  const std::size_t n = text.size();
  if (n - 1 < 3) {
    unsigned count = 0;
    bool digits = true;
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
      digits &= digit <= 9;
      count = count * 10 + digit;
    }
    if (digits) return static_cast<int>(count);
  }
  const auto count = ReadSecondsText(text);
  return count ? std::min(*count, 1000) : -1;
}

// Fills runner, a new element of its class, from the row's fields.
[[gnu::noinline]] void ReadRunner(const CsvFields& fields, RowContext& row, Runner& runner, int& controls,
                                  bool& unplaced) {
  const Columns& c = row.columns;
  if (c.surname != kNone || c.firstName != kNone) {
    const std::string_view family = Text(Field(fields, c.surname), row, row.text);
    const std::string_view given = Text(Field(fields, c.firstName), row, row.otherText);
    // The usual export has the family name just before the given name, one separator
    // between them: the name is then their bytes with the separator made a blank. (The
    // addresses are compared as numbers: family may end the text.)
    const auto address = [](std::string_view text) { return reinterpret_cast<std::uintptr_t>(text.data()); };
    if (!row.repair && !family.empty() && !given.empty() && address(given) == address(family) + family.size() + 1) {
      runner.name.assign(family.data(), family.size() + 1 + given.size());
      runner.name[family.size()] = ' ';
    } else {
      JoinName(family, given, runner.name);
    }
  } else {
    runner.name.assign(Text(Field(fields, c.name), row, row.text));
  }
  const std::string_view time = Field(fields, c.time);
  unsigned resultFlags = 0;
  runner.result = ReadTime(time, 0, resultFlags);
  if (resultFlags & kTenths) {
    std::int8_t tenths = -1;
    ReadClockText(time, tenths);
    runner.resultFraction = tenths;
  }
  const std::string_view classifier = Field(fields, c.classifier);
  const std::string_view nc = Field(fields, c.notCompeting);
  runner.notCompeting =
      nc.size() == 1 && (nc[0] == 'X' || nc[0] == 'x' || nc[0] == 'Y' || nc[0] == 'y' || nc[0] == '1');
  // Without a classifier, a place says the result is valid; a runner out of the competition
  // has none, so its time says it. A live export gives classifier 0 to a runner still out
  // on the course: without a time it is no result yet.
  runner.ok = classifier.empty() ? IsNumber(Field(fields, c.place)) || (runner.notCompeting && runner.result > 0)
                                 : classifier == "0" && runner.result > 0;
  runner.status = runner.ok ? RunnerStatus::kOk : StatusOfClassifier(classifier);
  if (!runner.ok && runner.status == RunnerStatus::kOk) runner.status = RunnerStatus::kOther;
  if (c.start != kNone) runner.startClock = ReadStartClock(Field(fields, c.start));
  // The finish by the clock only tells whether the time column is adjusted (IsAdjusted).
  if (c.finish != kNone && runner.result > 0 && runner.startClock != kNoClock) {
    std::int32_t finish = ReadStartClock(Field(fields, c.finish));
    if (finish != kNoClock) {
      std::int32_t finishLessStart = (finish - runner.startClock + 86400) % 86400;
      if (finishLessStart - runner.result < -1 || finishLessStart - runner.result > 1) {
        SettleMinutesAndSeconds(Field(fields, c.start), Field(fields, c.finish), runner.result, runner.startClock,
                                finish);
        finishLessStart = (finish - runner.startClock + 86400) % 86400;
      }
      SetAdjustment(runner, finishLessStart);
    }
  }
  std::string_view club = Field(fields, c.club);
  if (club.empty()) club = Field(fields, c.clubCity);
  if (club.empty()) club = Field(fields, c.team);
  // The texts of a new runner are empty: appending to them costs less than assigning.
  if (!club.empty()) runner.club.append(Text(club, row, row.text));
  const std::string_view course = Field(fields, c.course);
  if (!course.empty()) runner.courseVariant.append(Text(course, row, row.text));
  controls = ReadControlCount(Field(fields, c.courseControls));
  runner.courseLength = ReadKilometres(Field(fields, c.courseLength));
  row.counts.unreadableTimes += (resultFlags & kUnreadable) != 0;
  if (c.firstSplit == kNone) return;
  unsigned flags = 0;
  if (c.quadruples) {
    ReadQuadruples(fields, c, runner, controls, row.codes, flags, row.counts, unplaced);
  } else {
    ReadPairs(fields, c, runner, controls, row.codes, flags, row.counts);
  }
  if (flags & kTenths) ReadPunchFractions(fields, c, runner, unplaced);
  row.counts.unreadableTimes += (flags & kUnreadable) != 0 && (resultFlags & kUnreadable) == 0;
  if (row.repair && !IsValidUtf8(runner.controlCodes)) {
    row.counts.replacedBytes += CensusUtf8(runner.controlCodes).invalidBytes;
    MakeValidUtf8(runner.controlCodes);
  }
}

}  // namespace

bool LooksLikeOeCsv(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string_view line = FirstLine(bytes);
  const char separator = HeaderSeparator(line);
  if (std::count(line.begin(), line.end(), separator) < 2) return false;
  CsvFields header;
  header.SetSeparator(separator);
  header.Cut(line);
  const Columns c = FindColumns(header);
  return c.layout != nullptr || c.surname != kNone || c.firstName != kNone || c.className != kNone ||
         c.classifier != kNone || c.finishPunch != kNone || Find(header, {"stno", "stnr", "chip"}) != kNone;
}

namespace {

// True when every field of the row is blank.
bool AllBlank(const CsvFields& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].empty()) return false;
  }
  return true;
}

// Reads the rows of body, whole lines, into event: classes in the order of their first rows.
void ReadRows(std::string_view body, RowContext& row, char separator, Event& event) {
  const Columns& columns = row.columns;
  row.counts.relay = columns.leg != kNone;
  std::map<std::string, std::size_t, std::less<>> classIndex;
  constexpr std::size_t kNoClass = static_cast<std::size_t>(-1);
  std::size_t current = kNoClass;
  std::string relayName;
  std::string classText;
  CsvFields fields;
  fields.SetSeparator(separator);
  std::size_t rows = 0;
  std::size_t pos = 0;
  while (pos < body.size()) {
    const std::string_view line = fields.CutLine(body, pos);
    if (fields.TooManyFields()) {
      row.tooWide = true;
      return;
    }
    if (TrimBlanks(line).empty()) continue;
    std::string_view className = Text(Field(fields, columns.className), row, classText);
    if (className.empty() && AllBlank(fields)) {
      ++row.counts.skippedRows;
      continue;
    }
    if (columns.className != kNone && fields.size() <= static_cast<std::size_t>(columns.className))
      ++row.counts.cutRows;
    if (columns.leg != kNone) {
      relayName.assign(className);
      relayName += '-';
      relayName += Text(Field(fields, columns.leg), row, row.text);
      className = relayName;
    }
    // The rows of a class mostly follow each other: the last class is tried first.
    if (current == kNoClass || event.classes[current].name != className) {
      auto at = classIndex.find(className);
      if (at == classIndex.end()) {
        at = classIndex.emplace(std::string(className), event.classes.size()).first;
        event.classes.emplace_back().name = className;
      }
      current = at->second;
    }
    if (++rows > row.rowLimit) {
      row.overBudget = true;
      return;
    }
    EventClass& eventClass = event.classes[current];
    int controls = -1;
    bool unplaced = false;
    Runner& runner = eventClass.runners.emplace_back(event.Storage());
    ReadRunner(fields, row, runner, controls, unplaced);
    if (unplaced && !row.counts.unplacedClasses.contains(eventClass.name))
      row.counts.unplacedClasses.insert(eventClass.name);
    if (eventClass.controls < 0) eventClass.controls = controls;
    if (eventClass.length == 0) eventClass.length = runner.courseLength;
  }
}

// Appends the classes of a later part of the file to those of the parts before it, as if
// its rows had been read after theirs: a class new to into comes whole, after the others;
// the runners of one it has follow its own, and its course is taken where into has none.
void AppendPart(Event& into, Event& part, std::map<std::string, std::size_t, std::less<>>& classIndex) {
  into.TakeStorage(part);
  for (EventClass& eventClass : part.classes) {
    const auto at = classIndex.find(eventClass.name);
    if (at == classIndex.end()) {
      classIndex.emplace(eventClass.name, into.classes.size());
      into.classes.push_back(std::move(eventClass));
      continue;
    }
    EventClass& known = into.classes[at->second];
    if (known.controls < 0) known.controls = eventClass.controls;
    if (known.length == 0) known.length = eventClass.length;
    known.runners.insert(known.runners.end(), std::make_move_iterator(eventClass.runners.begin()),
                         std::make_move_iterator(eventClass.runners.end()));
  }
  part.classes.clear();
}

// body cut into up to count parts of whole lines, each ending after a LF but the last.
std::vector<std::string_view> SplitAtLines(std::string_view body, std::size_t count) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t k = 1; k <= count && begin < body.size(); ++k) {
    std::size_t end = k == count ? body.size() : std::max(begin, body.size() / count * k);
    if (end < body.size()) {
      end = body.find('\n', end);
      end = end == std::string_view::npos ? body.size() : end + 1;
    }
    parts.push_back(body.substr(begin, end - begin));
    begin = end;
  }
  return parts;
}

// The processors this process may run on.
std::size_t UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Memory a row may cost at most beyond its bytes: the runner in its class's array, which
// may be growing to twice its size, its name, codes and punches in the event's storage
// (measured: about 420 bytes a runner at the peak, whatever the rows' length).
constexpr std::size_t kRowCost = 2 * sizeof(Runner) + 32;

// What one part of the file gave.
struct PartRead {
  Event event;
  bool utf8 = true;
  bool overBudget = false;
  bool tooWide = false;
  ReadCounts counts;
  std::exception_ptr failure;
};

// How the text of the rows is taken.
enum class TextCheck {
  kUtf8,    // checked to be UTF-8, part by part; a part that is not stops the read
  kAsIs,    // UTF-8 already (converted whole)
  kRepair,  // mostly UTF-8: each text field that is not is made so
};

// Checks each part of body for UTF-8 (when check says so) and reads its rows, the large
// parts after the first each on a thread of its own (in this one where no thread can be had).
// False when a part is not UTF-8; the event is then left empty.
bool ReadParts(std::string_view body, const Columns& columns, char separator, std::size_t partCount, TextCheck check,
               std::size_t rowBudget, Event& event, ReadCounts& counts, bool& overBudget, bool& tooWide) {
  const std::vector<std::string_view> parts = SplitAtLines(body, partCount);
  std::vector<PartRead> reads(parts.size());
  const auto readPart = [&](std::size_t k) {
    try {
      reads[k].utf8 = check != TextCheck::kUtf8 || IsValidUtf8(parts[k]);
      if (reads[k].utf8) {
        RowContext row(columns);
        row.repair = check == TextCheck::kRepair;
        // Each part may use its share of the memory, by its bytes.
        row.rowLimit = static_cast<std::size_t>(static_cast<double>(rowBudget) * static_cast<double>(parts[k].size()) /
                                                static_cast<double>(std::max<std::size_t>(body.size(), 1))) +
                       1;
        ReadRows(parts[k], row, separator, reads[k].event);
        reads[k].counts = row.counts;
        reads[k].overBudget = row.overBudget;
        reads[k].tooWide = row.tooWide;
      }
    } catch (...) {
      reads[k].failure = std::current_exception();
    }
  };
  // A small part costs less to read than a thread costs to start: it is read here.
  constexpr std::size_t kThreadPartBytes = std::size_t{64} << 10;
  std::vector<std::thread> threads;
  std::vector<std::size_t> unstarted;
  for (std::size_t k = 1; k < parts.size(); ++k) {
    try {
      if (parts[k].size() < kThreadPartBytes) {
        unstarted.push_back(k);
      } else {
        threads.emplace_back(readPart, k);
      }
    } catch (const std::system_error&) {
      unstarted.push_back(k);
    }
  }
  if (!parts.empty()) readPart(0);
  for (const std::size_t k : unstarted) readPart(k);
  for (std::thread& thread : threads) thread.join();
  for (const PartRead& read : reads) {
    if (read.failure) std::rethrow_exception(read.failure);
  }
  for (const PartRead& read : reads) {
    if (!read.utf8) return false;
  }
  for (const PartRead& read : reads) {
    overBudget |= read.overBudget;
    tooWide |= read.tooWide;
  }
  if (overBudget || tooWide) return true;
  std::map<std::string, std::size_t, std::less<>> classIndex;
  for (PartRead& read : reads) {
    AppendPart(event, read.event, classIndex);
    counts.Add(read.counts);
  }
  return true;
}

// Reads text, a whole export, with its rows in up to partCount parts. False with error set
// when the header lacks a needed column; false with error untouched when check is kUtf8 and
// the text is not UTF-8.
bool ReadText(std::string_view text, std::size_t partCount, TextCheck check, std::size_t fileBytes, Event& event,
              ReadCounts& counts, ReadError& error) {
  const std::string_view line = FirstLine(text);
  if (line.size() == text.size() && TrimBlanks(line).empty()) {
    error.failure = ReadFailure::kBadContent;
    error.detail = "no header line";
    return false;
  }
  std::size_t pos = line.size();
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  if (check == TextCheck::kUtf8 && !IsValidUtf8(line)) return false;
  const char separator = HeaderSeparator(line);
  CsvFields header;
  header.SetSeparator(separator);
  header.Cut(line);
  const Columns columns = FindColumns(header);
  if (const std::string missing = MissingColumns(columns); !missing.empty()) {
    // A relay's team list (OS0001: one row a team, its runners' names and times in numbered
    // columns) has no splits: not a runner's export.
    if ((header.size() > 0 && header[0].starts_with("OS0001")) ||
        (Find(header, {"surname1"}) != kNone && Find(header, {"leg1"}) != kNone)) {
      error.failure = ReadFailure::kNotResults;
      error.line = 1;
      error.detail = "a relay's team list (one row a team), without splits";
      return false;
    }
    error.failure = ReadFailure::kBadContent;
    error.line = 1;
    error.detail = "missing columns: " + missing;
    error.missingColumns = missing;
    return false;
  }
  // The rows' share of the memory: the budget less the file's bytes (read, and perhaps once
  // more converted).
  const std::size_t budget = OeCsvMemoryBudget(fileBytes);
  const std::size_t rowBudget = budget > 2 * fileBytes ? (budget - 2 * fileBytes) / kRowCost : 0;
  bool overBudget = false;
  bool tooWide = false;
  if (!ReadParts(text.substr(pos), columns, separator, partCount, check, rowBudget, event, counts, overBudget, tooWide))
    return false;
  if (tooWide) {
    event = Event();
    error.failure = ReadFailure::kBadContent;
    error.detail = "a row has more than " + std::to_string(CsvFields::kMaxFields) + " fields";
    return false;
  }
  if (overBudget) {
    event = Event();
    error.failure = ReadFailure::kOutOfMemory;
    error.detail = "its rows would take more memory than a file of its size may: the file is refused";
    return false;
  }
  return true;
}

void AddNote(Event& event, NoteKind kind, std::size_t count, std::string detail = std::string()) {
  if (count == 0) return;
  Note note;
  note.kind = kind;
  note.count = static_cast<int>(std::min<std::size_t>(count, 1 << 30));
  note.detail = std::move(detail);
  event.notes.push_back(std::move(note));
}

// Line ends of a lone CR (as old Mac programs wrote) as LF, the ends the reader cuts at.
std::string WithLfLineEnds(std::string_view text) {
  std::string lines(text);
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  return lines;
}

// True when a row of text beyond ASCII is well-formed UTF-8: the export is then UTF-8 with
// bad fields; else it is in a legacy code page throughout.
bool HasUtf8Row(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(pos, end - pos);
    if (std::any_of(row.begin(), row.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
        IsValidUtf8(row)) {
      return true;
    }
    pos = end + 1;
  }
  return false;
}

// The codes of a runner's controlCodes, one a control.
std::vector<std::string_view> CodesOf(const Runner& runner) {
  std::vector<std::string_view> codes;
  const std::string_view text = runner.controlCodes;
  std::size_t begin = 0;
  for (std::size_t end = text.find(';'); end != std::string_view::npos; end = text.find(';', begin)) {
    codes.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return codes;
}

// The code of a control a runner's quadruples do not give (a punch the unit did not record),
// taken from the other runners of the class on the same course who give it.
void FillMissingCodes(Event& event) {
  for (EventClass& eventClass : event.classes) {
    std::map<std::pair<std::string, std::size_t>, std::vector<std::string>> known;
    for (const Runner& runner : eventClass.runners) {
      const std::vector<std::string_view> codes = CodesOf(runner);
      std::vector<std::string>& course = known[{std::string(runner.courseVariant), codes.size()}];
      course.resize(codes.size());
      for (std::size_t k = 0; k < codes.size(); ++k) {
        if (course[k].empty()) course[k] = codes[k];
      }
    }
    for (Runner& runner : eventClass.runners) {
      std::vector<std::string_view> codes = CodesOf(runner);
      if (std::none_of(codes.begin(), codes.end(), [](std::string_view code) { return code.empty(); })) continue;
      const std::vector<std::string>& course = known[{std::string(runner.courseVariant), codes.size()}];
      std::string filled;
      for (std::size_t k = 0; k < codes.size(); ++k) {
        filled += codes[k].empty() ? std::string_view(course[k]) : codes[k];
        filled += ';';
      }
      runner.controlCodes.assign(filled);
    }
  }
}

// A speaker export of the radio controls alone lists every radio control of a class in each
// row, whichever leg's course the runner ran: a control that no runner of the class punched
// is on none of its courses and is dropped, and the class has the controls that remain.
void DropUnpunchedControls(Event& event, const std::set<std::string, std::less<>>& classes) {
  for (EventClass& eventClass : event.classes) {
    if (!classes.contains(eventClass.name) || eventClass.runners.empty()) continue;
    const std::pmr::string& listed = eventClass.runners.front().controlCodes;
    const std::size_t size = eventClass.runners.front().punches.size();
    const bool same = std::all_of(eventClass.runners.begin(), eventClass.runners.end(), [&](const Runner& runner) {
      return runner.controlCodes == listed && runner.punches.size() == size;
    });
    if (!same) continue;
    std::vector<bool> punched(size, false);
    for (const Runner& runner : eventClass.runners) {
      for (std::size_t k = 0; k < size; ++k) punched[k] = punched[k] || runner.punches[k] != kMissingPunch;
    }
    for (Runner& runner : eventClass.runners) {
      const std::vector<std::string_view> codes = CodesOf(runner);
      std::string kept;
      std::size_t to = 0;
      for (std::size_t k = 0; k < size; ++k) {
        if (!punched[k]) continue;
        runner.punches[to] = runner.punches[k];
        if (runner.punchFractions.size() == size) runner.punchFractions[to] = runner.punchFractions[k];
        ++to;
        kept += k < codes.size() ? codes[k] : std::string_view();
        kept += ';';
      }
      runner.punches.resize(to);
      if (runner.punchFractions.size() == size) runner.punchFractions.resize(to);
      runner.controlCodes.assign(kept);
    }
    eventClass.controls = static_cast<int>(std::count(punched.begin(), punched.end(), true));
  }
}

// A relay export may count a runner's punches from the team's start rather than from the
// runner's own (the speaker export does). A team is the runners of a relay's legs under one
// team name, its start the earliest of theirs. Where every punch of a runner lies past the
// start of its leg and within its result once counted from there, and the last lies past the
// result as the file gives it, the punches are counted from the leg's start, with a note.
void CountRelayPunchesFromLegStart(Event& event) {
  const auto relayOf = [](const std::string& name) { return name.substr(0, name.rfind('-')); };
  std::map<std::pair<std::string, std::string>, std::int32_t> teamStart;
  for (const EventClass& eventClass : event.classes) {
    const std::string relay = relayOf(eventClass.name);
    for (const Runner& runner : eventClass.runners) {
      if (runner.startClock == kNoClock || runner.club.empty()) continue;
      const auto [at, inserted] = teamStart.emplace(std::pair{relay, std::string(runner.club)}, runner.startClock);
      if (!inserted) at->second = std::min(at->second, runner.startClock);
    }
  }
  std::map<std::string, int> counted;
  for (EventClass& eventClass : event.classes) {
    const std::string relay = relayOf(eventClass.name);
    for (Runner& runner : eventClass.runners) {
      if (runner.startClock == kNoClock || runner.club.empty() || runner.result <= 0) continue;
      const std::int32_t offset = runner.startClock - teamStart.at(std::pair{relay, std::string(runner.club)});
      if (offset <= 0) continue;
      std::int32_t latest = 0;
      bool fits = true;
      for (const std::int32_t punch : runner.punches) {
        if (punch == kMissingPunch) continue;
        latest = std::max(latest, punch);
        fits = fits && punch > offset && punch - offset <= runner.result;
      }
      if (!fits || latest <= runner.result) continue;
      for (std::int32_t& punch : runner.punches) {
        if (punch != kMissingPunch) punch -= offset;
      }
      ++counted[relay];
    }
  }
  for (const auto& [relay, count] : counted) {
    event.notes.push_back({NoteKind::kTimesFromTeamStart, relay, {}, {}, count});
  }
}

bool IsCrOnly(std::string_view text) {
  const std::size_t cr = text.find_first_of("\r\n");
  return cr != std::string_view::npos && text[cr] == '\r' && (cr + 1 == text.size() || text[cr + 1] != '\n');
}

}  // namespace

std::size_t OeCsvMemoryBudget(std::size_t bytes) { return 8 * bytes + (std::size_t{64} << 20); }

bool ReadOeCsvInParts(std::string_view bytes, Event& event, ReadError& error, std::size_t parts) {
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  parts = std::max<std::size_t>(parts, 1);
  const bool crOnly = IsCrOnly(text);
  std::string lines;
  if (crOnly) {
    lines = WithLfLineEnds(text);
    text = lines;
  }
  ReadCounts counts;
  // Well-formed UTF-8 is read where it stands, checked part by part as its rows are read.
  // Text that is plainly in a legacy code page is converted whole and read again; text that
  // is mostly UTF-8 is read again with each field that is not made so on its own.
  bool ok = ReadText(text, parts, TextCheck::kUtf8, bytes.size(), event, counts, error);
  if (!ok && error.failure == ReadFailure::kNone) {
    event = Event();
    counts = ReadCounts();
    if (!HasUtf8Row(text)) {
      const std::string converted = LegacyToUtf8(text);
      ok = ReadText(converted, parts, TextCheck::kAsIs, bytes.size(), event, counts, error);
    } else {
      ok = ReadText(text, parts, TextCheck::kRepair, bytes.size(), event, counts, error);
    }
  }
  if (!ok) return false;
  std::size_t runners = 0;
  for (const EventClass& eventClass : event.classes) runners += eventClass.runners.size();
  if (runners == 0) {
    event = Event();
    error.failure = ReadFailure::kNoRunners;
    return false;
  }
  if (counts.missingCodes > 0) FillMissingCodes(event);
  if (counts.relay) CountRelayPunchesFromLegStart(event);
  if (!counts.unplacedClasses.empty()) DropUnpunchedControls(event, counts.unplacedClasses);
  AddNote(event, NoteKind::kInvalidBytesReplaced, counts.replacedBytes);
  AddNote(event, NoteKind::kLegacyTextRead, counts.legacyFields);
  AddNote(event, NoteKind::kEmptyRowsSkipped, counts.skippedRows);
  AddNote(event, NoteKind::kRunnersWithFewerSplits, counts.shortRows);
  AddNote(event, NoteKind::kTimesNotRead, counts.unreadableTimes);
  AddNote(event, NoteKind::kRowsCutShort, counts.cutRows);
  return true;
}

bool ReadOeCsv(std::string_view bytes, Event& event, ReadError& error) {
  // A part of the rows for each processor, a few megabytes each at least: thread start-up
  // is worth it only then.
  constexpr std::size_t kBytesPerPart = std::size_t{2} << 20;
  const std::size_t parts = std::min({UsableProcessors(), bytes.size() / kBytesPerPart, std::size_t{8}});
  return ReadOeCsvInParts(bytes, event, error, parts);
}

}  // namespace formats
