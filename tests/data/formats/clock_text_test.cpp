/*
 * Pins down which clock, seconds and date-time texts are read and which are refused. The tests
 * walk tables of texts through ReadClockText, ReadSecondsText and ReadDateTimeText and compare
 * whole seconds, with nullopt standing for a refusal. Date-times are checked by the difference of
 * two readings, so no test relies on the moment they are counted from.
 */
#include "data/formats/clock_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace formats {
namespace {

struct ClockCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> seconds;
};

TEST(ClockTextTest, ReadsClockTexts) {
  // Leading minutes may pass 59: 125:07 is 125 * 60 + 7 = 7507. Tenths are cut, not rounded, so
  // 100:05.9 gives 6005.
  const ClockCase cases[] = {
      {"minutes and seconds", "33:40", 2020},
      {"minutes past 59", "125:07", 7507},
      {"hours, minutes, seconds", "1:02:03", 3723},
      {"tenths truncated", "100:05.9", 6005},
      {"hours with tenths", "1:00:00.5", 3600},
      {"seconds alone", "45", 45},
      {"blanks around", "  5:07 ", 307},
      {"zero", "0:00", 0},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(ReadClockText(c.text), c.seconds) << c.name;
}

TEST(ClockTextTest, RefusesWhatIsNoClockText) {
  // The huge case is 99999999 * 60 = 5999999940 seconds, more than the 32-bit result can hold, so
  // it has to be refused rather than wrap.
  const ClockCase cases[] = {
      {"empty", "", std::nullopt},
      {"dashes", "-----", std::nullopt},
      {"seconds past 59", "5:60", std::nullopt},
      {"word", "DNF", std::nullopt},
      {"four parts", "1:2:3:4", std::nullopt},
      {"trailing colon", "5:", std::nullopt},
      {"huge", "99999999:00", std::nullopt},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(ReadClockText(c.text), c.seconds) << c.name;
}

TEST(ClockTextTest, ReadsSecondsTexts) {
  const ClockCase cases[] = {
      {"whole", "2001", 2001},
      {"fraction truncated", "2001.9", 2001},
      {"blanks", " 17 ", 17},
      {"negative refused", "-5", std::nullopt},
      {"word refused", "abc", std::nullopt},
      {"empty refused", "", std::nullopt},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(ReadSecondsText(c.text), c.seconds) << c.name;
}

struct SpanCase {
  const char* name;
  const char* start;
  const char* finish;
  std::int64_t seconds;
};

TEST(ClockTextTest, DateTimesSubtractAcrossMidnightAndZones) {
  // With zones, 10:00+02:00 is 08:00 UTC and 09:10+01:00 is 08:10 UTC, 600 seconds apart.
  // Fractions go before the subtraction: 0.7 and 10.2 count as 0 and 10.
  const SpanCase cases[] = {
      {"same day", "2011-07-30T10:00:00+01:00", "2011-07-30T10:33:21+01:00", 2001},
      {"past midnight", "2026-05-12T23:50:00+02:00", "2026-05-13T00:14:30+02:00", 1470},
      {"past a month's end", "2026-01-31T23:59:00Z", "2026-02-01T00:01:00Z", 120},
      {"zones differ", "2026-05-12T10:00:00+02:00", "2026-05-12T09:10:00+01:00", 600},
      {"fractions", "2026-05-12T10:00:00.7", "2026-05-12T10:00:10.2", 10},
      {"times of day", "10:00:00", "10:20:00", 1200},
  };
  for (const SpanCase& c : cases) {
    const auto start = ReadDateTimeText(c.start);
    const auto finish = ReadDateTimeText(c.finish);
    ASSERT_TRUE(start && finish) << c.name;
    EXPECT_EQ(*finish - *start, c.seconds) << c.name;
  }
  EXPECT_EQ(ReadDateTimeText("2026-13-01T10:00:00"), std::nullopt);
  EXPECT_EQ(ReadDateTimeText("yesterday"), std::nullopt);
}

}  // namespace
}  // namespace formats
