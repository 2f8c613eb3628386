// The message of a failed load says why it failed.

#include "window/dialog_qt/load_message.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support_qt/gui_test_application.h"

namespace virelka {

namespace {

using virelka::LoadError;
using virelka::LoadFailure;

TEST(LoadErrorMessage, SaysWhyTheFileDidNotLoad) {
  struct Row {
    const char* name;
    int result;
    LoadError error;
    const char* expected;  // %1 stands for the path
  };
  // ENOENT and EISDIR add the system's reason after a colon, while an error number of 0 leaves the
  // sentence without one.
  const Row rows[] = {
      {"missing",
       -1,
       {LoadFailure::kCannotOpen, 0, 0, ENOENT, "", ""},
       "Cannot read file \"%1\": No such file or directory."},
      {"a folder", -1, {LoadFailure::kCannotOpen, 0, 0, EISDIR, "", ""}, "Cannot read file \"%1\": Is a directory."},
      {"no reason known", -1, {LoadFailure::kCannotOpen, 0, 0, 0, "", ""}, "Cannot read file \"%1\"."},
      {"empty", -1, {LoadFailure::kEmpty, 0, 0, 0, "", ""}, "File \"%1\" is empty."},
      {"too large at open",
       -1,
       {LoadFailure::kTooLarge, 0, 0, 0, "", ""},
       "File \"%1\" is too large to read: a results file holds at most 1 GiB."},
      {"a line too long",
       7,
       {LoadFailure::kTooLarge, 7, 0, 0, "", ""},
       "File \"%1\" is too large to read: line 7 is too long."},
      {"out of memory", -1, {LoadFailure::kOutOfMemory, 0, 0, 0, "", ""}, "Not enough memory to read file \"%1\"."},
      {"a refused line", 6, {LoadFailure::kBadLine, 6, 0, 0, "", ""}, "Error in file \"%1\", line 6"},
      {"a refused line without its kind", 12, {}, "Error in file \"%1\", line 12"},
      {"broken content with a detail",
       3,
       {LoadFailure::kBadContent, 3, 5, 0, "unclosed tag", ""},
       "Error in file \"%1\", line 3: unclosed tag"},
      {"a list without results", -1, {LoadFailure::kNotResults, 0, 0, 0, "", ""}, "File \"%1\" holds no results."},
      {"nothing known", -1, {}, "Cannot read file \"%1\"."},
      {"no runner", -1, {LoadFailure::kNoRunners, 0, 0, 0, "", ""}, "File \"%1\" holds no runner."},
  };
  testing_support::GuiTestApplication();
  // A path holding "%2" stays as it is.
  const QString path = QStringLiteral("/races/bad %2 file.qlx");
  for (const Row& row : rows) {
    // The expected text is built with replace, which puts the path in literally. The path's own
    // "%2" must therefore come through LoadErrorMessage unchanged as well.
    EXPECT_EQ(QString::fromUtf8(row.expected).replace(QStringLiteral("%1"), path),
              virelka::LoadErrorMessage(path, row.result, row.error))
        << row.name;
  }
}

}  // namespace

}  // namespace virelka
