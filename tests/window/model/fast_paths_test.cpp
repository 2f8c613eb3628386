// The reader's fast paths: the in-place column and leg-time readers give what
// ColumnField, ParseHourMinSec, NextToken and ParseMinSec give, and Load reads whole files,
// mutated ones and lines across its read buffer as they were written.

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

#include "window/model/in_place_fields.h"
#include "window/model/result_file.h"
#include "window/model/text_routines.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace virelka {

namespace {

using std::string_literals::operator""s;
using testing_support::TempDir;
using testing_support::WriteBytes;

// How many leg times a record holds.
int StoredLegs(const RunnerRecord& r) {
  int k = 0;
  while (k < kSplitSlots && r.splits[k] != 0) ++k;
  return k;
}

// ---------------------------------------------------------------- the field readers

// Walks text with NextToken + ParseMinSec and with NextMinSec side by side.
void ExpectSameTokens(const std::string& text, const std::string& label) {
  const char* plain = text.c_str();
  const char* fast = text.c_str();
  const char* end = text.c_str() + std::strlen(text.c_str());
  for (int step = 0;; ++step) {
    std::string token;
    const bool plainFound = NextToken(plain, token);
    std::int32_t value = -12345;
    const bool fastFound = NextMinSec(fast, end, value);
    ASSERT_EQ(plainFound, fastFound) << label << " step " << step;
    ASSERT_EQ(plain - text.c_str(), fast - text.c_str()) << label << " step " << step;
    if (!plainFound) break;
    ASSERT_EQ(ParseMinSec(token.c_str()), value) << label << " token " << token;
  }
}

void ExpectSameColumns(const std::string& text, std::size_t start, int width, const std::string& label) {
  std::string field;
  const bool found = ColumnField(text.c_str() + start, width, field);
  const std::string_view view = ColumnView(text.c_str() + start, width);
  EXPECT_EQ(found, !view.empty()) << label;
  EXPECT_EQ(field, view) << label;
  EXPECT_EQ(ParseHourMinSec(text.c_str() + start, width), HourMinSecInColumn(text.c_str() + start, width)) << label;
}

// clang-format off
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
// clang-format on

TEST(FastPathsTest, LegTimeTokensReadAsThePlainRoutines) {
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
  std::mt19937 random(20261221);
  const std::string alphabet = "0123456789000111999:::::+-  \t\x01\x1F\x20\x21\x7F\x80\xB5\xFF.,x";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int size = static_cast<int>(random() % 40);
    for (int i = 0; i < size; ++i) {
      if (random() % 20 == 0) {
        text += std::string(random() % 25 + 1, static_cast<char>('0' + random() % 10));
      } else {
        text += alphabet[random() % alphabet.size()];
      }
    }
    ExpectSameTokens(text, "round " + std::to_string(round));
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
    const std::int32_t v = ParseMinSec(token.c_str());
    if (v == 0) break;
    expected.push_back(v);
  }
  const std::size_t length = std::strlen(text.c_str());
  const auto block = std::make_unique<char[]>(length + 1);
  std::memcpy(block.get(), text.c_str(), length + 1);
  std::vector<std::int32_t> slots(static_cast<std::size_t>(std::max(capacity, 0)) + 1, -7);
  const int count = ReadLegTimes(block.get(), block.get() + length, slots.data(), capacity);
  ASSERT_EQ(static_cast<int>(expected.size()), count) << label;
  EXPECT_EQ(-7, slots.back()) << label << ": a slot past the capacity was written";
  slots.resize(static_cast<std::size_t>(count));
  EXPECT_EQ(expected, slots) << label;
}

