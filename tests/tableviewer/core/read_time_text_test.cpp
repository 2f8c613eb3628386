/*
 * Checks that ReadTimeText turns a time text into seconds, and gives MissingTime for a text it
 * can't read. Both tests run a table of texts through it, one of readable texts and one of
 * unreadable ones.
 */
#include "tableviewer/core/read_time_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrino {
namespace {

struct TimeCase {
  const char* name;
  std::string text;
  double seconds;
};

TEST(ReadTimeTextTest, ReadsTexts) {
  // The length of a short text decides its meaning: 45 is 45 seconds, but 5 is five hours, 18000
  // s, and 5:3 is 5 h 3 min, 18180 s. The digits after the point count milliseconds, so 3.5 is 3 s
  // and 5 ms, 3.005.
  const TimeCase cases[] = {
      {"seconds alone", "45", 45},
      {"m:ss", "5:07", 307},
      {"mm:ss", "12:34", 754},
      {"h:mm:ss", "1:02:03", 3723},
      {"hh:mm:ss", "10:02:03", 36123},
      {"single digit is hours", "5", 18000},
      {"three characters read hours first", "5:3", 18180},
      {"result with hours", "0:45:12", 2712},
      {"milliseconds after a point", "1:02:03.250", 3723.25},
      {"milliseconds are a number, not a fraction", "0:00:03.5", 3.005},
      {"blanks before numbers and separators", "0 : 05 :07", 307},
      {"blanks at the end", "0:05:07  ", 307},
      {"PM after the numbers", "1:05:00 PM", 13 * 3600 + 300},
      {"pm in lower case", "1:05:00pm", 13 * 3600 + 300},
      {"AM before the numbers", "AM 12:05:00", 300},
      {"23 hours", "23:59:59", 86399},
      {"hours and minutes", "1:02:0", 3720},
      {"a leading blank counts in the padding", " 5:07", 307},
  };
  for (const TimeCase& c : cases) {
    // Values such as 3.005 have no exact binary form, so the comparison allows a tiny rounding
    // difference.
    EXPECT_DOUBLE_EQ(c.seconds, ReadTimeText(c.text)) << c.name;
  }
}

TEST(ReadTimeTextTest, UnreadableTextsAreMissing) {
  // The NUL case states its length of 4, since a plain literal would end at the NUL and test
  // another text.
  const TimeCase cases[] = {
      {"minutes above 59", "61:00", MissingTime},
      {"three-digit minutes", "100:05", MissingTime},
      {"hours above 23", "24:00:00", MissingTime},
      {"seconds above 59", "0:00:60", MissingTime},
      {"milliseconds above 999", "0:00:01.1000", MissingTime},
      {"word", "сн", MissingTime},
      {"dash", "-", MissingTime},
      {"empty", "", MissingTime},
      {"separator without a number", "1:02:", MissingTime},
      {"comma as decimal separator", "1:02:03,5", MissingTime},
      {"tab inside", "1:02:\t3", MissingTime},
      {"PM with hour 13", "13:00:00 PM", MissingTime},
      {"PM with hour 0", "0:05:00 PM", MissingTime},
      {"NUL byte", std::string("1:0\0", 4), MissingTime},
      {"a leading blank pads into the middle of a number", " 5:7", MissingTime},
      {"huge number", "99999999999999999999:00:00", MissingTime},
  };
  for (const TimeCase& c : cases) {
    EXPECT_DOUBLE_EQ(c.seconds, ReadTimeText(c.text)) << c.name;
  }
}

}  // namespace
}  // namespace tavrino
