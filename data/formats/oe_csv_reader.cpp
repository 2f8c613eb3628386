// OE/OS CSV exports. The columns are found by their header names (English or German
// exports); the control pairs follow the finish punch.

#include "data/formats/oe_csv_reader.h"

#include <sched.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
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

// The next line of text at pos (without its CR LF); false at the end.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = end + 1;
  return true;
}

// The columns the reader uses, found by name in the header.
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
};

int Find(const CsvFields& header, std::initializer_list<const char*> names) {
  for (const char* wanted : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (Lower(header[i]) == wanted) return static_cast<int>(i);
    }
  }
  return kNone;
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
  return c;
}

std::string MissingColumns(const Columns& c) {
  std::vector<std::string> missing;
  if (c.className == kNone) missing.emplace_back("Short");
  if (c.time == kNone) missing.emplace_back("Time");
  if (c.name == kNone && c.surname == kNone) missing.emplace_back("Surname");
  if (c.name == kNone && c.firstName == kNone) missing.emplace_back("First name");
  if (c.finishPunch == kNone) missing.emplace_back("Finish punch");
  std::string text;
  for (const std::string& name : missing) text += (text.empty() ? "" : ", ") + name;
  return text;
}

inline std::string_view Field(const CsvFields& fields, int column) {
  return column >= 0 ? fields[static_cast<std::size_t>(column)] : std::string_view();
}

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

// A clock text as seconds, or fallback when it does not read as one. The "M:SS" to
// "MMM:SS" of nearly every punch are read here; any other form goes to ReadClockText.
inline std::int32_t ReadTime(std::string_view text, std::int32_t fallback) {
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
  const auto time = ReadClockText(text);
  return time ? *time : fallback;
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

// Fills runner, a new element of its class, from the row's fields; codes is kept from row
// to row for the control codes.
void ReadRunner(const CsvFields& fields, const Columns& c, Runner& runner, int& controls, std::string& codes) {
  if (c.surname != kNone || c.firstName != kNone) {
    JoinName(Field(fields, c.surname), Field(fields, c.firstName), runner.name);
  } else {
    runner.name.assign(Field(fields, c.name));
  }
  runner.result = ReadTime(Field(fields, c.time), 0);
  const std::string_view classifier = Field(fields, c.classifier);
  runner.ok = classifier.empty() ? IsNumber(Field(fields, c.place)) : classifier == "0";
  const auto count = ReadSecondsText(Field(fields, c.courseControls));
  controls = count ? std::min(*count, 1000) : -1;
  runner.courseLength = ReadKilometres(Field(fields, c.courseLength));
  // Without a count, every pair given is a control of the course. A row that gives fewer
  // pairs than its count ends in one missing punch, so that its finish leg stays unknown;
  // its punches never outnumber its fields, whatever the count claims. The last pair may
  // lack its punch field: that punch is missing.
  const std::size_t fieldCount = fields.size();
  const std::size_t first = static_cast<std::size_t>(c.finishPunch) + 1;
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
      punches[k] = ReadTime(std::string_view(base + codeEnd + 1, punchEnd - codeEnd - 1), kMissingPunch);
      start = punchEnd + 1;
    }
  }
  for (; k < whole; ++k) {
    const std::uint32_t codeEnd = ends[2 * k];
    const std::uint32_t punchEnd = ends[2 * k + 1];
    out = CopyShort(out, CsvFields::Trim(std::string_view(base + start, codeEnd - start)));
    *out++ = ';';
    punches[k] = ReadTime(CsvFields::Trim(std::string_view(base + codeEnd + 1, punchEnd - codeEnd - 1)), kMissingPunch);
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
}

}  // namespace

bool LooksLikeOeCsv(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t pos = 0;
  std::string_view line;
  if (!NextLine(bytes, pos, line) || std::count(line.begin(), line.end(), ';') < 2) return false;
  CsvFields header;
  header.Cut(line);
  const Columns c = FindColumns(header);
  return c.surname != kNone || c.firstName != kNone || c.className != kNone || c.classifier != kNone ||
         c.finishPunch != kNone || Find(header, {"stno", "stnr", "chip"}) != kNone;
}

