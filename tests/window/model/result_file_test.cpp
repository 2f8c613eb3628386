/*
 * Exercises CResultFile from its empty state through Clear, DisplayName, repeated loads and failed
 * loads. The load cases write small files into a temporary directory and read them into a local
 * object, then compare the contents or lastError. One case reads the shared theResultFile instead,
 * so it holds only while nothing in the same process has loaded into that object before.
 */
#include "window/model/result_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include "window/model/line_reader.h"

#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace virelka {

namespace {

TEST(ResultFileTest, StartsEmpty) {
  EXPECT_FALSE(theResultFile.loaded);
  EXPECT_EQ("", theResultFile.DisplayName());
  EXPECT_EQ(0, theResultFile.courses.Count());
}

// The loaded flag decides first, then the title, and the path is the fallback: with an empty title
// a loaded file shows "/data/event.qlx", while an unloaded one shows nothing even with a title
// set.
TEST(ResultFileTest, DisplayNameNeedsALoadedFile) {
  struct Row {
    const char* label;
    bool loaded;
    std::string title;
    std::string expected;
  } rows[] = {
      {"not loaded, with title", false, "Cup", ""},
      {"loaded with title", true, "Cup", "Cup"},
      {"loaded without title", true, "", "/data/event.qlx"},
  };
  for (const Row& row : rows) {
    CResultFile file;
    file.path = "/data/event.qlx";
    file.title = row.title;
    file.loaded = row.loaded;
    EXPECT_EQ(row.expected, file.DisplayName()) << row.label;
  }
}

TEST(ResultFileTest, ClearEmptiesEverything) {
  CResultFile file;
  file.path = "p";
  file.title = "t";
  file.loaded = true;
  // One course is added so that the count of 0 after Clear is a real change.
  file.courses.FindOrAdd(3, 4200);
  file.Clear();
  EXPECT_EQ("", file.path);
  EXPECT_EQ("", file.title);
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(0, file.courses.Count());
}

TEST(ResultFileTest, EveryLoadReplacesTheContents) {
  testing_support::TempDir dir;
  const std::string first = testing_support::WriteQlx(dir.File("a.qlx"), testing_support::ExampleEventLines());
  CResultFile file;
  ASSERT_EQ(0, file.Load(first.c_str()));
  // Loading the same file twice tells replacing from appending: leftovers would show as six
  // runners in the course instead of three.
  ASSERT_EQ(0, file.Load(first.c_str()));
  EXPECT_EQ(1, file.courses.Count());
  EXPECT_EQ(3u, file.courses.Item(1).runners.size());
  // A failed Load also drops what the earlier one had read, so the old courses and name are gone
  // afterwards.
  EXPECT_EQ(-1, file.Load(dir.File("missing.qlx").c_str()));
  EXPECT_EQ(0, file.courses.Count());
  EXPECT_EQ("", file.DisplayName());
}

TEST(ResultFileTest, AFailedLoadSaysWhy) {
  testing_support::TempDir dir;
  const std::string empty = dir.File("empty.qlx");
  testing_support::WriteBytes(empty, "");
  const std::string badVersion = dir.File("v2.qlx");
  testing_support::WriteBytes(badVersion, "\r\nVersion 2\r\n");
  const std::string good = testing_support::WriteQlx(dir.File("good.qlx"), testing_support::ExampleEventLines());
  // Over the reader's limits: a file of more than 1 GiB (sparse, refused at the open) and
  // a line of more than 16 MiB (refused at that line, here the sixth).
  const std::string huge = dir.File("huge.qlx");
  // truncate does not create a file, so an empty one is written first and then extended.
  testing_support::WriteBytes(huge, "");
  EXPECT_EQ(0, ::truncate(huge.c_str(), virelka::kMaxFileBytes + 1));
  const std::string longLine = dir.File("long_line.qlx");
  testing_support::WriteBytes(longLine, "Version 1\r\n@NAME 1,26\r\n@RESULT 27,8\r\n@SPLITS 36\r\nTitle\r\n" +
                                            std::string(virelka::kMaxLineBytes + 1, 'x') + "\r\n");
  // Line stays 0 when the failure belongs to no particular line, and systemError stays 0 when the
  // content is at fault.
  struct Row {
    const char* label;
    std::string path;
    virelka::LoadFailure failure;
    int line;
    int systemError;
  } rows[] = {
      {"missing", dir.File("missing.qlx"), virelka::LoadFailure::kCannotOpen, 0, ENOENT},
      {"a folder", dir.path().string(), virelka::LoadFailure::kCannotOpen, 0, EISDIR},
      {"/dev/null", "/dev/null", virelka::LoadFailure::kCannotOpen, 0, formats::kNotRegularFile},
      {"empty", empty, virelka::LoadFailure::kEmpty, 0, 0},
      {"bad version", badVersion, virelka::LoadFailure::kBadLine, 2, 0},
      {"good", good, virelka::LoadFailure::kNone, 0, 0},
      {"file over 1 GiB", huge, virelka::LoadFailure::kTooLarge, 0, EFBIG},
      {"line over 16 MiB", longLine, virelka::LoadFailure::kTooLarge, 6, 0},
  };
  for (const Row& row : rows) {
    CResultFile file;
    file.lastError.failure = virelka::LoadFailure::kOutOfMemory;  // must not survive a Load
    file.Load(row.path.c_str());
    EXPECT_EQ(row.failure, file.lastError.failure) << row.label;
    EXPECT_EQ(row.line, file.lastError.line) << row.label;
    EXPECT_EQ(row.systemError, file.lastError.systemError) << row.label;
  }
}

}  // namespace

}  // namespace virelka
