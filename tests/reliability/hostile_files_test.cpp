// Hostile files through both readers: each is made at run time, read by Virelka (the
// reader, the comparison set and the chart) and by Tavrino (lines, tables and grids),
// and must come out by the rules of the format, with nothing broken on the way.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/tavrino_pipeline.h"
#include "fuzz/virelka_pipeline.h"
#include "tableviewer/core/event_file.h"
#include "tests/reliability/hostile_file_builder.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace reliability {

namespace {

using reliability::GroupLine;
using reliability::HeaderBytes;
using reliability::Line;
using reliability::Repeated;
using reliability::RunnerLine;
using tavrino::LoadOutcome;

constexpr int kNone = -1;

struct VirelkaExpected {
  int load;      ///< theResultFile.Load
  int courses;   ///< courses in the catalogue
  int legCount;  ///< of course 1; kNone without a course
  int runners;   ///< of course 1
};

struct TavrinoExpected {
  bool formatError;  ///< "Ошибка в формате файла"
  int groups;        ///< groups read; 0 after a format error
  int columnCount;   ///< of group 1; kNone when it has none
};

struct HostileFile {
  const char* name;
  std::function<std::string()> bytes;
  VirelkaExpected virelka;
  TavrinoExpected tavrino;
};

// Test listings show a row by its name rather than by its bytes.
void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

std::string FourLegRunner() { return RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13"}); }

std::string Controls(std::string_view controls) { return HeaderBytes() + GroupLine("М21", controls) + FourLegRunner(); }

// A first runner line of count leg times of one minute, with a result no 40 of them reach.
std::string FirstRunnerWithLegs(std::size_t count) {
  return HeaderBytes() + GroupLine("М21", "3") + RunnerLine("Долгов Пётр", "9:00:00", Repeated("1:00", count));
}

std::string PngLike() {
  std::mt19937 random(2026);
  std::string bytes = "\x89PNG\r\n\x1A\n";
  for (int i = 0; i < 200'000; ++i) {
    const char c = static_cast<char>(random() % 256);
    bytes += c == '\r' || c == '\n' ? ' ' : c;
  }
  return bytes;
}

std::string MillionBlankLines(std::string_view controls) {
  std::string blanks;
  blanks.reserve(4'000'000);
  for (int i = 0; i < 1'000'000; ++i) blanks += i % 2 ? "\r\n" : " \t\r\n";
  return HeaderBytes() + blanks + GroupLine("М21", controls) + FourLegRunner();
}

std::string RepeatedGroupLines(int count, bool runnerAfterEach) {
  const std::string groups[] = {GroupLine("М21", "3"), GroupLine("Ж21", "3")};
  std::string bytes = HeaderBytes();
  for (int i = 0; i < count; ++i) {
    bytes += groups[i % 2];
    if (runnerAfterEach) bytes += FourLegRunner();
  }
  return bytes + (runnerAfterEach ? "" : FourLegRunner());
}

const std::vector<HostileFile>& HostileFiles() {
  static const std::vector<HostileFile> files = {
      // Tavrino takes more than 1 000 controls as a damaged file; Virelka needs no bound there.
      {"controls 2147483647", [] { return Controls("2147483647"); }, {0, 1, 3, 1}, {true, 0, kNone}},
      {"controls 1000", [] { return Controls("1000"); }, {0, 1, 3, 1}, {false, 1, 1003}},
      {"controls 1001", [] { return Controls("1001"); }, {0, 1, 3, 1}, {true, 0, kNone}},
      {"controls beyond 32 bits", [] { return Controls("4294967296"); }, {6, 0, kNone, 0}, {true, 0, kNone}},
      // The first runner line raises the group's controls to its leg tokens less one.
      {"first runner with 100 000 legs", [] { return FirstRunnerWithLegs(100'000); }, {0, 1, 40, 1}, {true, 0, kNone}},
      {"first runner with 1 001 legs", [] { return FirstRunnerWithLegs(1'001); }, {0, 1, 40, 1}, {false, 1, 1003}},
      {"first runner with 1 002 legs", [] { return FirstRunnerWithLegs(1'002); }, {0, 1, 40, 1}, {true, 0, kNone}},
      // A picture: its first line is no version line, and it has fewer than five lines.
      {"binary file", PngLike, {1, 0, kNone, 0}, {true, 0, kNone}},
      // One long line: a runner whose fifth leg token is the rest of the line. Virelka
      // reads lines up to 16 MiB and refuses a longer one as too large, at that line (7).
      {"15 MB single line",
       [] {
         return HeaderBytes() + GroupLine("М21", "3") +
                RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13", std::string(15'000'000, '7')});
       },
       {0, 1, 3, 1},
       {false, 1, 7}},
      {"50 MB single line",
       [] {
         return HeaderBytes() + GroupLine("М21", "3") +
                RunnerLine("Иванов Иван", "0:25:10", {"6:05", "7:12", "5:40", "6:13", std::string(50'000'000, '7')});
       },
       {7, 0, kNone, 0},
       {false, 1, 7}},
      {"50 MB without a line end", [] { return std::string(50'000'000, 'V'); }, {1, 0, kNone, 0}, {true, 0, kNone}},
      // Blank lines before the first group belong to no group in Tavrino and are skipped,
      // but counted, by Virelka: the refused group line is line 1 000 006.
      {"a million blank lines", [] { return MillionBlankLines("3"); }, {0, 1, 3, 1}, {false, 1, 6}},
      {"a million blank lines, then a bad group line",
       [] { return MillionBlankLines("0"); },
       {1'000'006, 0, kNone, 0},
       {false, 1, 6}},
      // Within a group every blank line is a runner line for Tavrino; a million of them would
      // need a table beyond its bound on table entries.
      {"a million blank runner lines",
       [] { return HeaderBytes() + GroupLine("М21", "3") + FourLegRunner() + std::string(1'000'000, '\n'); },
       {0, 1, 3, 1},
       {true, 0, kNone}},
      {"200 000 group lines", [] { return RepeatedGroupLines(200'000, false); }, {0, 1, 3, 1}, {false, 200'000, kNone}},
      {"20 000 groups of one runner",
       [] { return RepeatedGroupLines(20'000, true); },
       {0, 1, 3, 20'000},
       {false, 20'000, 6}},
  };
  return files;
}

class HostileFilesTest : public testing::TestWithParam<HostileFile> {};

TEST_P(HostileFilesTest, VirelkaReadsByTheRules) {
  const HostileFile& file = GetParam();
  testing_support::TempDir dir;
  const std::string path = dir.File("hostile.qlx");
  testing_support::WriteBytes(path, file.bytes());

  // theResultFile.Load, then the comparison set and the chart of the first and last course.
  const fuzzing::VirelkaRun run = fuzzing::RunVirelkaPipelineOnFile(path.c_str());
  EXPECT_EQ(file.virelka.load, run.loadResult);
  EXPECT_EQ(file.virelka.courses, run.courses);
  EXPECT_EQ(file.virelka.legCount, run.firstLegCount);
  EXPECT_EQ(file.virelka.runners, run.firstRunners);
  EXPECT_EQ("", run.violation);
}

TEST_P(HostileFilesTest, TavrinoReadsByTheRules) {
  const HostileFile& file = GetParam();
  testing_support::TempDir dir;
  const std::string path = dir.File("hostile.qlx");
  testing_support::WriteBytes(path, file.bytes());

  const LoadOutcome outcome = tavrino::LoadEventFile(path);
  ASSERT_NE(LoadOutcome::Status::kReadError, outcome.status);
  EXPECT_EQ(file.tavrino.formatError, outcome.status == LoadOutcome::Status::kFormatError);
  EXPECT_EQ(file.tavrino.groups, static_cast<int>(outcome.event.Groups.size()));
  if (outcome.status != LoadOutcome::Status::kLoaded) return;
  EXPECT_EQ(file.tavrino.columnCount, outcome.event.Groups.front().ColumnCount.value_or(kNone));
  EXPECT_EQ("", fuzzing::CheckTavrinoEvent(outcome.event));
}

// Units the fuzzers found slow: each must still be read by the rules, in bounded work.
TEST(SlowUnitsTest, TavrinoReadsAThousandControlsTimesAThousandLines) {
  // Five kilobytes: a group of 999 controls followed by 1 368 short runner lines, which
  // ask for 5.5 million table entries, all within the table limit.
  const std::string path =
      (testing_support::TestDataDir() / "slow_units" / "tavrino_999_controls_1368_lines.qlx").string();
  const LoadOutcome outcome = tavrino::LoadEventFile(path);
  ASSERT_EQ(LoadOutcome::Status::kLoaded, outcome.status);
  std::size_t widest = 0;
  for (const auto& group : outcome.event.Groups) widest = std::max<std::size_t>(widest, group.ColumnCount.value_or(0));
  EXPECT_EQ(1002u, widest);
  EXPECT_EQ("", fuzzing::CheckTavrinoEvent(outcome.event));
}

std::string RowName(const testing::TestParamInfo<HostileFile>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFilesTest, testing::ValuesIn(HostileFiles()), RowName);

}  // namespace

}  // namespace reliability
