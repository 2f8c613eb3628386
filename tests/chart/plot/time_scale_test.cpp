/*
 * Checks how a time axis picks its tick steps and converts between seconds and pixels. Setup
 * stores a length in pixels and a range in seconds, then walks down a ladder of steps with
 * FinerStep until the next step would be shorter than the given spacing. The last step that fits
 * becomes the minor one and the step before it the major one. ToPixels and ToSeconds use the
 * stored pair, so they need a Setup with both values above zero; without it they answer false and
 * leave the output alone.
 */
#include "chart/plot/time_scale.h"

#include <gtest/gtest.h>

namespace virelka {

namespace {

// The result is the longest ladder step strictly shorter than the value: 5 gives 1, while 6 gives
// 5. Values of 1 and below have no finer step and give 0, which ends a walk down the ladder.
TEST(FinerStep, LadderThresholds) {
  struct Row {
    std::int32_t value;
    std::int32_t expected;
  };
  const Row rows[] = {
      {-5, 0},    {0, 0},     {1, 0},      {2, 1},       {5, 1},       {6, 5},       {10, 5},
      {11, 10},   {30, 10},   {31, 30},    {60, 30},     {61, 60},     {300, 60},    {301, 300},
      {600, 300}, {601, 600}, {1800, 600}, {1801, 1800}, {3600, 1800}, {3601, 3600}, {100000, 3600},
  };
  for (const Row& row : rows) EXPECT_EQ(FinerStep(row.value), row.expected) << "value " << row.value;
}

TEST(TimeScale, StepsOfTheWorkedExamples) {
  struct Row {
    const char* label;
    std::int32_t range;
    std::int32_t pixels;
    std::int32_t minor;
    std::int32_t major;
  };
  // For 3000 s on 300 pixels a step of 300 s is 30 pixels, but 60 s is 6, under the spacing of 10,
  // so the walk stops at minor 300 with major 600. For a range of 2 s the walk starts at the
  // range, which therefore becomes the major step.
  const Row rows[] = {
      {"50 minutes", 3000, 300, 300, 600},
      {"400 s on 300 px", 400, 300, 30, 60},
      {"45 s on 200 px", 45, 200, 5, 10},
      {"2 s: major is the range", 2, 100, 1, 2},
      {"over an hour walks from 3600", 20000, 300, 1800, 3600},
      {"length exactly the spacing qualifies", 300, 50, 60, 300},  // 60 s -> 10 px
  };
  for (const Row& row : rows) {
    TimeScale scale;
    scale.Setup(row.pixels, row.range, 10);
    EXPECT_TRUE(scale.valid) << row.label;
    EXPECT_EQ(scale.minorStep, row.minor) << row.label;
    EXPECT_EQ(scale.majorStep, row.major) << row.label;
  }
}

TEST(TimeScale, NewScaleConvertsNothing) {
  TimeScale scale;
  std::int32_t out = 99;
  EXPECT_FALSE(scale.valid);
  EXPECT_FALSE(scale.ToPixels(10, out));
  EXPECT_FALSE(scale.ToSeconds(10, out));
  EXPECT_EQ(out, 99);
  EXPECT_EQ(scale.minorStep, 0);
  EXPECT_EQ(scale.majorStep, 0);
}

TEST(TimeScale, SetupsThatChooseNoStepKeepTheEarlierSteps) {
  struct Row {
    const char* label;
    std::int32_t pixels;
    std::int32_t range;
    bool valid;
  };
  // The first Setup leaves 300 and 600, and none of these rows finds a replacement. Range 1 has no
  // finer step, and on 15 pixels even 1800 s of 3000 is only 9 pixels. Pixels and range are stored
  // even when they make the scale invalid.
  const Row rows[] = {
      {"range 1", 100, 1, true},
      {"zero span", 0, 3000, false},
      {"zero range", 300, 0, false},
      {"one pixel", 1, 3000, true},
      {"span too small for any step", 15, 3000, true},
  };
  for (const Row& row : rows) {
    TimeScale scale;
    scale.Setup(300, 3000, 10);
    scale.Setup(row.pixels, row.range, 10);
    EXPECT_EQ(scale.valid, row.valid) << row.label;
    EXPECT_EQ(scale.pixels, row.pixels) << row.label;
    EXPECT_EQ(scale.range, row.range) << row.label;
    EXPECT_EQ(scale.minorStep, 300) << row.label;
    EXPECT_EQ(scale.majorStep, 600) << row.label;
  }
}

TEST(TimeScale, ConversionsRoundAsMulDiv) {
  TimeScale scale;
  scale.Setup(300, 400, 10);
  struct Row {
    std::int32_t in;
    std::int32_t pixels;
  };
  // Halves round away from zero: 30 * 300 / 400 = 22.5 gives 23, and -22.5 gives -23. A round trip
  // is therefore not exact, since 23 pixels are 30.67 s and come back as 31.
  const Row toPixels[] = {{30, 23}, {10, 8}, {0, 0}, {400, 300}, {-30, -23}};
  for (const Row& row : toPixels) {
    std::int32_t length = 0;
    EXPECT_TRUE(scale.ToPixels(row.in, length));
    EXPECT_EQ(length, row.pixels) << row.in << " s";
  }
  std::int32_t seconds = 0;
  EXPECT_TRUE(scale.ToSeconds(23, seconds));
  EXPECT_EQ(seconds, 31);
}

TEST(TimeScale, InvalidScaleAnswersFalse) {
  TimeScale scale;
  scale.Setup(0, 400, 10);
  std::int32_t out = 7;
  EXPECT_FALSE(scale.ToPixels(30, out));
  EXPECT_FALSE(scale.ToSeconds(30, out));
  scale.Setup(300, 0, 10);
  EXPECT_FALSE(scale.ToPixels(30, out));
  EXPECT_FALSE(scale.ToSeconds(30, out));
  EXPECT_EQ(out, 7);
}

}  // namespace

}  // namespace virelka
