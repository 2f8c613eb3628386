// The QLX reader: one pass over the file, one line in memory at a time.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "data/model/formatted_input.h"
#include "data/model/in_place_fields.h"
#include "data/model/line_reader.h"
#include "data/model/result_file.h"
#include "data/model/text_routines.h"

namespace virelka {

namespace {

constexpr int kNotGiven = -1;

struct HeaderValues {
  std::int32_t nameColumn = kNotGiven;
  std::int32_t nameWidth = kNotGiven;
  std::int32_t resultColumn = kNotGiven;
  std::int32_t resultWidth = kNotGiven;
  std::int32_t splitsColumn = kNotGiven;

  bool Complete() const {
    return nameColumn >= 1 && nameWidth >= 1 && resultColumn >= 1 && resultWidth >= 1 && splitsColumn >= 1;
  }
};

// The line as read and the same line without its leading blanks, numbered from 1. Both
// are views into the reader's buffer, valid until the next line is read, and both are
// NUL-terminated texts, as the text routines want them.
class NumberedLines {
 public:
  explicit NumberedLines(LineReader& reader) : m_reader(reader) {}

  bool Next() {
    if (!m_reader.Next(line)) return false;
    ++number;
    // Every routine here works on NUL-terminated text, so a NUL byte ends the line's
    // text wherever it stands; cutting it once keeps the lengths and the columns in
    // agreement with what those routines see.
    line = std::string_view(line.data());
    std::size_t lead = 0;
    while (lead < line.size() && IsBlank(line[lead])) ++lead;
    trimmed = line.substr(lead);
    return true;
  }

  /// Skips blank lines; false when the input ends first.
  bool NextNonBlank() {
    while (Next()) {
      if (!trimmed.empty()) return true;
    }
    return false;
  }

  int number = 0;
  std::string_view line;
  std::string_view trimmed;