// clang-format off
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
      if (oddness != 0 && random() % (12 * oddness) == 0) {
        text += odd[random() % std::size(odd)];
      } else {
        // clang-format on
        const unsigned minutes = random() % 3 == 0 ? random() % 100 : random() % 10;
        text += std::to_string(minutes) + ":" + std::to_string(random() % 6) + std::to_string(random() % 10);
      }
      text += std::string(random() % 8 == 0 ? random() % 70 + 1 : 1, random() % 10 == 0 ? '\t' : ' ');
    }
    const std::size_t cut = random() % 3 == 0 ? random() % (text.size() + 1) : text.size();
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
  // clang-format off
  const std::string texts[] = {
      "", " ", "Иванов Иван                0:25:10 6:05", "1:02:03", " \t1:02:03 more", "0:45:30", "45:30",
      "0:00:00", "letters", "1: 2: 3", "1 :2:3", "+1:-2:+3", "\x01" "1:2:3", "1:2:3\x01", "596523:14:07",
      "596523:14:08", "-596523:-14:-8", "-596523:-14:-9", "2147483648:0:0", "0:0:2147483647", "0:0:2147483648",
      "\xC8\xE2\xE0\xED\xEE\xE2   \x98", "   x   ", std::string(300, ' ') + "1:02:03", std::string(300, 'x'),
      "0000000000000000000001:02:03", "1:02:03" + std::string(300, '9'), " 0:47:06", "12:34:56", "99:59:59 x",
      "1:02:035", "1:02:03:", "1:2:03", "1:02:3", "123:04:05", "1:02: 03", "1:02:03\xC0", "Ivanov Ivan        \xC0   ",
      "abcdefgh" + std::string(17, ' ') + "\x21", "\x80" + std::string(30, '\x20'),
  };
  // clang-format on
  const int widths[] = {-5, 0, 1, 2, 7, 8, 26, 254, 255, 256, 1000, 2147483647};
  for (const std::string& text : texts) {
    for (std::size_t start = 0; start <= text.size(); start += (start < 12 ? 1 : 37)) {
      for (const int width : widths)
        ExpectSameColumns(text, start, width,
                          "'" + text + "' from " + std::to_string(start) + " width " + std::to_string(width));
    }
  }
  std::mt19937 random(7);
  const std::string alphabet = "0123456789::  \t\x01\x0B\x1F\x21+-\xC0\xFFx";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int size = static_cast<int>(random() % 40);
    for (int i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
    const std::size_t start = random() % (text.size() + 1);
    const int width = static_cast<int>(random() % 45) - 2;
    ExpectSameColumns(text, start, width, "round " + std::to_string(round));
  }
}

// ---------------------------------------------------------------- whole files

class FastLoadTest : public ::testing::Test {
 protected:
  // Loads bytes that hold one course of runners with result 0:45:00 and expects exactly
  // these runners, in this order, with these leg times.
  void ExpectRunners(const std::string& bytes, const std::vector<std::vector<std::int32_t>>& legs,
                     const std::string& label) {
    WriteBytes(m_path, bytes);
    CResultFile file;
    ASSERT_EQ(0, file.Load(m_path.c_str())) << label;
    ASSERT_EQ(1, file.courses.Count()) << label;
    const auto& runners = file.courses.Item(1).runners;
    ASSERT_EQ(legs.size(), runners.size()) << label;
    for (std::size_t r = 0; r < runners.size(); ++r) {
      EXPECT_EQ(2700, runners[r].result) << label << " runner " << r;
      const int stored = StoredLegs(runners[r]);
      EXPECT_EQ(legs[r], std::vector<std::int32_t>(runners[r].splits, runners[r].splits + stored))
          << label << " runner " << r;
    }
  }

  TempDir m_dir;
  std::string m_path = m_dir.File("event.qlx");
};

// Every course of the samples: key, legs, runners, and the sums of results and leg times.
TEST_F(FastLoadTest, SampleFiles) {
  const struct {
    const char* file;
    CourseKey key;
    int legCount;
    std::size_t runners;
    std::int64_t results;
    std::int64_t legs;
  } rows[] = {
      {"example_event", {3, 4200}, 3, 3, 5007, 5007},         {"regional_event", {15, 9400}, 15, 52, 209668, 205943},
      {"regional_event", {12, 6800}, 12, 62, 210126, 200914}, {"regional_event", {10, 5100}, 10, 60, 171413, 167099},
      {"regional_event", {8, 3900}, 8, 59, 132069, 126535},   {"regional_event", {6, 2700}, 6, 58, 111890, 108835},
      {"regional_event", {5, 1850}, 5, 37, 53470, 52242},
  };
  std::string loadedName;
  CResultFile file;
  int course = 0;
  for (const auto& row : rows) {
    if (row.file != loadedName) {
      loadedName = row.file;
      const std::string path = (testing_support::ExamplesDir() / (loadedName + ".qlx")).string();
      ASSERT_EQ(0, file.Load(path.c_str())) << path;
      course = 0;
    }
    ++course;
    ASSERT_TRUE(file.courses.Has(course)) << row.file << " course " << course;
    const CCourse& c = file.courses.Item(course);
    EXPECT_EQ(row.key, c.key) << row.file << " course " << course;
    EXPECT_EQ(row.legCount, c.legCount) << row.file << " course " << course;
    EXPECT_EQ(row.runners, c.runners.size()) << row.file << " course " << course;
    std::int64_t results = 0;
    std::int64_t legs = 0;
    for (const RunnerRecord& r : c.runners) {
      results += r.result;
      for (int k = 0; k < StoredLegs(r); ++k) legs += r.splits[k];
    }
    EXPECT_EQ(row.results, results) << row.file << " course " << course;
    EXPECT_EQ(row.legs, legs) << row.file << " course " << course;
  }
  EXPECT_EQ(6, file.courses.Count());
}

