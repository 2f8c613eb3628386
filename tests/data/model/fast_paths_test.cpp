// The reader's fast paths give what the plain routines give: the in-place column and
// leg-time readers against ColumnField, ParseHourMinSec, NextToken and ParseMinSec, and
// Load against a reading of the same files built from those routines alone, line by
// line from a copy of the whole file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/model/formatted_input.h"
#include "data/model/in_place_fields.h"
#include "data/model/result_file.h"
#include "data/model/text_routines.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace virelka {

namespace {

using std::string_literals::operator""s;
using testing_support::TempDir;
using testing_support::WriteBytes;

// ---------------------------------------------------------------- the plain reading

// The lines of a file's bytes as a text stream cuts them: LF ends a line, a CR right
// before it goes, 0x1A ends the input, the last line needs no line end.
std::vector<std::string> SplitLines(std::string bytes) {
  if (const auto mark = bytes.find('\x1A'); mark != std::string::npos) bytes.resize(mark);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    std::string line = bytes.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    // A last line without LF keeps its CR: "a\r\n" gives "a", but "a\r" at the end of the input
    // stays two characters.
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps CR, LF and 0x1A as they are, since SplitLines is the one to interpret them.
  // A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The reader written plainly with the text routines: a copy of every line and of its
// trimmed form, every field and token copied and read through the pattern reader.
int PlainParse(const std::string& path, CResultFile& file) {
  const std::vector<std::string> all = SplitLines(ReadBytes(path));
  file.path = path;
  std::size_t next = 0;
  // Counts the lines taken, blank ones included. A refusal returns this number, so it is the line
  // where the reading stopped, and Load must return the same one.
  int number = 0;
  std::string line;
  std::string trimmed;
  const auto nextNonBlank = [&] {
    while (next < all.size()) {
      line = all[next++];
      ++number;
      // A NUL ends the line for the text routines, so what follows it is dropped here too;
      // otherwise the length checks would count bytes that no routine reads.
      line.resize(std::strlen(line.c_str()));
      // Both forms are kept: trimmed tells what kind of line it is, while columns are counted in
      // the untrimmed line.
      trimmed = line;
      TrimLeft(trimmed);
      if (!trimmed.empty()) return true;
    }
    return false;
  };
  std::int32_t nameColumn = -1, nameWidth = -1, resultColumn = -1, resultWidth = -1, splitsColumn = -1;
  if (nextNonBlank()) {
    std::int32_t version = 0;
    if (ScanNumbers(trimmed.c_str(), kVersionPattern, {&version, 1}) != 1 || version != 1) return number;
    while (nextNonBlank()) {
      // The first line without '@' ends the header and is the title, whatever it holds; even a
      // line beginning with '#' is taken as the title here.
      if (trimmed[0] != '@') {
        file.title = trimmed;
        break;
      }
      const char* cursor = trimmed.c_str() + 1;
      std::string keyword;
      if (!NextToken(cursor, keyword)) return number;
      std::int32_t v[2] = {};
      if (keyword == "NAME" || keyword == "RESULT") {
        // A start column of 0 passes this check and is refused after the header instead, so the
        // line number returned is then the last line read, usually the title's, and not the
        // directive's own.
        if (ScanNumbers(cursor, kTwoNumbersPattern, v) != 2 || v[0] < 0 || v[1] <= 0) return number;
        (keyword == "NAME" ? nameColumn : resultColumn) = v[0];
        (keyword == "NAME" ? nameWidth : resultWidth) = v[1];
      } else if (keyword == "SPLITS") {
        if (ScanNumbers(cursor, kOneNumberPattern, v) != 1 || v[0] < 0) return number;
        splitsColumn = v[0];
      } else {
        return number;
      }
    }
  }
  // No line at all gives -1. A file of blank lines has a count above 0 and fails at the next check
  // with the number of its last line.
  if (number == 0) return -1;
  // Columns count from 1, and -1 marks a directive that never came, so one test catches both a
  // missing column and a column 0. It also keeps the column - 1 offsets below from going negative.
  if (nameColumn < 1 || nameWidth < 1 || resultColumn < 1 || resultWidth < 1 || splitsColumn < 1) return number;
  std::string group;
  std::int32_t controls = 0;
  std::int32_t length = 0;
  while (nextNonBlank()) {
    if (trimmed[0] == '#') {
      const char* cursor = trimmed.c_str() + 1;
      std::string name;
      std::string field;
      std::int32_t c = 0;
      std::int32_t v[2] = {};
      // A malformed group line refuses the whole file, unlike a malformed runner line, which is
      // skipped.
      if (!NextCommaField(cursor, name) || name.size() > 10) return number;
      if (!NextCommaField(cursor, field) || ScanNumbers(field.c_str(), kControlsPattern, {&c, 1}) != 1 || c <= 0) {
        return number;
      }
      // The sum is taken in 64 bits because it may not fit in 32: parts 2147483 and 647 give
      // exactly 2147483647 and pass, while 648 in place of 647 is refused. Once it has passed, the
      // 32-bit product below cannot overflow.
      if (!NextCommaField(cursor, field) || ScanNumbers(field.c_str(), kLengthPattern, v) != 2 || v[0] < 0 ||
          v[1] < 0 || std::int64_t{v[0]} * 1000 + v[1] > 2147483647) {
        return number;
      }
      // These three hold for the runner lines that follow, until the next group line. Runners
      // before the first group line get an empty group and a course of 0 controls and length 0.
      group = name;
      controls = c;
      length = v[0] * 1000 + v[1];
      continue;
    }
    RunnerRecord record;
    record.Clear();
    record.SetGroup(group);
    const auto size = static_cast<std::int64_t>(trimmed.size());
    // The length tested is that of the trimmed line, though the fields are read from the untrimmed
    // one: 30 blanks followed by 10 characters are skipped when the splits begin at column 36. As
    // the untrimmed line is never shorter, passing this test also keeps the pointers below inside
    // it.
    if (size < nameColumn || size < resultColumn || size < splitsColumn) continue;
    std::string name;
    if (!ColumnField(line.c_str() + nameColumn - 1, nameWidth, name) || name.size() > 26) continue;
    record.SetName(name);
    record.result = ParseHourMinSec(line.c_str() + resultColumn - 1, resultWidth);
    // A result that reads as 0 leaves the runner out altogether, so a course never gets a runner
    // without a time.
    if (record.result == 0) continue;
    const char* cursor = line.c_str() + splitsColumn - 1;
    std::string token;
    int legs = 0;
    while (legs < 40 && NextToken(cursor, token)) {
      const std::int32_t v = ParseMinSec(token.c_str());
      // The first token that reads as 0 ends the legs, even if good ones follow: "5:00 0:00 6:10"
      // gives one leg. Going on would move later legs to the wrong index.
      if (v == 0) break;
      record.splits[legs++] = v;
    }
    // The course is looked up after the runner has been accepted, so a group whose runners are all
    // skipped adds no course. Looking it up earlier would leave empty courses in the model.
    CCourse& course = file.courses.FindOrAdd(controls, length);
    if (course.legCount < legs) course.legCount = legs;
    course.groups.Add(group);
    course.runners.push_back(record);
  }
  // Has to wait until the last runner is in, since up to here legCount is just the largest number
  // of legs read in each course.
  file.courses.SettleLegCounts();
  return 0;
}

int PlainLoad(const std::string& path, CResultFile& file) {
  file.Clear();
  const int r = std::filesystem::is_regular_file(path) ? PlainParse(path, file) : -1;
  file.loaded = r == 0;
  // PlainParse fills the path, title and courses as it goes, so a refusal at a late line leaves
  // half a model behind. Clearing it means a failed load is compared as an empty one.
  if (r != 0) file.Clear();
  return r;
}

// Every field of a record, the texts' arrays whole (bytes after the NUL included); the
// padding between the fields is no part of the record's value.
std::vector<std::int64_t> Fields(const RunnerRecord& r) {
  std::vector<std::int64_t> fields(std::begin(r.group), std::end(r.group));
  fields.insert(fields.end(), std::begin(r.name), std::end(r.name));
  fields.push_back(r.result);
  fields.insert(fields.end(), std::begin(r.splits), std::end(r.splits));
  return fields;
}

// Everything of the two models.
void ExpectSameModel(const CResultFile& expected, const CResultFile& actual, const std::string& label) {
  EXPECT_EQ(expected.loaded, actual.loaded) << label;
  EXPECT_EQ(expected.path, actual.path) << label;
  EXPECT_EQ(expected.title, actual.title) << label;
  // An ASSERT in a helper leaves the helper, not the test. Here that is enough to keep the loops
  // below from asking for an item that the other model lacks.
  ASSERT_EQ(expected.courses.Count(), actual.courses.Count()) << label;
  // Items count from 1. Courses, groups and runners are compared by position, so the order in
  // which they were first met has to agree too.
  for (int c = 1; expected.courses.Has(c); ++c) {
    const CCourse& e = expected.courses.Item(c);
    const CCourse& a = actual.courses.Item(c);
    EXPECT_EQ(e.key, a.key) << label << " course " << c;
    EXPECT_EQ(e.legCount, a.legCount) << label << " course " << c;
    ASSERT_EQ(e.groups.Count(), a.groups.Count()) << label << " course " << c;
    for (int g = 1; e.groups.Has(g); ++g) EXPECT_EQ(e.groups.Item(g), a.groups.Item(g)) << label;
    ASSERT_EQ(e.runners.size(), a.runners.size()) << label << " course " << c;
    for (std::size_t r = 0; r < e.runners.size(); ++r) {
      EXPECT_EQ(Fields(e.runners[r]), Fields(a.runners[r])) << label << " course " << c << " runner " << r;
    }
  }
}

// ---------------------------------------------------------------- the field readers

// Walks text with NextToken + ParseMinSec and with NextMinSec side by side.
void ExpectSameTokens(const std::string& text, const std::string& label) {
  const char* plain = text.c_str();
  const char* fast = text.c_str();
  // The plain routine stops at the first NUL, so the fast one is given that place as its end, even
  // if the string goes on.
  const char* end = text.c_str() + std::strlen(text.c_str());
  for (int step = 0;; ++step) {
    std::string token;
    const bool plainFound = NextToken(plain, token);
    // An unlikely value to begin with, so that a reader which finds a token but does not set the
    // value is caught.
    std::int32_t value = -12345;
    const bool fastFound = NextMinSec(fast, end, value);
    ASSERT_EQ(plainFound, fastFound) << label << " step " << step;
    // The cursors are compared before the loop ends, so both must also stop at the same byte when
    // no token is left. A different stop would shift the tokens after it.
    ASSERT_EQ(plain - text.c_str(), fast - text.c_str()) << label << " step " << step;
    if (!plainFound) break;
    ASSERT_EQ(ParseMinSec(token.c_str()), value) << label << " token " << token;
  }
}

void ExpectSameColumns(const std::string& text, std::size_t start, int width, const std::string& label) {
  std::string field;
  const bool found = ColumnField(text.c_str() + start, width, field);
  const std::string_view view = ColumnView(text.c_str() + start, width);
  // ColumnView has no separate flag: an empty view is its way to say what ColumnField says with
  // false.
  EXPECT_EQ(found, !view.empty()) << label;
  EXPECT_EQ(field, view) << label;
  EXPECT_EQ(ParseHourMinSec(text.c_str() + start, width), HourMinSecInColumn(text.c_str() + start, width)) << label;
}

// Several entries sit at the edge of 32 bits: 35791394:7 is 35791394 * 60 + 7 = 2147483647, the
// largest value, and :8 is one too many; -35791394:-8 is the smallest. ';' and '/' are the bytes
// right beside ':' and the digits, and bytes from 0x80 up are negative where char is signed. Split
// literals such as "5:\xB5" "07" stop the hex escape from taking in the digits after it.
const char* const kTrickyTokens[] = {
    "5:07", "65:10", "1:75", "-1:30", "12:34:56", "0:00", "307", "-", "word", "+-1:2", ":5", "5:", "1:2:3",
    "00:00", "0:01", "-0:00", "+5:07", "5:+07", "5:-07", "-5:-07", "--5:07", "5::07", "5:0a", "a5:07", "5:07x",
    "05:07", "005:007", "9:59", "99:99", "999:99", "1:0", "1:00", "10:0", "1:000",
    "2147483647:0", "2147483648:0", "35791394:7", "35791394:8", "35791395:0", "-35791394:-8", "-35791394:-9",
    "-2147483648:0", "0:2147483647", "0:2147483648", "0:-2147483648", "1:2147483647", "-1:-2147483648",
    "00000000000000000000001:2", "1:00000000000000000000000000000059", "99999999999999999999:1",
    "1:99999999999999999999", "\xB5:07", "5\xB5:07", "5:\xB5" "07", "5:07\xFF", "\x80", "1:2\x80\x81",
    "5\x3A" "07", "5;07", "5/07", "5:0", ":", "::", "+", "-:", "+:-", "1:-", "9:9", "99:9", "9:99",
};

TEST(FastPathsTest, LegTimeTokensReadAsThePlainRoutines) {
  // What surrounds a token: nothing, blanks and tabs, control bytes below the blank, and in the
  // last pair more characters joined directly to its end.
  const char* const contexts[][2] = {{"", ""}, {"", " 6:10"}, {"  ", "\t7:12 "}, {"\x01", "\x1F"}, {" ", "5:"}};
  for (const char* token : kTrickyTokens) {
    for (const auto& context : contexts) {
      const std::string text = context[0] + std::string(token) + context[1];
      ExpectSameTokens(text, "'" + text + "'");
      // The fast path looks at the bytes after a token; the text may end right there.
      for (std::size_t cut = 0; cut <= text.size(); ++cut) ExpectSameTokens(text.substr(0, cut), "cut " + text);
    }
  }
}

TEST(FastPathsTest, RandomTokensReadAsThePlainRoutines) {
  // The seed is fixed so that a failing round comes again on the next run.
  std::mt19937 random(20261221);
  const std::string alphabet = "0123456789000111999:::::+-  \t\x01\x1F\x20\x21\x7F\x80\xB5\xFF.,x";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int size = static_cast<int>(random() % 40);
    for (int i = 0; i < size; ++i) {
      // One step in twenty adds up to 25 equal digits, far more than the ten that a 32-bit number
      // can have.
      if (random() % 20 == 0) {
        text += std::string(random() % 25 + 1, static_cast<char>('0' + random() % 10));
      } else {
        text += alphabet[random() % alphabet.size()];
      }
    }
    ExpectSameTokens(text, "round " + std::to_string(round));
    // A failed ASSERT in the helper returns to this loop, so without this check the remaining
    // rounds would go on and bury the first failure.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// ReadLegTimes against NextToken + ParseMinSec with the same stop rules. The text sits
// in a heap block of exactly its size, so that the sanitizers see any byte read past it.
void ExpectSameLegTimes(const std::string& text, int capacity, const std::string& label) {
  std::vector<std::int32_t> expected;
  const char* plain = text.c_str();
  std::string token;
  while (static_cast<int>(expected.size()) < capacity && NextToken(plain, token)) {
    // A token worth 0 is used up but not stored, and it ends the reading just as in PlainParse.
    const std::int32_t v = ParseMinSec(token.c_str());
    if (v == 0) break;
    expected.push_back(v);
  }
  const std::size_t length = std::strlen(text.c_str());
  const auto block = std::make_unique<char[]>(length + 1);
  std::memcpy(block.get(), text.c_str(), length + 1);
  // One slot more than the capacity, filled with -7, shows a write past the end. It also keeps the
  // vector from being empty when the capacity is 0.
  std::vector<std::int32_t> slots(static_cast<std::size_t>(std::max(capacity, 0)) + 1, -7);
  const int count = ReadLegTimes(block.get(), block.get() + length, slots.data(), capacity);
  ASSERT_EQ(static_cast<int>(expected.size()), count) << label;
  EXPECT_EQ(-7, slots.back()) << label << ": a slot past the capacity was written";
  // Drops the guard and the slots that were not filled, leaving what the reader reported for the
  // comparison with the plain list.
  slots.resize(static_cast<std::size_t>(count));
  EXPECT_EQ(expected, slots) << label;
}

TEST(FastPathsTest, LegTimeLinesReadAsThePlainLoop) {
  // Mostly well-formed legs, more of them than a record holds, with now and then a token
  // or a byte that the quick form of a token does not take.
  std::mt19937 random(5150);
  const char* const odd[] = {"-1:30", "123:45", "1:2", "0:00", "00:00", "5:07x", ":07", "1:2:34", "\xB5",
                             "\t", "  ", "9:99", "59:59", "1:000", "-", "+5:07", "\x01"};
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const int tokens = static_cast<int>(random() % 70);
    const int oddness = static_cast<int>(random() % 4);  // 0: none at all
    for (int t = 0; t < tokens; ++t) {
      // The larger oddness is, the rarer the odd tokens: 1 gives one in 12, 2 one in 24, 3 one in
      // 36. Long regular stretches before an odd token are thus tried as well as short ones.
      if (oddness != 0 && random() % (12 * oddness) == 0) {
        text += odd[random() % std::size(odd)];
      } else {
        const unsigned minutes = random() % 3 == 0 ? random() % 100 : random() % 10;
        text += std::to_string(minutes) + ":" + std::to_string(random() % 6) + std::to_string(random() % 10);
      }
      // One gap in eight is a run of up to 70 blanks, and one in ten is made of tabs, so tokens
      // begin at many different distances from each other.
      text += std::string(random() % 8 == 0 ? random() % 70 + 1 : 1, random() % 10 == 0 ? '\t' : ' ');
    }
    // In a third of the rounds the text ends at a random place, which may lie inside a token.
    const std::size_t cut = random() % 3 == 0 ? random() % (text.size() + 1) : text.size();
    // 40 is the most legs that a record takes, the random one stops the reading at some earlier or
    // later place, and 0 must store nothing.
    const int capacities[] = {40, static_cast<int>(random() % 45), 0};
    for (const int capacity : capacities) {
      ExpectSameLegTimes(text.substr(0, cut), capacity, "round " + std::to_string(round) + " '" + text + "'");
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // Long runs of blanks before a token, and texts that end inside a token.
  for (std::size_t pad = 50; pad < 140; ++pad) {
    ExpectSameLegTimes(std::string(pad, ' ') + "12:34 5:06", 40, "pad " + std::to_string(pad));
    ExpectSameLegTimes(std::string(pad, ' ') + "12:34", 40, "end pad " + std::to_string(pad));
    ExpectSameLegTimes("1:00 " + std::string(pad, ' ') + "2:0", 40, "cut pad " + std::to_string(pad));
  }
}

TEST(FastPathsTest, ColumnsReadAsThePlainRoutines) {
  // 596523:14:07 is 596523 * 3600 + 14 * 60 + 7 = 2147483647, the largest 32-bit value, and :08 is
  // one second too many; -596523:-14:-8 is the smallest. Other texts put the same time beside
  // blanks, control bytes, long runs of digits or a character too many.
  const std::string texts[] = {
      "", " ", "Иванов Иван                0:25:10 6:05", "1:02:03", " \t1:02:03 more", "0:45:30", "45:30",
      "0:00:00", "letters", "1: 2: 3", "1 :2:3", "+1:-2:+3", "\x01" "1:2:3", "1:2:3\x01", "596523:14:07",
      "596523:14:08", "-596523:-14:-8", "-596523:-14:-9", "2147483648:0:0", "0:0:2147483647", "0:0:2147483648",
      "\xC8\xE2\xE0\xED\xEE\xE2   \x98", "   x   ", std::string(300, ' ') + "1:02:03", std::string(300, 'x'),
      "0000000000000000000001:02:03", "1:02:03" + std::string(300, '9'), " 0:47:06", "12:34:56", "99:59:59 x",
      "1:02:035", "1:02:03:", "1:2:03", "1:02:3", "123:04:05", "1:02: 03", "1:02:03\xC0", "Ivanov Ivan        \xC0   ",
      "abcdefgh" + std::string(17, ' ') + "\x21", "\x80" + std::string(30, '\x20'),
  };
  // Zero and negative widths leave no column to read, and the largest is far longer than any text
  // here, so the readers must stop at the NUL and not at start plus width.
  const int widths[] = {-5, 0, 1, 2, 7, 8, 26, 254, 255, 256, 1000, 2147483647};
  for (const std::string& text : texts) {
    // Steps by one near the beginning, where the short fields lie, and then by 37, so the texts of
    // 300 characters and more stay quick. The last start may be the end of the text, an empty
    // rest.
    for (std::size_t start = 0; start <= text.size(); start += (start < 12 ? 1 : 37)) {
      for (const int width : widths) ExpectSameColumns(text, start, width, "'" + text + "' from " + std::to_string(start) + " width " + std::to_string(width));
    }
  }
  std::mt19937 random(7);
  const std::string alphabet = "0123456789::  \t\x01\x0B\x1F\x21+-\xC0\xFFx";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int size = static_cast<int>(random() % 40);
    for (int i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
    const std::size_t start = random() % (text.size() + 1);
    // From -2 to 42, so that some columns are empty and others reach past the text.
    const int width = static_cast<int>(random() % 45) - 2;
    ExpectSameColumns(text, start, width, "round " + std::to_string(round));
  }
}

// ---------------------------------------------------------------- whole files

class FastLoadTest : public ::testing::Test {
 protected:
  void ExpectSameLoad(const std::string& path, const std::string& label) {
    CResultFile plain;
    CResultFile fast;
    const int expected = PlainLoad(path, plain);
    // The return value is compared too: for a refused file both readings must name the same line.
    EXPECT_EQ(expected, fast.Load(path.c_str())) << label;
    ExpectSameModel(plain, fast, label);
  }
  void ExpectSameLoadOfBytes(const std::string& bytes, const std::string& label) {
    // The same file is written anew for each case, so a failing one is described by its label and
    // not by its path.
    WriteBytes(m_path, bytes);
    ExpectSameLoad(m_path, label);
  }

  // Must be declared before m_path, whose initializer uses it: members are initialized in the
  // order of their declaration.
  TempDir m_dir;
  std::string m_path = m_dir.File("event.qlx");
};

TEST_F(FastLoadTest, SampleFiles) {
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::ExamplesDir())) {
    if (entry.path().extension() == ".qlx") ExpectSameLoad(entry.path().string(), entry.path().filename().string());
  }
  ExpectSameLoadOfBytes(testing_support::Cp1251Text(testing_support::ExampleEventLines()), "example lines");
}

// The leg counts the reader settles while it reads, against SettleLegCounts after it:
// runners whose legs reach the result before the last one, never, or exactly at it, with
// negative legs, 40 legs, and none.
TEST_F(FastLoadTest, LegCountsSettledWhileReading) {
  const auto file = [](const std::vector<std::string>& runners) {
    std::string bytes = "Version 1\n@NAME 1,10\n@RESULT 11,8\n@SPLITS 20\nTitle\n#M21,3 KP,4.200 km\n";
    for (const std::string& legs : runners) bytes += "Runner      0:10:00 " + legs + "\n";
    return bytes;
  };
  std::string forty;
  // Forty legs of 10 seconds make 400, below the 600 of 0:10:00, while forty of a minute pass it
  // at the tenth leg.
  for (int i = 0; i < 40; ++i) forty += "0:10 ";
  std::string fortyOver;
  for (int i = 0; i < 40; ++i) fortyOver += "1:00 ";
  struct Row {
    const char* label;
    std::vector<std::string> runners;
  } rows[] = {
      {"result at the last leg", {"2:00 3:00 5:00"}},
      {"result before the last leg", {"5:00 5:00 1:00 1:00"}},
      {"result never reached", {"1:00 1:00"}},
      {"negative leg", {"1:00 -0:30 9:00 1:00"}},
      {"forty legs below the result", {forty}},
      {"forty legs reaching the result", {fortyOver}},
      {"no legs", {""}},
      {"several runners, largest index wins", {"5:00 5:00", "1:00 1:00 1:00 7:00", "10:00"}},
      {"over the declared controls", {"1:00 1:00 1:00 1:00 1:00 5:00"}},
  };
  // Each row is a file of its own with a single course, so one row's leg count cannot hide
  // another's.
  for (const Row& row : rows) ExpectSameLoadOfBytes(file(row.runners), row.label);
}

#ifdef GENERATE_QLX_PATH
// Edits that steer the reader: marks, separators, digits, blanks, NUL, CR, LF and the
// end mark, single bytes, runs of digits, lines doubled or dropped.
std::string Mutate(std::string bytes, std::mt19937& random) {
  // The NUL is added separately because a string made from a plain literal would end at it.
  const std::string steering = "@#,:.-+ 0123456789\r\n\t\x1A\x01\xB5\xFF"s + '\0';
  const int edits = static_cast<int>(random() % 6) + 1;
  // Edits can remove the last byte, and the random position is a remainder by the size, so an
  // empty text must end the loop.
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    const std::size_t at = random() % bytes.size();
    switch (random() % 7) {
      case 0: bytes[at] = steering[random() % steering.size()]; break;
      case 1: bytes[at] = static_cast<char>(random() % 256); break;
      case 2: bytes.insert(at, 1, steering[random() % steering.size()]); break;
      case 3: bytes.erase(at, random() % 4 + 1); break;
      case 4: bytes.insert(at, std::string(random() % 30 + 1, static_cast<char>('0' + random() % 10))); break;
      case 5: bytes.insert(at, std::string(random() % 300 + 1, ' ')); break;
      default: {
        // The line around the position is taken with its LF, so doubling or dropping it leaves its
        // neighbours whole.
        const std::size_t lineStart = bytes.rfind('\n', at);
        const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
        const std::size_t lf = bytes.find('\n', at);
        const std::string line = bytes.substr(from, lf == std::string::npos ? std::string::npos : lf - from + 1);
        if (random() % 2) {
          bytes.insert(from, line);
        } else {
          bytes.erase(from, line.size());
        }
      }
    }
  }
  return bytes;
}

std::string GeneratedClubFile(const TempDir& dir) {
  const std::string path = dir.File("club.qlx");
  // A fixed seed asks the generator for the same file in each run, so the mutations below start
  // from the same text.
  const auto result = testing_support::RunCommand(GENERATE_QLX_PATH, {"club", "--seed", "2026", "--out", path});
  EXPECT_EQ(0, result.exitCode) << result.err;
  return path;
}
#endif

TEST_F(FastLoadTest, TheBenchmarkClubFileAndMutationsOfIt) {
#ifndef GENERATE_QLX_PATH
  GTEST_SKIP() << "built without the benchmark file generator";
#else
  const std::string club = GeneratedClubFile(m_dir);
  ExpectSameLoad(club, "club");
  CResultFile file;
  ASSERT_EQ(0, file.Load(club.c_str()));
  // Two readers that both refuse the file would agree as well; this makes sure that the comparison
  // above was of a real model.
  EXPECT_GE(file.courses.Count(), 2);
  // Mutations of the first lines keep each Load small; both line ends occur.
  const std::string bytes = ReadBytes(club);
  // Ends the head just after a line end, the first at or after byte 12000, so its last line is
  // whole. The file must be longer than that: with no LF found, npos + 1 is 0 and the head would
  // be empty.
  const std::string head = bytes.substr(0, bytes.find('\n', 12000) + 1);
  std::string lfOnly;
  for (char c : head) if (c != '\r') lfOnly += c;
  std::mt19937 random(424242);
  for (int round = 0; round < 400; ++round) {
    ExpectSameLoadOfBytes(Mutate(round % 4 == 3 ? lfOnly : head, random), "mutation " + std::to_string(round));
    // HasFailure and not HasFatalFailure, since most checks of the comparison are EXPECTs, which
    // do not count as fatal.
    if (HasFailure()) return;
  }
#endif
}

TEST_F(FastLoadTest, LinesAcrossAndBeyondTheReadBuffer) {
  // Runner lines of every length around the reader's chunks, some megabytes long, and
  // CR LF pairs split by a chunk boundary.
  std::string bytes = testing_support::Cp1251Text(
      {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "T", "#M21,40 КП,9.000 км"});
  std::mt19937 random(99);
  std::string legs;
  // 45 legs are more than the 40 that a record keeps. The seconds run from 10 to 59, so no whole
  // leg is 0 and ends the reading early.
  for (int i = 0; i < 45; ++i) legs += std::to_string(random() % 12) + ":" + std::to_string(10 + random() % 50) + " ";
  const std::string runner = "Ivanov Ivan                 0:45:00 ";
  while (bytes.size() < 3 * 1024 * 1024) {
    // One line in five gets up to 599999 blanks and the others fewer than 200, so line ends fall
    // at many different offsets.
    const std::size_t pad = random() % 5 == 0 ? random() % 600000 : random() % 200;
    bytes += runner + legs.substr(0, random() % legs.size()) + std::string(pad, ' ') + (random() % 2 ? "\r\n" : "\n");
  }
  ExpectSameLoadOfBytes(bytes, "long lines");
  // The last line has no LF and must still be read as a runner.
  ExpectSameLoadOfBytes(bytes + runner + legs, "no line end at the end");
  // The end mark falls at offset 300000, wherever that is in a line; the reader must ignore the
  // megabytes after it.
  ExpectSameLoadOfBytes(bytes.substr(0, 300000) + "\x1A" + bytes.substr(300000), "end mark inside");
  std::string nuls = bytes;
  // A NUL in a line hides the rest of it, and one that lands on a LF joins two lines, so the line
  // numbers and the runners kept must still agree.
  for (int i = 0; i < 50; ++i) nuls[random() % nuls.size()] = '\0';
  ExpectSameLoadOfBytes(nuls, "NUL bytes");
}

}  // namespace

}  // namespace virelka
