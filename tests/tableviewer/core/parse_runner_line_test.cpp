#include "tableviewer/core/parse_runner_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_encoding.h"

namespace tavrino {
namespace {

std::string Cp(const std::string& utf8) { return platform::Utf8ToCp1251(utf8); }

struct LineCase {
  const char* name;
  std::string line;  // UTF-8
  int controls;
  std::string runner;  // UTF-8
  std::vector<double> times;
};

constexpr double M = MissingTime;

TEST(ParseRunnerLineTest, SplitsLines) {
  const LineCase cases[] = {
      {"words joined by one blank, padded", "Иванов Пётр  1:03:07 5:10 4:58", 3, "Иванов Пётр", {3787, 310, 298, M, M}},
      {"first token a digit stays in the name", "7 Гном 0:30:00 5:00", 1, "7 Гном", {1800, 300, M}},
      {"word after the result is a time", "Иванов 0:30:00 сн 5:00", 1, "Иванов", {1800, M, 300}},
      {"dash ends the name", "Иванов - 5:00", 0, "Иванов", {M, 300}},
      {"more legs than controls are kept", "А 1:00:00 1:00 2:00 3:00 4:00", 1, "А", {3600, 60, 120, 180, 240}},
      {"edge control characters removed", "\t\x01 Петров 0:20:00 5:00\r\x1f ", 0, "Петров", {1200, 300}},
      {"tab inside a token stays", "Петров 0:20:00 5\t:00", 0, "Петров", {1200, M}},
      {"only a name", "Сидоров Олег", 2, "Сидоров Олег", {M, M, M, M}},
      {"empty line", "   ", 2, "", {M, M, M, M}},
      {"negative controls pad to three", "Б", -4, "Б", {M, M}},
      {"name word starting with '<' is a time", "Б <x 5:00", 0, "Б", {M, 300}},
      {"name word starting with '=' is a name", "Б =x 5:00", 0, "Б =x", {300, M}},
  };
  for (const LineCase& c : cases) {
    const SplitArray parsed = ParseRunnerLine(Cp(c.line), c.controls);
    EXPECT_EQ(Cp(c.runner), parsed.name) << c.name;
    EXPECT_EQ(c.times, parsed.times) << c.name;
  }
}

}  // namespace
}  // namespace tavrino