namespace {

// Reads the rows of body, whole lines, into event: classes in the order of their first rows.
void ReadRows(std::string_view body, const Columns& columns, Event& event) {
  std::map<std::string, std::size_t, std::less<>> classIndex;
  constexpr std::size_t kNoClass = static_cast<std::size_t>(-1);
  std::size_t current = kNoClass;
  std::string relayName;
  std::string codes;
  CsvFields fields;
  std::size_t pos = 0;
  while (pos < body.size()) {
    const std::string_view line = fields.CutLine(body, pos);
    if (TrimBlanks(line).empty()) continue;
    std::string_view className = Field(fields, columns.className);
    if (columns.leg != kNone) {
      relayName.assign(className);
      relayName += '-';
      relayName += Field(fields, columns.leg);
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
    EventClass& eventClass = event.classes[current];
    int controls = -1;
    Runner& runner = eventClass.runners.emplace_back(event.Storage());
    ReadRunner(fields, columns, runner, controls, codes);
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

// What one part of the file gave.
struct PartRead {
  Event event;
  bool utf8 = true;
  std::exception_ptr failure;
};

// Checks each part of body for UTF-8 (when check says so) and reads its rows, the large
// parts after the first each on a thread of its own (in this one where no thread can be had).
// False when a part is not UTF-8; the event is then left empty.
bool ReadParts(std::string_view body, const Columns& columns, std::size_t partCount, bool check, Event& event) {
  const std::vector<std::string_view> parts = SplitAtLines(body, partCount);
  std::vector<PartRead> reads(parts.size());
  const auto readPart = [&](std::size_t k) {
    try {
      reads[k].utf8 = !check || IsValidUtf8(parts[k]);
      if (reads[k].utf8) ReadRows(parts[k], columns, reads[k].event);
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
  std::map<std::string, std::size_t, std::less<>> classIndex;
  for (PartRead& read : reads) AppendPart(event, read.event, classIndex);
  return true;
}

// Reads text, a whole export, with its rows in up to partCount parts. False with error set
// when the header lacks a needed column; false with error untouched when check is on and
// the text is not UTF-8.
bool ReadText(std::string_view text, std::size_t partCount, bool check, Event& event, ReadError& error) {
  std::size_t pos = 0;
  std::string_view line;
  if (!NextLine(text, pos, line)) {
    error.failure = ReadFailure::kBadContent;
    error.detail = "no header line";
    return false;
  }
  if (check && !IsValidUtf8(text.substr(0, std::min(pos, text.size())))) return false;
  CsvFields header;
  header.Cut(line);
  const Columns columns = FindColumns(header);
  if (const std::string missing = MissingColumns(columns); !missing.empty()) {
    error.failure = ReadFailure::kBadContent;
    error.line = 1;
    error.detail = "missing columns: " + missing;
    error.missingColumns = missing;
    return false;
  }
  return ReadParts(text.substr(std::min(pos, text.size())), columns, partCount, check, event);
}

}  // namespace

bool ReadOeCsvInParts(std::string_view bytes, Event& event, ReadError& error, std::size_t parts) {
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  parts = std::max<std::size_t>(parts, 1);
  // Well-formed UTF-8 is read where it stands, checked part by part as its rows are read;
  // any other text is converted whole and read again.
  if (ReadText(text, parts, true, event, error)) return true;
  if (error.failure != ReadFailure::kNone) return false;
  event = Event();
  const std::string converted = DecodeExportText(text);
  return ReadText(converted, parts, false, event, error);
}

bool ReadOeCsv(std::string_view bytes, Event& event, ReadError& error) {
  // A part of the rows for each processor, a few megabytes each at least: thread start-up
  // is worth it only then.
  constexpr std::size_t kBytesPerPart = std::size_t{2} << 20;
  const std::size_t parts = std::min({UsableProcessors(), bytes.size() / kBytesPerPart, std::size_t{8}});
  return ReadOeCsvInParts(bytes, event, error, parts);
}

}  // namespace formats
