// The benchmark file generator: the same preset and seed give the same bytes, and what
// it writes reads in both programs as the file it claims to be.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "window/model/result_file.h"
#include "tableviewer/core/event_file.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace bench {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::RunnerRecord;

namespace {

using testing_support::RunCommand;
using testing_support::TempDir;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes a file of the preset and returns its bytes (empty when the generator failed).
std::string Generate(const TempDir& dir, const std::string& name, std::vector<std::string> args) {
  const std::string path = dir.File(name);
  args.push_back("--out");
  args.push_back(path);
  const auto result = RunCommand(GENERATE_QLX_PATH, args);
  EXPECT_EQ(0, result.exitCode) << result.err;
  return ReadBytes(path);
}

TEST(GenerateQlxTest, SameSeedSameBytesOtherSeedOtherBytes) {
  TempDir dir;
  const std::string first = Generate(dir, "a.qlx", {"club", "--seed", "7"});
  const std::string again = Generate(dir, "b.qlx", {"club", "--seed", "7"});
  const std::string other = Generate(dir, "c.qlx", {"club", "--seed", "8"});
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

struct PresetRow {
  const char* name;
  std::vector<std::string> args;
  int runnerLines;
  int groups;
  int courses;
};

TEST(GenerateQlxTest, FilesReadInBothProgramsWithTheirRunnersGroupsAndCourses) {
  const PresetRow rows[] = {
      {"club", {"club"}, 1000, 18, 6},
      {"championship", {"championship"}, 30000, 300, 60},
      {"mass start of 2 000", {"mass-start", "--runners", "2000"}, 2000, 1, 1},
  };
  for (const PresetRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::string bytes = Generate(dir, "event.qlx", row.args);
    const std::string path = dir.File("event.qlx");

    // CR LF everywhere, and the title as the fifth line.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ++lines;
        EXPECT_EQ('\r', bytes[i - 1]) << "line " << lines;
      }
    }
    EXPECT_EQ('\n', bytes.back());
    EXPECT_EQ(static_cast<std::size_t>(5 + row.groups + row.runnerLines), lines);
    EXPECT_EQ(0u, bytes.find("Version 1\r\n@NAME 1,26\r\n@RESULT 27,8\r\n@SPLITS 36\r\n"));

    CResultFile virelka;
    ASSERT_EQ(0, virelka.Load(path.c_str()));
    EXPECT_EQ(row.courses, virelka.courses.Count());
    int accepted = 0;
    for (int c = 1; virelka.courses.Has(c); ++c) {
      const CCourse& course = virelka.courses.Item(c);
      // Below 40 controls every finisher's legs end with the finish leg, which settles the
      // leg count at the controls; a record keeps only 40 legs, so a course of 40 loses it.
      if (course.key.controls < 40) {
        EXPECT_EQ(course.key.controls, course.legCount) << "course " << c;
      }
      for (const RunnerRecord& runner : course.runners) {
        ++accepted;
        // Every accepted runner finished: its stored legs, finish leg included, add up to
        // the result unless a dash cut them short.
        long long sum = 0;
        int legs = 0;
        while (legs < 40 && runner.splits[legs] != 0) sum += runner.splits[legs++];
        if (legs == course.key.controls + 1) {
          EXPECT_EQ(runner.result, sum) << runner.Name();
        }
        EXPECT_LE(legs, course.key.controls + 1);
      }
    }
    // Some did not start, missed a control or retired: their lines are skipped.
    EXPECT_LT(accepted, row.runnerLines);
    EXPECT_GT(accepted, row.runnerLines * 8 / 10);

    const tavrino::LoadOutcome tavrino = tavrino::LoadEventFile(path);
    ASSERT_EQ(tavrino::LoadOutcome::Status::kLoaded, tavrino.status);
    EXPECT_EQ(static_cast<std::size_t>(row.groups), tavrino.event.Groups.size());
    int runners = 0;
    for (const auto& table : tavrino.event.GroupTables) runners += table.RunnerCount();
    EXPECT_EQ(row.runnerLines, runners);
  }
}

TEST(GenerateQlxTest, RefusesWhatItCannotDo) {
  TempDir dir;
  const std::vector<std::string> rows[] = {
      {},
      {"olympics"},
      {"club", "--seed", "-1"},
      {"club", "--runners", "0"},
      {"stress", "--runners", "10"},
      {"club", "--out", (dir.path() / "missing" / "x.qlx").string()},
  };
  for (const auto& args : rows) {
    const auto result = RunCommand(GENERATE_QLX_PATH, args);
    EXPECT_NE(0, result.exitCode) << (args.empty() ? std::string("(no arguments)") : args.front());
    EXPECT_FALSE(result.err.empty());
  }
}

}  // namespace

}  // namespace bench
