// The QLX reader: one pass over the file, one line in memory at a time.

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "window/model/formatted_input.h"
#include "window/model/course.h"
#include "window/model/in_place_fields.h"
#include "window/model/line_reader.h"
#include "window/model/result_file.h"
#include "window/model/text_routines.h"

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
    std::size_t textLength = 0;
    if (!m_reader.Next(line, textLength)) return false;
    ++number;
    // Every routine here works on NUL-terminated text, so a NUL byte ends the line's
    // text wherever it stands; cutting it once keeps the lengths and the columns in
    // agreement with what those routines see.
    line = line.substr(0, textLength);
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
  const char* lineEnd = text + lines.line.size();
  runner.name = ColumnView(text + (header.nameColumn - 1), lineEnd, header.nameWidth);
  if (runner.name.empty() || runner.name.size() > static_cast<std::size_t>(kMaxRunnerNameBytes)) return false;
  runner.result = HourMinSecInColumn(text + (header.resultColumn - 1), lineEnd, header.resultWidth);
  if (runner.result == 0) return false;
  runner.legs = text + (header.splitsColumn - 1);
  return true;
}

// The runner records as the reader builds them: each in one scratch record, appended to
// its course whole, with the finish-leg measure of SettleLegCount taken on the way, so
// that no record is written twice and the records are not walked again at the end.
class RecordBuilder {
 public:
  RecordBuilder() { m_scratch.Clear(); }

  void SetGroup(std::string_view group) {
    std::memset(m_scratch.group, 0, sizeof m_scratch.group);
    m_scratch.SetGroup(group);
  }

  /// Appends the runner to course (1-based position) with its leg times read from legs
  /// to the line's end; returns the number of leg times stored.
  int Append(CCourse& course, int position, const RunnerLine& runner, const char* lineEnd) {
    // The bytes after a text's NUL stay zero, as in a cleared record.
    std::memset(m_scratch.name, 0, sizeof m_scratch.name);
    m_scratch.SetName(runner.name);
    m_scratch.result = runner.result;
    // The line reader keeps readable bytes after every line.
    const int legs = ReadPaddedLegTimes(runner.legs, lineEnd, m_scratch.splits, kMaxStoredSplits);
    // The slots after the last leg time are 0; only those the previous record used
    // need clearing.
    for (int i = legs; i < m_previousLegs; ++i) m_scratch.splits[i] = 0;
    m_previousLegs = legs;
    course.runners.push_back(m_scratch);
    if (static_cast<std::size_t>(position) > m_finishLegs.size())
      m_finishLegs.resize(static_cast<std::size_t>(position), 0);
    std::int32_t& found = m_finishLegs[static_cast<std::size_t>(position - 1)];
    const std::int32_t index = FinishLeg(legs);
    if (index > found) found = index;
    return legs;
  }

  /// FinishLegIndex of the scratch record, whose slots from legs on are 0. Nearly every
  /// record has only positive leg times, whose running sum first reaches the result at
  /// the last one or never: those are told from the total at once.
  std::int32_t FinishLeg(int legs) const {
    if (legs == 0) return 0;
    std::int64_t total = 0;
    std::int32_t smallest = m_scratch.splits[0];
    for (int i = 0; i < legs; ++i) {
      total += m_scratch.splits[i];
      smallest = smallest < m_scratch.splits[i] ? smallest : m_scratch.splits[i];
    }
    if (smallest > 0) {
      if (total < m_scratch.result) return legs < kMaxStoredSplits ? legs : -1;
      if (total - m_scratch.splits[legs - 1] < m_scratch.result) return legs - 1;
    }
    return FinishLegIndex(m_scratch);
  }

  /// SettleLegCounts from the measures taken.
  void SettleLegCounts(CCourseCatalogue& courses) const {
    for (std::size_t i = 0; i < m_finishLegs.size(); ++i) {
      CCourse& course = courses.Item(static_cast<int>(i) + 1);
      const std::int32_t found = m_finishLegs[i];
      if (found > 0 && course.legCount > found) course.legCount = found;
    }
  }

 private:
  RunnerRecord m_scratch;
  int m_previousLegs = 0;
  std::vector<std::int32_t> m_finishLegs;  // by course position - 1
};

// A file or line over the reader's limits, at the line being read.
int TooLarge(LoadError& error, int line) {
  error.failure = LoadFailure::kTooLarge;
  error.line = line;
  return line;
}

}  // namespace

int CResultFile::Parse(const char* filePath) {
  LineReader reader;
  if (!reader.Open(filePath)) {
    lastError.failure = reader.TooLarge() ? LoadFailure::kTooLarge : LoadFailure::kCannotOpen;
    lastError.systemError = reader.OpenError();
    return -1;
  }
  path = filePath;
  NumberedLines lines(reader);
  HeaderValues header;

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
  if (reader.TooLarge()) return TooLarge(lastError, lines.number + 1);
  if (lines.number == 0) return -1;
  if (!header.Complete()) return lines.number;

  GroupLine current;
  RecordBuilder records;
  // The course of the current group line, looked up at its first accepted runner: until
  // the next group line every runner goes to the same course, and adding the group name
  // again would change nothing. No other course is created meanwhile, so the reference
  // stays valid.
  CCourse* course = nullptr;
  int position = 0;
  while (lines.NextNonBlank()) {
    if (lines.trimmed[0] == '#') {
      if (!ReadGroupLine(lines.trimmed, current)) return lines.number;
      records.SetGroup(current.name);
      course = nullptr;
      continue;
    }
    RunnerLine runner;
    if (!ReadRunnerLine(lines, header, runner)) continue;
    if (course == nullptr) {
      position = courses.FindOrAddPosition(current.controls, current.length);
      course = &courses.Item(position);
      course->groups.Add(current.name);
    }
    const int legs = records.Append(*course, position, runner, lines.line.data() + lines.line.size());
    if (course->legCount < legs) course->legCount = legs;
  }
  if (reader.TooLarge()) return TooLarge(lastError, lines.number + 1);
  records.SettleLegCounts(courses);
  return 0;
}

}  // namespace virelka
