/*
 * Checks the byte-level routines that cut a line of text into fields, tokens, columns and times.
 * Cyrillic samples are written as UTF-8 and converted to CP1251 before the call, because the
 * routines count and classify single bytes. The cursor routines share one helper that calls them
 * until they return false, while the column and time routines are called once per row with a start
 * pointer and, where they take one, a width.
 */
#include "window/model/text_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_encoding.h"

namespace virelka {

namespace {

std::string Cp(const std::string& utf8) { return platform::Utf8ToCp1251(utf8); }

// All 256 values are tried because char may be signed: bytes from 0x80 up would then be negative,
// and a plain comparison with 0x20 would call Cyrillic letters blank.
TEST(IsBlankTest, BlanksAreTheBytesUpToSpace) {
  for (int b = 0; b < 256; ++b) EXPECT_EQ(b <= 0x20, IsBlank(static_cast<char>(b))) << b;
}

// The row with controls passes its length of 8 because the text contains a NUL, which would
// otherwise end the string early. That NUL is removed like any other blank.
TEST(TrimLeftTest, RemovesOnlyTheLeadingBlanks) {
  struct Row {
    const char* label;
    std::string text;
    std::string expected;
  } rows[] = {
      {"nothing to remove", "a b ", "a b "},
      {"blanks and controls", std::string(" \t\r\x01\0x y", 8), "x y"},
      {"blanks only", " \t \n", ""},
      {"empty", "", ""},
      {"Cyrillic is no blank", Cp("  Ж21"), Cp("Ж21")},
  };
  for (Row& row : rows) {
    TrimLeft(row.text);
    EXPECT_EQ(row.expected, row.text) << row.label;
  }
}

TEST(SkipBlanksTest, StopsAtNulAndAtTextBytes) {
  const char text[] =
      " \t\x01\x1F"
      "a";
  EXPECT_EQ(text + 4, SkipBlanks(text));
  const char blanks[] = "   ";
  // NUL counts as blank for IsBlank, yet SkipBlanks has to stop on it, or it would run past the
  // end of the string.
  EXPECT_EQ(blanks + 3, SkipBlanks(blanks));
  const std::string cyrillic = Cp(" Ж");
  EXPECT_EQ(cyrillic.c_str() + 1, SkipBlanks(cyrillic.c_str()));
}

// Walks a cursor over text with one of the two field routines and collects the fields.
template <typename Routine>
std::vector<std::string> AllFields(const std::string& text, Routine routine, const char** end = nullptr) {
  // The cursor points into the caller's text, so a position returned through end is usable only
  // while that string lives. It is taken after the call that returned false, so it includes
  // whatever that last call skipped.
  std::vector<std::string> fields;
  const char* cursor = text.c_str();
  std::string out;
  while (routine(cursor, out)) fields.push_back(platform::Cp1251ToUtf8(out));
  if (end) *end = cursor;
  return fields;
}

// An empty or all-blank field returns false just as the end of the text does, so anything behind
// it is not reached: "М21,,3 КП" gives only "М21".
TEST(NextCommaFieldTest, CutsGroupLineFields) {
  struct Row {
    const char* label;
    std::string text;
    std::vector<std::string> expected;
  } rows[] = {
      {"fields with blanks around", "М21 , 12 КП,4.200 км", {"М21", "12 КП", "4.200 км"}},
      {"trailing comma", "М21,", {"М21"}},
      {"two commas in a row stop", "М21,,3 КП", {"М21"}},
      {"field of blanks only stops", " М21,   ,3 КП", {"М21"}},
      {"leading comma", ",М21", {}},
      {"control bytes around", "\tМ21\x01\x02,x", {"М21", "x"}},
      {"empty text", "", {}},
  };
  for (const Row& row : rows) {
    const std::string text = Cp(row.text);
    EXPECT_EQ(row.expected, AllFields(text, NextCommaField)) << row.label;
  }
}

TEST(NextCommaFieldTest, LeavesTheCursorOnTheNulAtTheEnd) {
  const std::string text = Cp("М21 , 12 КП,4.200 км");
  const char* end = nullptr;
  AllFields(text, NextCommaField, &end);
  EXPECT_EQ(text.c_str() + text.size(), end);
}

// A comma does not separate tokens, so "1,26" stays whole. The cursor must finish on the NUL in
// every row, trailing blanks included.
TEST(NextTokenTest, CutsBlankSeparatedTokens) {
  struct Row {
    const char* label;
    std::string text;
    std::vector<std::string> expected;
  } rows[] = {
      {"leg times", "  5:07   6:10", {"5:07", "6:10"}},
      {"keyword then numbers", " NAME 1,26", {"NAME", "1,26"}},
      {"keyword glued to numbers", "NAME1,26", {"NAME1,26"}},
      {"tabs and controls separate",
       "a\tb\x01"
       "c",
       {"a", "b", "c"}},
      {"trailing blanks", "a  ", {"a"}},
      {"blanks only", "   ", {}},
      {"Cyrillic words", "сн п.п.", {"сн", "п.п."}},
  };
  for (const Row& row : rows) {
    const std::string text = Cp(row.text);
    const char* end = nullptr;
    EXPECT_EQ(row.expected, AllFields(text, NextToken, &end)) << row.label;
    EXPECT_EQ(text.c_str() + text.size(), end) << row.label;
  }
}

// The token ends at index 4 and the blank there is consumed too, leaving the cursor at index 5, on
// the "1".
TEST(NextTokenTest, ConsumesTheOneBlankAfterTheToken) {
  const char text[] = "NAME 1,26";
  const char* cursor = text;
  std::string token;
  ASSERT_TRUE(NextToken(cursor, token));
  EXPECT_EQ(text + 5, cursor);
}

// The width is an upper bound: the column also ends at the NUL, and a width above 255 is treated
// as 255, so the "b" at position 256 is left out.
TEST(ColumnFieldTest, TakesTheColumnWithoutItsBlanks) {
  struct Row {
    const char* label;
    std::string line;
    int column;  // 1-based
    int width;
    bool found;
    std::string expected;
  } rows[] = {
      {"name column", "Иванов Иван     0:25:10", 1, 16, true, "Иванов Иван"},
      {"inner blanks stay", "  Иванов  Иван  |", 1, 16, true, "Иванов  Иван"},
      {"column in the middle", "abcdefgh", 3, 3, true, "cde"},
      {"all blanks", "ab      cd", 3, 5, false, ""},
      {"last byte of the line", "abc", 3, 10, true, "c"},
      {"on the terminating NUL", "abc", 4, 10, false, ""},
      {"line ends inside the column", "ab cd", 1, 200, true, "ab cd"},
      {"control bytes trimmed", "\x01 x \x02", 1, 5, true, "x"},
      {"width above 255 counts 255", std::string(255, 'a') + "b", 1, 1000, true, std::string(255, 'a')},
      {"zero width", "abc", 1, 0, false, ""},
  };
  for (const Row& row : rows) {
    const std::string line = Cp(row.line);
    // The old text shows that out is emptied even when no field is found.
    std::string out = "stale";
    // The 1-based column becomes a pointer offset, so it may be at most one past the last byte:
    // column 4 of "abc" points at the NUL.
    EXPECT_EQ(row.found, ColumnField(line.c_str() + row.column - 1, row.width, out)) << row.label;
    EXPECT_EQ(Cp(row.expected), out) << row.label;
  }
}

// The value is minutes times 60 plus seconds, with the seconds added even to negative minutes:
// "-1:30" is -60 + 30 = -30. Text that cannot be read and values outside 32 bits give 0, the same
// as a real "0:00". The largest row is 35791394 * 60 + 7 = 2147483647; one second more gives 0.
TEST(ParseMinSecTest, ReadsMinutesAndSeconds) {
  struct Row {
    const char* label;
    const char* text;
    std::int32_t expected;
  } rows[] = {
      {"plain", "5:07", 307},
      {"more than an hour of minutes", "65:10", 3910},
      {"seconds above 59", "1:75", 135},
      {"negative minutes", "-1:30", -30},
      {"third number ignored", "12:34:56", 754},
      {"zero", "0:00", 0},
      {"no colon", "307", 0},
      {"dash", "-", 0},
      {"word", "сн", 0},
      {"empty", "", 0},
      {"largest", "35791394:7", 2147483647},
      {"beyond 32 bits", "35791394:8", 0},
      {"far below 32 bits", "-2147483647:0", 0},
      {"minutes beyond 32 bits", "99999999999:00", 0},
  };
  for (const Row& row : rows) EXPECT_EQ(row.expected, ParseMinSec(Cp(row.text).c_str())) << row.label;
}

// All three numbers must lie inside the width: "1:02:0399" cut at 7 is 3600 + 120 + 3 = 3723,
// while a cut at 5 leaves "1:02:" and gives 0. Leading blanks and control bytes use up width,
// hence 9 for two control bytes and seven characters. The upper bound is 596523 * 3600 + 14 * 60 +
// 7 = 2147483647.
TEST(ParseHourMinSecTest, ReadsTheResultColumn) {
  struct Row {
    const char* label;
    std::string column;
    int width;
    std::int32_t expected;
  } rows[] = {
      {"blank first", " 1:02:03", 8, 3723},
      {"plain", "0:45:30", 8, 2730},
      {"minutes and seconds only", "45:30", 8, 0},
      {"zero", "0:00:00", 8, 0},
      {"letters", "сн", 8, 0},
      {"more text inside the column", "1:02:03xyz", 10, 3723},
      {"text after the column never counts", "1:02:0399", 7, 3723},
      {"column cut before the seconds", "1:02:03", 5, 0},
      {"control bytes before",
       "\x01\x02"
       "1:02:03",
       9, 3723},
      {"line ends inside the column", "1:02:03", 200, 3723},
      {"blank column", "        ", 8, 0},
      {"beyond 32 bits", "596524:00:00", 20, 0},
      {"largest", "596523:14:07", 20, 2147483647},
  };
  for (const Row& row : rows) {
    const std::string column = Cp(row.column);
    EXPECT_EQ(row.expected, ParseHourMinSec(column.c_str(), row.width)) << row.label;
  }
}

}  // namespace

}  // namespace virelka
