// OE/OS CSV exports. The columns are found by their header names (English or German
// exports); the control pairs follow the finish punch.

#include "data/formats/oe_csv_reader.h"

#include <algorithm>
#include <cctype>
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

std::string_view Field(const CsvFields& fields, int column) {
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
std::int32_t ReadTime(std::string_view text, std::int32_t fallback) {
  const std::size_t n = text.size();
  const auto digit = [&text](std::size_t i) { return static_cast<unsigned>(text[i] - '0'); };
  if (n >= 4 && n <= 6 && text[n - 3] == ':' && digit(n - 2) <= 5 && digit(n - 1) <= 9) {
    std::int32_t minutes = 0;
    bool digits = true;
    for (std::size_t i = 0; i + 3 < n; ++i) {
      digits = digits && digit(i) <= 9;
      minutes = minutes * 10 + static_cast<std::int32_t>(digit(i));
    }
    if (digits) return minutes * 60 + static_cast<std::int32_t>(digit(n - 2) * 10 + digit(n - 1));
  }
  const auto time = ReadClockText(text);
  return time ? *time : fallback;
}

// The control codes of the row's pairs, each ended by ';', sized once.
void ReadControlCodes(const CsvFields& fields, std::size_t first, std::size_t pairs, bool cut, std::string& codes) {
  std::size_t length = pairs + (cut ? 1 : 0);
  for (std::size_t k = 0; k < pairs; ++k) length += fields[first + 2 * k].size();
  codes.resize(length);
  char* out = codes.data();
  for (std::size_t k = 0; k < pairs; ++k) {
    const std::string_view code = fields[first + 2 * k];
    out = std::copy(code.begin(), code.end(), out);
    *out++ = ';';
  }
  if (cut) *out = ';';
}

// Fills runner, a new element of its class, from the row's fields.
void ReadRunner(const CsvFields& fields, const Columns& c, Runner& runner, int& controls) {
  runner.name = c.surname != kNone || c.firstName != kNone
                    ? JoinName(Field(fields, c.surname), Field(fields, c.firstName))
                    : std::string(Field(fields, c.name));
  runner.result = ReadTime(Field(fields, c.time), 0);
  const std::string_view classifier = Field(fields, c.classifier);
  runner.ok = classifier.empty() ? IsNumber(Field(fields, c.place)) : classifier == "0";
  const auto count = ReadSecondsText(Field(fields, c.courseControls));
  controls = count ? std::min(*count, 1000) : -1;
  runner.courseLength = ReadKilometres(Field(fields, c.courseLength));
  // Without a count, every pair given is a control of the course. A row that gives fewer
  // pairs than its count ends in one missing punch, so that its finish leg stays unknown;
  // its punches never outnumber its fields, whatever the count claims.
  const std::size_t first = static_cast<std::size_t>(c.finishPunch) + 1;
  const std::size_t available = fields.size() > first ? (fields.size() - first + 1) / 2 : 0;
  const bool cut = controls >= 0 && static_cast<std::size_t>(controls) > available;
  const std::size_t pairs = controls >= 0 && !cut ? static_cast<std::size_t>(controls) : available;
  runner.punches.reserve(pairs + (cut ? 1 : 0));
  for (std::size_t k = 0; k < pairs; ++k) runner.punches.push_back(ReadTime(fields[first + 2 * k + 1], kMissingPunch));
  if (cut) runner.punches.push_back(kMissingPunch);
  ReadControlCodes(fields, first, pairs, cut, runner.controlCodes);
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
    Runner& runner = eventClass.runners.emplace_back();
    ReadRunner(fields, columns, runner, controls);
    if (eventClass.controls < 0) eventClass.controls = controls;
    if (eventClass.length == 0) eventClass.length = runner.courseLength;
  }
  return true;
}

}  // namespace formats
