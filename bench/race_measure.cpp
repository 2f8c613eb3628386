/*
 * Turns a group's leg times into references, paces and log residuals, and reduces such residuals
 * to spreads, tail shares and quantiles. MeasureGroup works leg by leg first and runner by runner
 * second, because a runner's index needs the references of all legs. Its residuals are positive
 * where a leg was slower than expected, the sign that the fast-side functions and TailOf rely on.
 * The functions share no state; the median and the mistake thresholds come from the analysis code.
 */
#include "bench/race_measure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace bench {

GroupMeasure MeasureGroup(const std::vector<analysis::RunnerLegs>& runners, int legCount) {
  GroupMeasure out;
  // A leg past the end of the list, a missing time, zero, a negative and NaN all count as no time,
  // which keeps the divisions and the logarithm below defined.
  const auto usable = [](const analysis::RunnerLegs& runner, int leg) -> std::optional<double> {
    if (static_cast<std::size_t>(leg) >= runner.legs.size()) return std::nullopt;
    const std::optional<double>& time = runner.legs[static_cast<std::size_t>(leg)];
    if (!time || !(*time > 0)) return std::nullopt;
    return time;
  };
  for (int leg = 0; leg < legCount; ++leg) {
    std::vector<double> times;
    for (const analysis::RunnerLegs& runner : runners) {
      if (!runner.complete) continue;
      if (const std::optional<double> time = usable(runner, leg)) times.push_back(*time);
    }
    std::sort(times.begin(), times.end());
    // Integer division: 4 to 7 times average only the fastest, 8 the fastest two, and fewer than 4
    // still use one.
    const std::size_t count = std::max<std::size_t>(1, times.size() / 4);
    double sum = 0;
    for (std::size_t i = 0; i < count && i < times.size(); ++i) sum += times[i];
    // The 0 keeps references indexed by leg; the reference > 0 tests below pass over such a leg.
    out.references.push_back(times.empty() ? 0 : sum / static_cast<double>(count));
  }
  for (const analysis::RunnerLegs& runner : runners) {
    std::optional<double> index;
    std::vector<bool> skip(static_cast<std::size_t>(legCount), false);
    // The first round takes the median over all usable legs and marks the lossy ones, the second
    // leaves those out.
    for (int round = 0; round < 2; ++round) {
      std::vector<double> ratios;
      for (int leg = 0; leg < legCount; ++leg) {
        const std::optional<double> time = usable(runner, leg);
        const double reference = out.references[static_cast<std::size_t>(leg)];
        if (time && reference > 0 && !skip[static_cast<std::size_t>(leg)]) ratios.push_back(reference / *time);
      }
      // If every leg was marked, the index of the first round stands.
      if (ratios.empty()) break;
      index = analysis::Median(ratios);
      for (int leg = 0; leg < legCount; ++leg) {
        const std::optional<double> time = usable(runner, leg);
        const double reference = out.references[static_cast<std::size_t>(leg)];
        if (time && reference > 0) {
          skip[static_cast<std::size_t>(leg)] =
              analysis::PassesThresholds(*time - reference / *index, reference / *index);
        }
      }
    }
    if (!index) continue;
    if (runner.complete) out.paces.push_back(1 / *index);
    for (int leg = 0; leg < legCount; ++leg) {
      const std::optional<double> time = usable(runner, leg);
      const double reference = out.references[static_cast<std::size_t>(leg)];
      if (!time || !(reference > 0)) continue;
      const double expected = reference / *index;
      out.residuals.push_back(std::log(*time / expected));
      if (!runner.complete) continue;
      ++out.legs;
      // Below about 133 s expected the 20 s decide, above it the share: 110 s needs 20 s, 300 s
      // needs 45 s.
      if (*time - expected >= 0.15 * expected && *time - expected >= 20) {
        ++out.clear;
      } else {
        out.ordinary.push_back(out.residuals.back());
      }
    }
  }
  return out;
}

double RobustSpread(const std::vector<double>& residuals) {
  std::vector<double> sizes;
  sizes.reserve(residuals.size());
  for (const double residual : residuals) sizes.push_back(std::fabs(residual));
  return analysis::kMadToSpread * analysis::Median(std::move(sizes)).value_or(0);
}

std::vector<double> FastSideSizes(const std::vector<double>& residuals, double spread) {
  std::vector<double> sizes;
  if (!(spread > 0)) return sizes;
  long zeros = 0;
  for (const double residual : residuals) {
    if (residual < 0) sizes.push_back(-residual / spread);
    zeros += residual == 0;
  }
  // Halved in whole numbers, so three zeros add one.
  sizes.insert(sizes.end(), static_cast<std::size_t>(zeros / 2), 0.0);
  return sizes;
}

// A spread of 1 leaves the sizes in the residuals' own unit.
double FastSideSpread(const std::vector<double>& residuals) {
  return analysis::kMadToSpread * analysis::Median(FastSideSizes(residuals, 1)).value_or(0);
}

ResidualTail TailOf(const std::vector<double>& residuals, double spread) {
  ResidualTail tail;
  // With a spread of 0, every residual of 0 would count in all four tails.
  if (residuals.empty() || !(spread > 0)) return tail;
  for (const double residual : residuals) {
    tail.slow2 += residual >= 2 * spread;
    tail.slow3 += residual >= 3 * spread;
    tail.fast2 += residual <= -2 * spread;
    tail.fast3 += residual <= -3 * spread;
  }
  const double n = static_cast<double>(residuals.size());
  tail.slow2 /= n;
  tail.slow3 /= n;
  tail.fast2 /= n;
  tail.fast3 /= n;
  return tail;
}

std::vector<double> Quantiles(std::vector<double> values, int count) {
  std::vector<double> out;
  if (values.empty() || count <= 0) return out;
  std::sort(values.begin(), values.end());
  const double last = static_cast<double>(values.size() - 1);
  for (int i = 0; i < count; ++i) {
    // For two quantiles of four values, i = 0 gives 0.25 × 4 − 0.5 = 0.5, midway between the first
    // two; the clamp matters when count exceeds the number of values.
    const double at = std::clamp((i + 0.5) / count * static_cast<double>(values.size()) - 0.5, 0.0, last);
    const std::size_t low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    const double weight = at - static_cast<double>(low);
    out.push_back(values[low] + weight * (values[high] - values[low]));
  }
  return out;
}

}  // namespace bench