// The leg counts the reader settles while it reads: runners whose legs reach the result
// before the last one, never, or exactly at it, with negative legs, 40 legs, and none.
TEST_F(FastLoadTest, LegCountsSettledWhileReading) {
  const auto file = [](const std::vector<std::string>& runners) {
    std::string bytes = "Version 1\n@NAME 1,10\n@RESULT 11,8\n@SPLITS 20\nTitle\n#M21,3 KP,4.200 km\n";
    for (const std::string& legs : runners) bytes += "Runner      0:10:00 " + legs + "\n";
    return bytes;
  };
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "0:10 ";
  std::string fortyOver;
  for (int i = 0; i < 40; ++i) fortyOver += "1:00 ";
  struct Row {
    const char* label;
    std::vector<std::string> runners;
    int legCount;
  } rows[] = {
      {"result at the last leg", {"2:00 3:00 5:00"}, 2},
      {"result before the last leg", {"5:00 5:00 1:00 1:00"}, 1},
      {"result never reached", {"1:00 1:00"}, 2},
      {"negative leg", {"1:00 -0:30 9:00 1:00"}, 2},
      {"forty legs below the result", {forty}, 40},
      {"forty legs reaching the result", {fortyOver}, 9},
      {"no legs", {""}, 3},
      {"several runners, largest index wins", {"5:00 5:00", "1:00 1:00 1:00 7:00", "10:00"}, 3},
      {"over the declared controls", {"1:00 1:00 1:00 1:00 1:00 5:00"}, 5},
  };
  for (const Row& row : rows) {
    WriteBytes(m_path, file(row.runners));
    CResultFile loaded;
    ASSERT_EQ(0, loaded.Load(m_path.c_str())) << row.label;
    ASSERT_EQ(1, loaded.courses.Count()) << row.label;
    EXPECT_EQ(row.runners.size(), loaded.courses.Item(1).runners.size()) << row.label;
    EXPECT_EQ(row.legCount, loaded.courses.Item(1).legCount) << row.label;
  }
}

