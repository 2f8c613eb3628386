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
#include "data/formats/text_decoding.h"

namespace formats {
namespace {

constexpr int kNone = -1;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Cuts one line into fields at semicolons; a field in double quotes may hold semicolons,
// and a doubled quote inside it stands for one.
void SplitFields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t pos = 0;
  for (;;) {
    std::string field;
    if (pos < line.size() && line[pos] == '"') {
      ++pos;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += line[pos++];
      }
      const std::size_t end = line.find(';', pos);
      pos = end == std::string_view::npos ? line.size() : end;
    } else {
      const std::size_t end = line.find(';', pos);
      field.assign(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
      pos = end == std::string_view::npos ? line.size() : end;
    }
    fields.emplace_back(TrimBlanks(field));
    if (pos >= line.size()) break;
    ++pos;  // the semicolon
  }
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

int Find(const std::vector<std::string>& header, std::initializer_list<const char*> names) {
  for (const char* wanted : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (Lower(header[i]) == wanted) return static_cast<int>(i);
    }
  }
  return kNone;
}

Columns FindColumns(const std::vector<std::string>& header) {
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

std::string_view Field(const std::vector<std::string>& fields, int column) {
  return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? std::string_view(fields[column]) : std::string_view();
}

bool IsNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "4.5", "4,500" or "4500" as metres: a length without a decimal point above 100 is metres.
std::int32_t ReadKilometres(std::string_view text) {
  std::string number(TrimBlanks(text));
  std::replace(number.begin(), number.end(), ',', '.');
  if (number.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || !(value > 0) || value > 1e6) return 0;
  const bool metres = number.find('.') == std::string::npos && value > 100;
  return static_cast<std::int32_t>(metres ? value : value * 1000 + 0.5);
}

Runner ReadRunner(const std::vector<std::string>& fields, const Columns& c, int& controls) {
  Runner runner;
  runner.name = c.surname != kNone || c.firstName != kNone ? JoinName(Field(fields, c.surname), Field(fields, c.firstName))
                                                           : std::string(Field(fields, c.name));
  const auto time = ReadClockText(Field(fields, c.time));
  runner.result = time ? *time : 0;
  const std::string_view classifier = Field(fields, c.classifier);
  runner.ok = classifier.empty() ? IsNumber(Field(fields, c.place)) : classifier == "0";
  const auto count = ReadSecondsText(Field(fields, c.courseControls));
  controls = count ? std::min(*count, 1000) : -1;
  runner.courseLength = ReadKilometres(Field(fields, c.courseLength));
  // Without a count, every pair given is a control of the course.
  const std::size_t first = static_cast<std::size_t>(c.finishPunch) + 1;
  const std::size_t available = fields.size() > first ? (fields.size() - first) / 2 : 0;
  const std::size_t pairs = controls >= 0 ? static_cast<std::size_t>(controls) : available;
  for (std::size_t k = 0; k < pairs; ++k) {
    const std::string_view code = Field(fields, static_cast<int>(first + 2 * k));
    const auto punch = ReadClockText(Field(fields, static_cast<int>(first + 2 * k + 1)));
    runner.punches.push_back(punch ? *punch : kMissingPunch);
    runner.controlCodes.emplace_back(code);
  }
  return runner;
}

}  // namespace

bool LooksLikeOeCsv(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t pos = 0;
  std::string_view line;
  if (!NextLine(bytes, pos, line) || std::count(line.begin(), line.end(), ';') < 2) return false;
  std::vector<std::string> header;
  SplitFields(line, header);
  const Columns c = FindColumns(header);
  return c.surname != kNone || c.firstName != kNone || c.className != kNone || c.classifier != kNone ||
         c.finishPunch != kNone || Find(header, {"stno", "stnr", "chip"}) != kNone;
}

bool ReadOeCsv(std::string_view bytes, Event& event, ReadError& error) {
  const std::string text = DecodeExportText(bytes);
  std::size_t pos = 0;
  std::string_view line;
  std::vector<std::string> fields;
  if (!NextLine(text, pos, line)) {
    error.failure = ReadFailure::kBadContent;
    error.detail = "no header line";
    return false;
  }
  SplitFields(line, fields);
  const Columns columns = FindColumns(fields);
  if (const std::string missing = MissingColumns(columns); !missing.empty()) {
    error.failure = ReadFailure::kBadContent;
    error.line = 1;
    error.detail = "missing columns: " + missing;
    error.missingColumns = missing;
    return false;
  }
  std::map<std::string, std::size_t> classIndex;
  int lineNumber = 1;
  while (NextLine(text, pos, line)) {
    ++lineNumber;
    if (TrimBlanks(line).empty()) continue;
    SplitFields(line, fields);
    std::string className(Field(fields, columns.className));
    if (columns.leg != kNone) className += "-" + std::string(Field(fields, columns.leg));
    auto [at, added] = classIndex.try_emplace(className, event.classes.size());
    if (added) event.classes.emplace_back().name = className;
    EventClass& eventClass = event.classes[at->second];
    int controls = -1;
    eventClass.runners.push_back(ReadRunner(fields, columns, controls));
    if (eventClass.controls < 0) eventClass.controls = controls;
    if (eventClass.length == 0) eventClass.length = eventClass.runners.back().courseLength;
  }
  return true;
}

}  // namespace formats
