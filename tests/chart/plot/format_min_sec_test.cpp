/*
 * Pins FormatMinSec to minutes that never carry into hours: 3600 s reads 60:00, and 359999 s, one
 * second short of 100 hours, reads 5999:59.
 */
#include "chart/plot/format_min_sec.h"

#include <gtest/gtest.h>

namespace virelka {

namespace {

TEST(FormatMinSec, MinutesWithoutHours) {
  struct Row {
    std::int32_t seconds;
    const char* text;
  };
  const Row rows[] = {{0, "00:00"},    {59, "00:59"},   {65, "01:05"},    {600, "10:00"},
                      {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {359999, "5999:59"}};
  for (const Row& row : rows) EXPECT_EQ(FormatMinSec(row.seconds), row.text) << row.seconds << " s";
}

}  // namespace

}  // namespace virelka