#ifdef GENERATE_QLX_PATH
// Edits that steer the reader: marks, separators, digits, blanks, NUL, CR, LF and the
// end mark, single bytes, runs of digits, lines doubled or dropped.
std::string Mutate(std::string bytes, std::mt19937& random) {
  const std::string steering = "@#,:.-+ 0123456789\r\n\t\x1A\x01\xB5\xFF"s + '\0';
  const int edits = static_cast<int>(random() % 6) + 1;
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

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What every load keeps to, however the file was mangled.
void ExpectSoundModel(const CResultFile& file, int status, const std::string& label) {
  EXPECT_GE(status, -1) << label;
  EXPECT_EQ(status == 0, file.loaded) << label;
  if (status != 0) {
    EXPECT_EQ(0, file.courses.Count()) << label;
  }
  for (int c = 1; file.courses.Has(c); ++c) {
    const CCourse& course = file.courses.Item(c);
    EXPECT_LE(course.legCount, kMaxStoredSplits) << label;
    EXPECT_GE(course.groups.Count(), 1) << label;
    for (const RunnerRecord& runner : course.runners) {
      EXPECT_NE(0, runner.result) << label;
      EXPECT_FALSE(runner.Name().empty()) << label;
      EXPECT_LE(StoredLegs(runner), kMaxStoredSplits) << label;
      EXPECT_EQ(0, runner.splits[kMaxStoredSplits]) << label;
    }
  }
}

std::string GeneratedClubFile(const TempDir& dir) {
  const std::string path = dir.File("club.qlx");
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
  CResultFile file;
  ASSERT_EQ(0, file.Load(club.c_str()));
  EXPECT_GE(file.courses.Count(), 2);
  ExpectSoundModel(file, 0, "club");
  // Mutations of the first lines keep each Load small; both line ends occur.
  const std::string bytes = ReadBytes(club);
  const std::string head = bytes.substr(0, bytes.find('\n', 12000) + 1);
  std::string lfOnly;
  for (char c : head)
    if (c != '\r') lfOnly += c;
  std::mt19937 random(424242);
  for (int round = 0; round < 400; ++round) {
    WriteBytes(m_path, Mutate(round % 4 == 3 ? lfOnly : head, random));
    const int status = file.Load(m_path.c_str());
    ExpectSoundModel(file, status, "mutation " + std::to_string(round));
    if (HasFailure()) return;
  }
#endif
}

TEST_F(FastLoadTest, LinesAcrossAndBeyondTheReadBuffer) {
  // Runner lines of every length around the reader's chunks, some megabytes long, and
  // CR LF pairs split by a chunk boundary. The name fills columns 1-26, the result 27-34,
  // the leg times start in column 36 and are followed by blanks.
  const std::string header = testing_support::Cp1251Text(
      {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "T", "#M21,40 КП,9.000 км"});
  const std::string runner = "Ivanov Ivan" + std::string(15, ' ') + " 0:45:00 ";
  std::mt19937 random(99);
  std::vector<std::string> tokens;
  std::vector<std::int32_t> values;
  for (int i = 0; i < 45; ++i) {
    const int minutes = static_cast<int>(random() % 12);
    const int seconds = 10 + static_cast<int>(random() % 50);
    tokens.push_back(std::to_string(minutes) + ":" + std::to_string(seconds));
    values.push_back(minutes * 60 + seconds);
  }
  const auto legsOf = [&](std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += tokens[k] + " ";
    return text;
  };
  const auto storedOf = [&](std::size_t count) {
    return std::vector<std::int32_t>(values.begin(), values.begin() + std::min<std::size_t>(count, kMaxStoredSplits));
  };
  std::string bytes = header;
  std::vector<std::vector<std::int32_t>> expected;
  std::vector<std::size_t> lineEnds;  // the offset after each runner line
  while (bytes.size() < 3 * 1024 * 1024) {
    const std::size_t count = random() % (tokens.size() + 1);
    const std::size_t pad = random() % 5 == 0 ? random() % 600000 : random() % 200;
    bytes += runner + legsOf(count) + std::string(pad, ' ') + (random() % 2 ? "\r\n" : "\n");
    expected.push_back(storedOf(count));
    lineEnds.push_back(bytes.size());
  }
  ExpectRunners(bytes, expected, "long lines");

  std::vector<std::vector<std::int32_t>> withLast = expected;
  withLast.push_back(storedOf(tokens.size()));
  ExpectRunners(bytes + runner + legsOf(tokens.size()), withLast, "no line end at the end");

  // The end mark after the first line that ends beyond 300 000 bytes; a bad group line follows it.
  const std::size_t kept = static_cast<std::size_t>(
      std::upper_bound(lineEnds.begin(), lineEnds.end(), std::size_t{300000}) - lineEnds.begin() + 1);
  const std::size_t mark = lineEnds[kept - 1];
  ExpectRunners(bytes.substr(0, mark) + "\x1A#\r\n" + bytes.substr(mark),
                std::vector<std::vector<std::int32_t>>(expected.begin(), expected.begin() + static_cast<long>(kept)),
                "end mark inside");

  // A NUL ends a line's text: in the name or before the leg column the line is too short
  // to be read, after two leg times it keeps those two.
  const std::string full = runner + legsOf(tokens.size()) + "\r\n";
  std::string nuls = header + full;
  nuls += std::string(full).replace(4, 1, 1, '\0');
  nuls += std::string(full).replace(35, 1, 1, '\0');
  nuls += std::string(full).replace(35 + tokens[0].size() + 1 + tokens[1].size(), 1, 1, '\0');
  ExpectRunners(nuls + full, {storedOf(tokens.size()), storedOf(2), storedOf(tokens.size())}, "NUL bytes");
}

}  // namespace

}  // namespace virelka
