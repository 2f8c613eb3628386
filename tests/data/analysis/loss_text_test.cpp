/*
 * Checks the text of a time loss, a plus sign with minutes and seconds, by running
 * FormatLossMarked over one table of values.
 */
#include "data/analysis/loss_text.h"

#include <gtest/gtest.h>

namespace analysis {

namespace {

struct LossTextRow {
  const char* name;
  double seconds;
  bool uncertain;
  const char* text;
};

// Seconds round to the nearest whole one, so 74.6 becomes 75 and reads +1:15.
constexpr LossTextRow kLossTexts[] = {
    {"zero", 0, false, "+0:00"},          {"rounded down", 83.4, false, "+1:23"},
    {"rounded up", 74.6, false, "+1:15"}, {"under a minute", 15, false, "+0:15"},
    {"an hour", 3600, false, "+1:00:00"}, {"negative reads as zero", -5, false, "+0:00"},
    {"uncertain", 60, true, "+1:00?"},
};

TEST(LossText, ReadsAsPlusMinutesAndSeconds) {
  for (const LossTextRow& row : kLossTexts) {
    EXPECT_EQ(analysis::FormatLossMarked(row.seconds, row.uncertain), row.text) << row.name;
  }
}

}  // namespace

}  // namespace analysis
