#include "data/analysis/leg_analysis.h"

#include <algorithm>
#include <cstddef>

namespace analysis {
namespace {

std::optional<double> UsableTime(const RunnerLegs& runner, int leg) {
  if (static_cast<std::size_t>(leg) >= runner.legs.size()) return std::nullopt;
  const std::optional<double>& time = runner.legs[static_cast<std::size_t>(leg)];
  if (!time || !(*time > 0)) return std::nullopt;
  return time;
}

// The median of values, which it reorders; nothing when empty.
std::optional<double> MedianInPlace(std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // The lower middle value is the largest of those before the upper one.
  return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

// The index over the usable legs, leaving out those flagged in skip (when given). ratios is
// scratch space, kept by the caller so that thousands of runners reuse one buffer.
std::optional<double> IndexOver(const RunnerLegs& runner, const std::vector<LegReference>& references,
                                const std::vector<LegLoss>* skip, std::vector<double>& ratios) {
  ratios.clear();
  for (std::size_t leg = 0; leg < references.size(); ++leg) {
    const std::optional<double> time = UsableTime(runner, static_cast<int>(leg));
    if (!time || !references[leg].time) continue;
    if (skip && (*skip)[leg].mistake) continue;
    ratios.push_back(*references[leg].time / *time);
  }
  return MedianInPlace(ratios);
}

void Estimate(const RunnerLegs& runner, const std::vector<LegReference>& references, double index, RunnerLoss& out) {
  out.totalLoss = 0;
  out.mistakes = 0;
  for (std::size_t leg = 0; leg < references.size(); ++leg) {
    LegLoss& cell = out.legs[leg];
    const std::optional<double> time = UsableTime(runner, static_cast<int>(leg));
    if (!time || !references[leg].time) continue;
    cell.known = true;
    cell.expected = *references[leg].time / index;
    cell.loss = std::max(0.0, *time - cell.expected);
    cell.mistake = cell.loss >= kMistakeShare * cell.expected && cell.loss >= kMistakeMinSeconds;
    cell.uncertain = references[leg].uncertain || out.uncertain;
    if (cell.mistake) {
      out.totalLoss += cell.loss;
      ++out.mistakes;
    }
  }
}

RunnerLoss AnalyseRunner(const RunnerLegs& runner, const std::vector<LegReference>& references,
                         std::vector<double>& scratch) {
  RunnerLoss out;
  out.legs.resize(references.size());
  // The first index takes a ratio of every usable leg: their count comes with it.
  out.index = IndexOver(runner, references, nullptr, scratch);
  out.usableLegs = static_cast<int>(scratch.size());
  out.uncertain = out.usableLegs < kMinUsableLegs;
  if (!out.index) return out;
  Estimate(runner, references, *out.index, out);
  if (out.mistakes == 0) return out;
  // Mistakes pull the median toward a slower pace; the index is taken again without them,
  // once, so the estimate settles rather than chasing its own marks. At least half of the
  // legs lose nothing against the median, so some leg always remains.
  if (const std::optional<double> again = IndexOver(runner, references, &out.legs, scratch)) {
    out.index = again;
    out.legs.assign(references.size(), LegLoss{});
    Estimate(runner, references, *out.index, out);
  }
  return out;
}

}  // namespace

std::optional<double> Median(std::vector<double> values) { return MedianInPlace(values); }

LegReference ReferenceOf(std::vector<double> times) {
  LegReference reference;
  reference.candidates = static_cast<int>(times.size());
  if (times.empty()) return reference;
  const std::size_t count = std::max<std::size_t>(1, times.size() / kReferenceDivisor);
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(count - 1), times.end());
  // nth_element leaves the count fastest in front, in some order; ties at the cut are equal
  // values, so whichever of them is taken gives the same mean.
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += times[i];
  reference.time = sum / static_cast<double>(count);
  reference.runners = static_cast<int>(count);
  reference.uncertain = reference.runners < kMinReferenceRunners;
  return reference;
}

LossAnalysis AnalyseLosses(const std::vector<RunnerLegs>& runners, int legCount) {
  LossAnalysis result;
  const int legs = std::max(0, legCount);
  result.references.reserve(static_cast<std::size_t>(legs));
  std::vector<double> times;
  times.reserve(runners.size());
  for (int leg = 0; leg < legs; ++leg) {
    times.clear();
    for (const RunnerLegs& runner : runners) {
      if (!runner.complete) continue;
      if (const std::optional<double> time = UsableTime(runner, leg)) times.push_back(*time);
    }
    result.references.push_back(ReferenceOf(times));
  }
  result.runners.reserve(runners.size());
  for (const RunnerLegs& runner : runners) result.runners.push_back(AnalyseRunner(runner, result.references, times));
  return result;
}

}  // namespace analysis
