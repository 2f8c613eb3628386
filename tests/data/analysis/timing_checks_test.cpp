// The clock check on fields whose offsets are known.
#include "data/analysis/timing_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/splitmix_random.h"

namespace analysis {
namespace {

// runners of paces 1 … 1.8 over 14 legs, each leg spread by a factor exp(±spread).
std::vector<RunnerLegs> Field(int runners, double spread, std::uint64_t seed) {
  const double lengths[] = {120, 200, 90, 300, 150, 240, 60, 180, 210, 100, 75, 260, 140, 40};
  bench::Random random(seed);
  std::vector<RunnerLegs> field;
  for (int r = 0; r < runners; ++r) {
    RunnerLegs legs;
    legs.complete = true;
    const double pace = 1 + 0.8 * random.Unit();
    for (const double length : lengths)
      legs.legs.push_back(std::round(length * pace * std::exp(spread * random.RoughNormal())));
    field.push_back(std::move(legs));
  }
  return field;
}

// Every runner's leg into control (0-based) longer by seconds, the leg out shorter.
void ShiftClock(std::vector<RunnerLegs>& field, int control, double seconds) {
  for (RunnerLegs& runner : field) {
    *runner.legs[static_cast<std::size_t>(control)] += seconds;
    *runner.legs[static_cast<std::size_t>(control) + 1] -= seconds;
  }
}

TEST(ClockOffsets, FoundAndEstimatedWithinTheirStandardError) {
  // The standard error is about a leg's spread in seconds over the root of the runners,
  // times the paces' mean over their spread: here under a second, on a field of 300 with a
  // spread of 1 %, or of 1 500 with one of 2 %.
  const struct {
    int control;
    double seconds;
    int runners;
    double spread;
  } rows[] = {{5, 12, 300, 0.01}, {2, -12, 300, 0.01}, {8, 6, 300, 0.01},  {0, -6, 300, 0.01},
              {11, 8, 300, 0.01}, {6, 30, 300, 0.01},  {8, 3, 300, 0.004}, {3, -6, 1500, 0.02}};
  for (const auto& row : rows) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      std::vector<RunnerLegs> field = Field(row.runners, row.spread, seed);
      ShiftClock(field, row.control, row.seconds);
      const std::vector<ClockOffset> found = FindClockOffsets(field, AnalyseLosses(field, 14));
      ASSERT_EQ(found.size(), 1u) << "control " << row.control << ", " << row.seconds << " s, seed " << seed;
      EXPECT_EQ(found[0].control, row.control);
      EXPECT_LT(found[0].standardError, 1.0);
      EXPECT_NEAR(found[0].seconds, row.seconds, 3 * found[0].standardError)
          << "control " << row.control << ", seed " << seed << " se " << found[0].standardError;
    }
  }
}

TEST(ClockOffsets, SilentOnCleanRaces) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    for (const int runners : {5, 12, 25, 40, 150, 300}) {
      const std::vector<RunnerLegs> field = Field(runners, 0.05, seed);
      const auto f = FindClockOffsets(field, AnalyseLosses(field, 14));
      EXPECT_TRUE(f.empty()) << runners << " runners, seed " << seed << " " << (f.empty() ? 0.0 : f[0].seconds)
                             << " se " << (f.empty() ? 0.0 : f[0].standardError) << " n "
                             << (f.empty() ? 0 : f[0].runners);
    }
  }
}

TEST(ClockOffsets, NothingToGoOnGivesNothing) {
  EXPECT_TRUE(FindClockOffsets({}, AnalyseLosses({}, 4)).empty());
  const std::vector<RunnerLegs> two = Field(2, 0.0, 1);
  EXPECT_TRUE(FindClockOffsets(two, AnalyseLosses(two, 14)).empty());
}

}  // namespace
}  // namespace analysis
