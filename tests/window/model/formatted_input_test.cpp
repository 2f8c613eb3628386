/*
 * Checks ScanNumbers, which reads 32-bit integers from a text by a scanf-like pattern and returns
 * how many it read. Most cases sit in one table whose rows go through the same loop: convert the
 * text to Windows-1251, scan it, then compare the count and the numbers. Separate tests cover what
 * the table cannot show: the bytes of the patterns, a short output range, and a NUL with more
 * bytes behind it.
 */
#include "window/model/formatted_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_encoding.h"

namespace virelka {

namespace {

struct ScanRow {
  const char* label;
  std::string text;  // UTF-8 here, Windows-1251 when scanned
  const char* pattern;
  // Its size is also the expected return value, so an empty list means that not even the first
  // number was read.
  std::vector<std::int32_t> expected;  // the numbers read, in order
};

// The first mismatch or out-of-range number ends the scan and keeps what came before:
// "7:99999999999:1" gives only 7. Blanks are skipped before a number but not before a separator,
// so "27,  8" gives two numbers and "27 ,8" one. The part after the point is a plain integer:
// "4.2" gives 4 and 2, not 200.
TEST(ScanNumbersTest, ReadsAsFormattedInputDoes) {
  const ScanRow rows[] = {
      {"version", "Version 1", kVersionPattern, {1}},
      {"version without blank", "Version1", kVersionPattern, {1}},
      {"version with blanks and tab", "Version \t 12", kVersionPattern, {12}},
      {"version in lower case", "version 1", kVersionPattern, {}},
      {"version followed by text", "Version 1 beta", kVersionPattern, {1}},
      {"version without number", "Version ", kVersionPattern, {}},
      {"two numbers", "1,26", kTwoNumbersPattern, {1, 26}},
      {"blanks before each number", "  27,  8", kTwoNumbersPattern, {27, 8}},
      {"blank before the comma", "27 ,8", kTwoNumbersPattern, {27}},
      {"second number missing", "27,", kTwoNumbersPattern, {27}},
      {"signs", "-3,+4", kTwoNumbersPattern, {-3, 4}},
      {"sign without digit", "-,4", kTwoNumbersPattern, {}},
      {"sign then blank", "- 4", kOneNumberPattern, {}},
      {"empty text", "", kOneNumberPattern, {}},
      {"white space only", " \t\r\n\v\f", kOneNumberPattern, {}},
      {"digits then letters", "36abc", kOneNumberPattern, {36}},
      {"leading zeros", "000000000000000036", kOneNumberPattern, {36}},
      {"control byte is no white space",
       "\x01"
       "5",
       kOneNumberPattern,
       {}},
      {"controls with unit", "12 КП", kControlsPattern, {12}},
      {"controls without unit", "12", kControlsPattern, {12}},
      {"controls unit in Latin", "12 KP", kControlsPattern, {12}},
      {"length", "4.200 км", kLengthPattern, {4, 200}},
      {"length written short", "4.2 км", kLengthPattern, {4, 2}},
      {"length with comma", "4,200 км", kLengthPattern, {4}},
      {"length without point", "4 км", kLengthPattern, {4}},
      {"minutes and seconds", "5:07", kMinSecPattern, {5, 7}},
      {"blank after the colon", "5: 07", kMinSecPattern, {5, 7}},
      {"blank before the colon", "5 :07", kMinSecPattern, {5}},
      {"hours", "1:02:03", kHourMinSecPattern, {1, 2, 3}},
      {"largest number", "2147483647", kOneNumberPattern, {2147483647}},
      {"smallest number", "-2147483648", kOneNumberPattern, {-2147483647 - 1}},
      {"just beyond 32 bits", "2147483648", kOneNumberPattern, {}},
      {"just below 32 bits", "-2147483649", kOneNumberPattern, {}},
      {"far beyond 64 bits", "99999999999999999999999999999", kOneNumberPattern, {}},
      {"beyond 32 bits stops the reading", "7:99999999999:1", kHourMinSecPattern, {7}},
  };
  for (const ScanRow& row : rows) {
    const std::string text = platform::Utf8ToCp1251(row.text);
    // No row expects -99, so a number that is counted but not stored fails the comparison.
    std::int32_t values[3] = {-99, -99, -99};
    const int count = ScanNumbers(text.c_str(), row.pattern, values);
    // Must stop the test on a mismatch, since the loop below indexes the expected numbers up to
    // count.
    ASSERT_EQ(static_cast<int>(row.expected.size()), count) << row.label;
    for (int i = 0; i < count; ++i) EXPECT_EQ(row.expected[static_cast<std::size_t>(i)], values[i]) << row.label;
  }
}

// The table would not notice a wrongly encoded unit, because text after the last number leaves the
// count alone: "12 KP" still gives 12.
TEST(ScanNumbersTest, PatternsHoldWindows1251Bytes) {
  EXPECT_EQ(platform::Utf8ToCp1251("%d КП"), kControlsPattern);
  EXPECT_EQ(platform::Utf8ToCp1251("%d.%d км"), kLengthPattern);
}

TEST(ScanNumbersTest, StopsAtTheCapacityOfValues) {
  std::int32_t value = 0;
  // Text and pattern both offer two numbers, but the range has one slot, so 4 is not stored or
  // counted.
  EXPECT_EQ(1, ScanNumbers("3,4", kTwoNumbersPattern, {&value, 1}));
  EXPECT_EQ(3, value);
}

TEST(ScanNumbersTest, NeverReadsPastTheTerminatingNul) {
  // Spelled out byte by byte to put a digit behind the NUL; a scan running on could take 7 as the
  // seconds and return 2.
  const char text[] = {'5', ':', '\0', '7'};
  std::int32_t values[2] = {};
  EXPECT_EQ(1, ScanNumbers(text, kMinSecPattern, values));
}

}  // namespace

}  // namespace virelka
