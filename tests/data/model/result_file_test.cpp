/*
 * Checks a CResultFile when it is empty, loaded, cleared, and after a load that fails. The first
 * test looks at the shared theResultFile; the others build their own objects, so what they set
 * does not reach it. Contents come from fields set by hand or from Load, which returns 0 on
 * success and -1 for a missing file.
 */
#include "data/model/result_file.h"

#include <gtest/gtest.h>

#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace {

TEST(ResultFileTest, StartsEmpty) {
  EXPECT_FALSE(theResultFile.loaded);
  EXPECT_EQ("", theResultFile.DisplayName());
  EXPECT_EQ(0, theResultFile.courses.Count());
}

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
    // The path is set in every row, so the first row shows that an unloaded file hides its path as
    // well as its title.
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
  ASSERT_EQ(0, file.Load(first.c_str()));
  // The second load must not add to the first: appended contents would show as two courses or six
  // runners.
  EXPECT_EQ(1, file.courses.Count());
  EXPECT_EQ(3u, file.courses.Item(1).runners.size());
  EXPECT_EQ(-1, file.Load(dir.File("missing.qlx").c_str()));
  EXPECT_EQ(0, file.courses.Count());
  EXPECT_EQ("", file.DisplayName());
}

}  // namespace
