/*
 * Feeds header lines one at a time to a HeaderColumnsReader and compares the columns it has
 * gathered at the end. The cases fix which lines count, which are passed over and which replace an
 * earlier one.
 */
#include "tableviewer/core/header_columns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrino {
namespace {

struct HeaderCase {
  const char* name;
  std::vector<std::string> lines;
  // Holds the result's column, its width and the splits column, in that order; nullopt when either
  // line is missing or unusable.
  std::optional<RunnerColumns> columns;
};

TEST(HeaderColumnsTest, ReadsTheResultAndSplitsColumns) {
  const HeaderCase cases[] = {
      {"the usual header",
       {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Title"},
       RunnerColumns{27, 8, 36}},
      {"blanks around the keyword and numbers", {" @ RESULT  30, 9", "@SPLITS\t40"}, RunnerColumns{30, 9, 40}},
      {"a later line overrides", {"@RESULT 27,8", "@SPLITS 36", "@RESULT 20,6"}, RunnerColumns{20, 6, 36}},
      {"no splits line", {"@RESULT 27,8"}, std::nullopt},
      {"no result width", {"@RESULT 27", "@SPLITS 36"}, std::nullopt},
      {"lower-case keyword", {"@result 27,8", "@SPLITS 36"}, std::nullopt},
      {"a column of 0", {"@RESULT 0,8", "@SPLITS 36"}, std::nullopt},
      {"a width of 0 is passed over", {"@RESULT 27,8", "@SPLITS 36", "@RESULT 40,0"}, RunnerColumns{27, 8, 36}},
      {"a column of 0 after a good line", {"@RESULT 27,8", "@RESULT 0,5", "@SPLITS 36"}, RunnerColumns{27, 8, 36}},
      {"a splits column of 0 after a good one", {"@RESULT 27,8", "@SPLITS 36", "@SPLITS 0"}, RunnerColumns{27, 8, 36}},
      {"a number too large", {"@RESULT 99999999999,8", "@SPLITS 36"}, std::nullopt},
      {"no header lines", {"Version 1", "x", "y"}, std::nullopt},
  };
  for (const HeaderCase& c : cases) {
    // The reader keeps what earlier lines gave it, so each case needs a fresh one; otherwise the
    // case without a splits line would inherit a 36 or 40.
    HeaderColumnsReader reader;
    for (const std::string& line : c.lines) reader.Take(line);
    EXPECT_EQ(c.columns, reader.Columns()) << c.name;
  }
}

}  // namespace
}  // namespace tavrino
