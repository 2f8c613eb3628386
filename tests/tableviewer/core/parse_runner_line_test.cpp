/*
 * Checks how a runner line is taken apart into a name, an optional status and a list of times with
 * the result first and the legs after it. Without columns, ParseRunnerLine goes by blanks and by
 * the first character of each word. Given the columns of the header, it can also tell that the
 * result is absent or replaced by a status word.
 */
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

// The missing time is an ordinary number equal to itself. A NaN would make each comparison of a
// list holding it fail.
constexpr double M = MissingTime;

TEST(ParseRunnerLineTest, SplitsLines) {
  // The list has at least controls + 2 entries, the result and one leg more than there are
  // controls; a negative count works as 0. So 3 controls and two legs give five entries, the last
  // two missing. Once the name has ended, an unreadable word still takes up an entry, which keeps
  // later legs in their places.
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

// A runner line laid out by the columns of the usual header (@NAME 1,26, @RESULT 27,8,
// @SPLITS 36), in Windows-1251.
std::string InColumns(const std::string& name, const std::string& result, const std::string& legs) {
  // Conversion comes before padding because resize counts bytes, and a Cyrillic letter is one byte
  // in Windows-1251 but two in UTF-8. Padding to 26 puts the result in column 27, padding to 35
  // the legs in column 36. A longer name would be cut, so the case with a long name does without
  // this helper.
  std::string line = Cp(name);
  line.resize(26, ' ');
  line += Cp(result);
  line.resize(35, ' ');
  return line + Cp(legs);
}

constexpr RunnerColumns kUsualColumns{27, 8, 36};

struct ColumnCase {
  const char* name;
  std::string line;  // Windows-1251
  int controls;
  std::string runner;  // UTF-8
  std::string status;  // UTF-8
  std::vector<double> times;
};

TEST(ParseRunnerLineTest, TheResultColumnTellsARunnerWithoutAResult) {
  // By blanks alone, the line with a blank result would take 4:15 as the result; the columns show
  // it is leg 1, so the times are missing, 255, 300. A 30-letter name pushes the result to column
  // 32, and there the blank rule must win. An unreadable result such as 0:75:10 is a missing time,
  // not a status.
  const ColumnCase cases[] = {
      {"status word in the result column",
       InColumns("Михайлов Иван", "п.п.", "1:59 2:10 3:00"),
       2,
       "Михайлов Иван",
       "п.п.",
       {M, 119, 130, 180}},
      {"short status word", InColumns("Сидоров Олег", "     сн", ""), 1, "Сидоров Олег", "сн", {M, M, M}},
      {"blank result", InColumns("Захарова Полина", "", "4:15 5:00"), 1, "Захарова Полина", "", {M, 255, 300}},
      {"blank result and a missing first leg",
       InColumns("Захарова Полина", "", "-   5:00"),
       1,
       "Захарова Полина",
       "",
       {M, M, 300}},
      // Lines that read right by the blank rule read exactly as before.
      {"a result in its column",
       InColumns("Иванов Иван", "0:25:10", "6:05 7:12"),
       1,
       "Иванов Иван",
       "",
       {1510, 365, 432}},
      {"an unreadable result in its column",
       InColumns("Иванов Иван", "0:75:10", "6:05 7:12"),
       1,
       "Иванов Иван",
       "",
       {M, 365, 432}},
      {"a line that ignores the columns",
       Cp("Иванов Пётр  1:03:07 5:10 4:58"),
       3,
       "Иванов Пётр",
       "",
       {3787, 310, 298, M, M}},
      {"a long name pushing the result out of its column",
       Cp("Константинопольский Ивановский 0:25:10 6:05"),
       0,
       "Константинопольский Ивановский",
       "",
       {1510, 365}},
      {"an empty line", "", 0, "", "", {M, M}},
  };
  for (const ColumnCase& c : cases) {
    const SplitArray parsed = ParseRunnerLine(c.line, c.controls, kUsualColumns);
    EXPECT_EQ(Cp(c.runner), parsed.name) << c.name;
    // Comparing the status in every case also proves that lines read by the blank rule leave it
    // empty.
    EXPECT_EQ(Cp(c.status), parsed.status) << c.name;
    EXPECT_EQ(c.times, parsed.times) << c.name;
  }
}

}  // namespace
}  // namespace tavrino
