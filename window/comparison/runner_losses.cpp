#include "window/comparison/runner_losses.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace virelka {

analysis::RunnerLegs LegsOfRecord(const RunnerRecord& runner, int legCount) {
  const int n = std::clamp(legCount, 0, kMaxStoredSplits);
  analysis::RunnerLegs legs;
  legs.legs.resize(static_cast<std::size_t>(n) + 1);
  std::int64_t sum = 0;
  int known = 0;
  while (known < n && runner.splits[known] > 0) {
    legs.legs[static_cast<std::size_t>(known)] = runner.splits[known];
    sum += runner.splits[known];
    ++known;
  }
  if (known == n && runner.result > sum) legs.legs[static_cast<std::size_t>(n)] = static_cast<double>(runner.result - sum);
  legs.complete = known == n && legs.legs[static_cast<std::size_t>(n)].has_value();
  return legs;
}

analysis::LossAnalysis AnalyseRecords(std::span<const RunnerRecord> runners, int legCount) {
  std::vector<analysis::RunnerLegs> input;
  input.reserve(runners.size());
  for (const RunnerRecord& runner : runners) input.push_back(LegsOfRecord(runner, legCount));
  return analysis::AnalyseLosses(input, std::clamp(legCount, 0, kMaxStoredSplits) + 1);
}

}  // namespace virelka
