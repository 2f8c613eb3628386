#include "bench/race_measure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace bench {

GroupMeasure MeasureGroup(const std::vector<analysis::RunnerLegs>& runners, int legCount) {
  GroupMeasure out;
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
    const std::size_t count = std::max<std::size_t>(1, times.size() / 4);
    double sum = 0;
    for (std::size_t i = 0; i < count && i < times.size(); ++i) sum += times[i];
    out.references.push_back(times.empty() ? 0 : sum / static_cast<double>(count));
  }
  for (const analysis::RunnerLegs& runner : runners) {
    std::optional<double> index;
    std::vector<bool> skip(static_cast<std::size_t>(legCount), false);
    for (int round = 0; round < 2; ++round) {
      std::vector<double> ratios;
      for (int leg = 0; leg < legCount; ++leg) {
        const std::optional<double> time = usable(runner, leg);
        const double reference = out.references[static_cast<std::size_t>(leg)];
        if (time && reference > 0 && !skip[static_cast<std::size_t>(leg)]) ratios.push_back(reference / *time);
      }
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
      if (*time - expected >= 0.15 * expected && *time - expected >= 20) ++out.clear;
    }
  }
  return out;
}

}  // namespace bench
