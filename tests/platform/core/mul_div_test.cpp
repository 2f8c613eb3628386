/*
 * Checks a * b / c with a wide intermediate product, rounding to the nearest whole number and -1
 * as the error value.
 */
#include "platform/core/mul_div.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {

namespace {

// 30 * 300 / 400 is 22.5 and gives 23; with one negative sign it gives -23. Going back, 23 * 400 /
// 300 is 30.67 and gives 31, so a round trip can shift a value by one.
TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    const char* label;
    std::int32_t a, b, c, expected;
  };
  const Case cases[] = {
      {"exact", 10, 300, 100, 30},
      {"22.5 up", 30, 300, 400, 23},
      {"7.5 up", 10, 300, 400, 8},
      {"back to seconds", 23, 400, 300, 31},
      {"below half", 1, 1, 3, 0},
      {"above half", 2, 1, 3, 1},
      {"negative half away from zero", -30, 300, 400, -23},
      {"negative divisor", 30, 300, -400, -23},
      {"both negative", -30, 300, -400, 23},
      {"64-bit product", 2000000000, 3, 4, 1500000000},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MulDiv(c.a, c.b, c.c), c.expected) << c.label;
}

TEST(MulDiv, ZeroDivisorAndOverflowGiveMinusOne) {
  EXPECT_EQ(platform::MulDiv(5, 5, 0), -1);
  EXPECT_EQ(platform::MulDiv(std::numeric_limits<std::int32_t>::max(), 2, 1), -1);
  EXPECT_EQ(platform::MulDiv(std::numeric_limits<std::int32_t>::min(), 2, 1), -1);
  // The negated minimum is 2147483648, one more than the type can hold.
  EXPECT_EQ(platform::MulDiv(std::numeric_limits<std::int32_t>::min(), -1, 1), -1);
}

}  // namespace

}  // namespace platform
