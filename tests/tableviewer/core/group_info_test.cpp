/*
 * Checks the reading of a group line, which starts with # and holds a name, a controls text and a
 * length text parted by commas. ReadGroupLine keeps the fields as they stand, and NumberOfControls
 * turns the controls text into a number afterwards. The line range of a group gives its number of
 * runners.
 */
#include "tableviewer/core/group_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/text_encoding.h"

namespace tavrino {
namespace {

using Text = std::optional<std::string>;

std::string Cp(const std::string& utf8) { return platform::Utf8ToCp1251(utf8); }
// A null pointer stands for a field the line lacks, an empty string for a field that is there but
// empty; the two must not be mixed up.
Text CpOpt(const char* utf8) { return utf8 ? Text(Cp(utf8)) : std::nullopt; }

struct GroupLineCase {
  const char* name;
  std::string line;
  std::string groupName;
  const char* controlsText;
  const char* lengthText;
  int controls;
};

TEST(GroupInfoTest, ReadsGroupLines) {
  // The count is the number the text begins with, after blanks: 12 КП gives 12, but КП 3 gives 0.
  // Too large a number stops at 2147483647, the largest int, and does not wrap.
  const GroupLineCase cases[] = {
      {"three fields", "#Ж21,12 КП,5.400 км", "Ж21", "12 КП", "5.400 км", 12},
      {"fourth field ignored", "#М21,3 КП,4.200 км,лишнее", "М21", "3 КП", "4.200 км", 3},
      {"no comma", "#М21", "М21", nullptr, nullptr, 0},
      {"one comma", "#М21,5", "М21", "5", nullptr, 5},
      {"fields not trimmed", "# М21 , 3 КП , 4.200 км", " М21 ", " 3 КП ", " 4.200 км", 3},
      {"empty fields", "#,,", "", "", "", 0},
      {"controls not a number", "#М21,КП 3,1 км", "М21", "КП 3", "1 км", 0},
      {"negative controls read 0", "#М21,-3 КП,1 км", "М21", "-3 КП", "1 км", 0},
      {"huge controls saturate", "#М21,99999999999999999999,1 км", "М21", "99999999999999999999", "1 км", 2147483647},
  };
  for (const GroupLineCase& c : cases) {
    const GroupInfo group = ReadGroupLine(Cp(c.line));
    EXPECT_EQ(Cp(c.groupName), group.GroupName) << c.name;
    EXPECT_EQ(CpOpt(c.controlsText), group.ControlsText) << c.name;
    EXPECT_EQ(CpOpt(c.lengthText), group.LengthText) << c.name;
    EXPECT_EQ(c.controls, NumberOfControls(group.ControlsText)) << c.name;
  }
}

TEST(GroupInfoTest, RecognisesGroupLines) {
  EXPECT_TRUE(IsGroupLine("#"));
  EXPECT_TRUE(IsGroupLine("#М21"));
  EXPECT_FALSE(IsGroupLine(""));
  EXPECT_FALSE(IsGroupLine(" #М21"));
}

TEST(GroupInfoTest, CountsRunnerLines) {
  GroupInfo group;
  group.FirstLine = 6;
  group.LastLine = 8;
  EXPECT_EQ(3, group.RunnerCount());
  // Both ends belong to the range, so 6 to 8 is three lines. An empty group ends one line before
  // it starts: 5 - 6 + 1 = 0.
  group.LastLine = 5;
  EXPECT_EQ(0, group.RunnerCount());
}

}  // namespace
}  // namespace tavrino
