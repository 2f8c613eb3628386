// OE/OS CSV exports. The columns are found by their header names (English or German
// exports); the control pairs follow the finish punch.

#include "data/formats/oe_csv_reader.h"

#include <algorithm>
#include <cctype>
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

// A clock text as seconds, or fallback when it does not read as one. Any form other than
// "M:SS" to "MMM:SS" goes to ReadClockText.
std::int32_t ReadOtherTime(std::string_view text, std::int32_t fallback) {
  const auto time = ReadClockText(text);
  return time ? *time : fallback;
}

// The "M:SS" to "MMM:SS" of nearly every punch, read from the eight bytes that end with the
// text (the caller knows they are there) without a branch per byte: each byte XOR '0' is
// its digit, the colon's is 10, and the bytes before the text are masked out.
inline std::optional<std::int32_t> ReadShortClock(const char* text, std::size_t n) {
  if (n < 4 || n > 6) return std::nullopt;
  std::uint64_t word;
  std::memcpy(&word, text + n - 8, 8);
  const std::uint64_t mine = ~std::uint64_t{0} << (8 * (8 - n));
  const std::uint64_t values = (word ^ 0x3030303030303030ull) & mine;
  if (((values >> 40) & 0xFF) != 10) return std::nullopt;  // the colon
  // Every other byte must be 0 to 9, and the tens of seconds 0 to 5.
  const std::uint64_t digits = values & ~(std::uint64_t{0xFF} << 40);
  if ((((digits + 0x7676767676767676ull) | digits) & 0x8080808080808080ull) != 0) return std::nullopt;
  const auto byte = [digits](int i) { return static_cast<std::int32_t>((digits >> (8 * i)) & 0xFF); };
  if (byte(6) > 5) return std::nullopt;
  return (byte(2) * 100 + byte(3) * 10 + byte(4)) * 60 + byte(6) * 10 + byte(7);
}

// A field's clock text as seconds, or fallback. behind is how many bytes of the line stand
// before the field's end, so that the short form may be read as one word.
inline std::int32_t ReadTime(std::string_view text, std::size_t behind, std::int32_t fallback) {
  if (behind >= 8) {
    if (const auto time = ReadShortClock(text.data(), text.size())) return *time;
  }
  return ReadOtherTime(text, fallback);
}

// Copies text to out and returns the end: control codes are a few bytes, and two
// overlapping loads and stores copy them without a call.
inline char* CopyShort(char* out, std::string_view text) {
  const std::size_t n = text.size();
  const char* in = text.data();
  if (n >= 4 && n <= 8) {
    std::uint32_t head;
    std::uint32_t tail;
    std::memcpy(&head, in, 4);
    std::memcpy(&tail, in + n - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + n - 4, &tail, 4);
  } else if (n >= 2 && n < 4) {
    std::uint16_t head;
    std::uint16_t tail;
    std::memcpy(&head, in, 2);
    std::memcpy(&tail, in + n - 2, 2);
    std::memcpy(out, &head, 2);
    std::memcpy(out + n - 2, &tail, 2);
  } else if (n == 1) {
    *out = *in;
  } else if (n > 8) {
    std::memcpy(out, in, n);
  }
  return out + n;
}

// Fills runner, a new element of its class, from the row's fields; codes is kept from row
// to row for the control codes.
void ReadRunner(const CsvFields& fields, const Columns& c, Runner& runner, int& controls, std::string& codes) {
  const auto behind = [&fields](std::string_view field) {
    return static_cast<std::size_t>(field.data() + field.size() - fields.Base());
  };
  if (c.surname != kNone || c.firstName != kNone) {
    JoinName(Field(fields, c.surname), Field(fields, c.firstName), runner.name);
  } else {
    runner.name.assign(Field(fields, c.name));
  }
  const std::string_view time = Field(fields, c.time);
  runner.result = ReadTime(time, behind(time), 0);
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
  std::size_t room = 2;
  if (pairs > 0) {
    const std::string_view firstCode = fields.Raw(first);
    const std::string_view lastCode = fields.Raw(first + 2 * (pairs - 1));
    room += static_cast<std::size_t>(lastCode.data() + lastCode.size() - firstCode.data());
  }
  if (codes.size() < room) codes.resize(std::max(room, 2 * codes.size()));
  char* out = codes.data();
  for (std::size_t k = 0; k < pairs; ++k) {
    const std::size_t column = first + 2 * k;
    out = CopyShort(out, CsvFields::Trim(fields.Raw(column)));
    *out++ = ';';
    if (column + 1 < fieldCount) {
      const std::string_view punch = CsvFields::Trim(fields.Raw(column + 1));
      punches[k] = ReadTime(punch, behind(punch), kMissingPunch);
    } else {
      punches[k] = kMissingPunch;
    }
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

bool ReadOeCsv(std::string_view bytes, Event& event, ReadError& error) {
  // Well-formed UTF-8 is read where it stands; other bytes are converted first. Either way
  // the whole text is checked once here, and no field is looked at for its encoding again.
  std::string converted;
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!IsValidUtf8(text)) {
    converted = DecodeExportText(text);
    text = converted;
  }
  std::size_t pos = 0;
  std::string_view line;
  CsvFields fields;
  if (!NextLine(text, pos, line)) {
    error.failure = ReadFailure::kBadContent;
    error.detail = "no header line";
    return false;
  }
  fields.Cut(line);
  const Columns columns = FindColumns(fields);
  if (const std::string missing = MissingColumns(columns); !missing.empty()) {
    error.failure = ReadFailure::kBadContent;
    error.line = 1;
    error.detail = "missing columns: " + missing;
    error.missingColumns = missing;
    return false;
  }
  std::map<std::string, std::size_t, std::less<>> classIndex;
  constexpr std::size_t kNoClass = static_cast<std::size_t>(-1);
  std::size_t current = kNoClass;
  std::string relayName;
  std::string codes;
  while (pos < text.size()) {
    line = fields.CutLine(text, pos);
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
  return true;
}

}  // namespace formats
