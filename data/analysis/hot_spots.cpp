/*
 * Collects time losses per course and leg, then lists each leg with its mistake rate, an interval
 * around that rate and the median loss, the worst rate first.
 */
#include "data/analysis/hot_spots.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace analysis {

// Wilson score interval: 0 mistakes among 10 runners gives a low end of about 0 but a high end
// above it; without runners it is the whole range.
std::pair<double, double> RateInterval(int mistakes, int runners) {
  if (runners <= 0) return {0, 1};
  const double n = runners;
  const double p = std::clamp(mistakes / n, 0.0, 1.0);
  const double z2 = kIntervalZ * kIntervalZ;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kIntervalZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void HotSpotTally::Add(const std::string& course, const std::string& from, const std::string& to, const LegLoss& leg) {
  // An unknown leg adds neither a loss nor a runner, since the runner count is the number of
  // losses.
  if (!leg.known) return;
  Tally& tally = legs_[{course, from, to}];
  tally.losses.push_back(leg.loss);
  if (leg.mistake) ++tally.mistakes;
}

std::vector<HotSpot> HotSpotTally::Spots() const {
  std::vector<HotSpot> spots;
  spots.reserve(legs_.size());
  for (const auto& [key, tally] : legs_) {
    HotSpot spot;
    spot.course = std::get<0>(key);
    spot.from = std::get<1>(key);
    spot.to = std::get<2>(key);
    spot.runners = static_cast<int>(tally.losses.size());
    spot.mistakes = tally.mistakes;
    spot.rate = spot.runners > 0 ? static_cast<double>(spot.mistakes) / spot.runners : 0;
    std::tie(spot.rateLow, spot.rateHigh) = RateInterval(spot.mistakes, spot.runners);
    spot.medianLoss = Median(tally.losses).value_or(0);
    spots.push_back(std::move(spot));
  }
  std::stable_sort(spots.begin(), spots.end(), [](const HotSpot& a, const HotSpot& b) {
    // At equal rates more runners come first: 2 of 4 goes before 1 of 2.
    if (a.rate != b.rate) return a.rate > b.rate;
    return a.runners > b.runners;
  });
  return spots;
}

}  // namespace analysis