 private:
  LineReader& m_reader;
};

// A header line (mark "@"); false when it is not accepted.
bool ReadHeaderLine(std::string_view trimmed, HeaderValues& header) {
  const char* cursor = trimmed.data() + 1;
  std::string keyword;
  if (!NextToken(cursor, keyword)) return false;
  std::int32_t v[2] = {};
  if (keyword == "NAME" || keyword == "RESULT") {
    if (ScanNumbers(cursor, kTwoNumbersPattern, v) != 2 || v[0] < 0 || v[1] <= 0) return false;
    (keyword == "NAME" ? header.nameColumn : header.resultColumn) = v[0];
    (keyword == "NAME" ? header.nameWidth : header.resultWidth) = v[1];
    return true;
  }
  if (keyword == "SPLITS") {
    if (ScanNumbers(cursor, kOneNumberPattern, v) != 1 || v[0] < 0) return false;
    header.splitsColumn = v[0];
    return true;
  }
  return false;
}

struct GroupLine {
  std::string name;
  std::int32_t controls = 0;
  std::int32_t length = 0;
};

// A group line (mark "#"); false when it is not accepted.
bool ReadGroupLine(std::string_view trimmed, GroupLine& group) {
  const char* cursor = trimmed.data() + 1;
  std::string name;
  if (!NextCommaField(cursor, name) || name.size() > static_cast<std::size_t>(kMaxGroupNameBytes)) return false;
  std::string field;
  std::int32_t controls = 0;
  if (!NextCommaField(cursor, field) || ScanNumbers(field.c_str(), kControlsPattern, {&controls, 1}) != 1 ||
      controls <= 0) {
    return false;
  }
  std::int32_t v[2] = {};
  if (!NextCommaField(cursor, field) || ScanNumbers(field.c_str(), kLengthPattern, v) != 2 || v[0] < 0 || v[1] < 0) {
    return false;
  }
  // A length that does not fit a course key is refused like a number that does not fit.
  const std::int64_t metres = std::int64_t{v[0]} * 1000 + v[1];
  if (metres > std::numeric_limits<std::int32_t>::max()) return false;
  group.name = name;
  group.controls = controls;
  group.length = static_cast<std::int32_t>(metres);
  return true;
}

// The fields of a runner line that decide whether it is used. The columns count in the
// line as read. This runs for nearly every line of a file, so the fields are read where
// they stand: ColumnView, HourMinSecInColumn and NextMinSec give what ColumnField,
// ParseHourMinSec and NextToken with ParseMinSec give.
struct RunnerLine {
  std::string_view name;
  std::int32_t result = 0;
  const char* legs = nullptr;  ///< where the leg times begin
};

// False when the line is skipped.
bool ReadRunnerLine(const NumberedLines& lines, const HeaderValues& header, RunnerLine& runner) {
  const auto length = static_cast<std::int64_t>(lines.trimmed.size());
  if (length < header.nameColumn || length < header.resultColumn || length < header.splitsColumn) return false;
  // The trimmed line is never longer than the line, so every column start lies inside
  // the line or on its terminating NUL.
  const char* text = lines.line.data();
  runner.name = ColumnView(text + (header.nameColumn - 1), header.nameWidth);
  if (runner.name.empty() || runner.name.size() > static_cast<std::size_t>(kMaxRunnerNameBytes)) return false;
  runner.result = HourMinSecInColumn(text + (header.resultColumn - 1), header.resultWidth);
  if (runner.result == 0) return false;
  runner.legs = text + (header.splitsColumn - 1);
  return true;
}

}  // namespace

int CResultFile::Parse(const char* filePath) {
  LineReader reader;
  if (!reader.Open(filePath)) {
    lastError.failure = reader.TooLarge() ? virelka::LoadFailure::kTooLarge : virelka::LoadFailure::kCannotOpen;
    lastError.systemError = reader.OpenError();
    return -1;
  }
  path = filePath;
  NumberedLines lines(reader);
  HeaderValues header;
  // Reading that stopped at a limit is no end of the file: the line being read is refused.
  const auto tooLarge = [&] {
    lastError.failure = virelka::LoadFailure::kTooLarge;
    lastError.line = lines.number + 1;
    return lastError.line;
  };

  if (lines.NextNonBlank()) {
    std::int32_t version = 0;
    if (ScanNumbers(lines.trimmed.data(), kVersionPattern, {&version, 1}) != 1 || version != 1) return lines.number;
    while (lines.NextNonBlank()) {
      if (lines.trimmed[0] != '@') {
        title = lines.trimmed;
        break;
      }
      if (!ReadHeaderLine(lines.trimmed, header)) return lines.number;
    }
  }
  if (reader.TooLarge()) return tooLarge();
  if (lines.number == 0) return -1;
  if (!header.Complete()) return lines.number;

  GroupLine current;
  // The course and group list of the current group line, looked up at its first
  // accepted runner: until the next group line every runner goes to the same course, and
  // adding the group name again would change nothing. No other course is created
  // meanwhile, so the reference stays valid.
  CCourse* course = nullptr;
  while (lines.NextNonBlank()) {
    if (lines.trimmed[0] == '#') {
      if (!ReadGroupLine(lines.trimmed, current)) return lines.number;
      course = nullptr;
      continue;
    }
    RunnerLine runner;
    if (!ReadRunnerLine(lines, header, runner)) continue;
    if (course == nullptr) {
      course = &courses.FindOrAdd(current.controls, current.length);
      course->groups.Add(current.name);
    }
    // Built where it is kept, saving a copy of every record; a value-initialised record
    // is all zero bytes, as Clear leaves it.
    RunnerRecord& record = course->runners.emplace_back();
    record.SetGroup(current.name);
    record.SetName(runner.name);
    record.result = runner.result;
    const int legs = ReadLegTimes(runner.legs, lines.line.data() + lines.line.size(), record.splits, kMaxStoredSplits);
    if (course->legCount < legs) course->legCount = legs;
  }
  if (reader.TooLarge()) return tooLarge();
  courses.SettleLegCounts();
  return 0;
}

}  // namespace virelka
