/*
 * Turns runner records into input for the loss analysis and its results into chart marks.
 * AnalyseRecords converts the records in order through LegsOfRecord, and ChartLegMarks relies on
 * that order to find a chosen record's loss by its position in the set.
 */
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
  int reached = 0;
  bool allKnown = true;
  while (reached < n && !runner.EndsLegs(reached)) {
    // An unknown leg is left out; the legs after it are known again.
    if (runner.LegKnown(reached)) {
      legs.legs[static_cast<std::size_t>(reached)] = runner.splits[reached];
    } else {
      allKnown = false;
    }
    // An unknown leg's slot still counts, as it may hold the time of a whole unknown stretch. With
    // slots 100, 0, 250, the last two marked unknown, and result 400, the finish leg is 400 − 350
    // = 50.
    sum += runner.splits[reached];
    ++reached;
  }
  if (reached == n && runner.ControlKnown(n) && runner.result > sum)
    legs.legs[static_cast<std::size_t>(n)] = static_cast<double>(runner.result - sum);
  legs.complete = allKnown && reached == n && legs.legs[static_cast<std::size_t>(n)].has_value();
  return legs;
}

analysis::LossAnalysis AnalyseRecords(std::span<const RunnerRecord> runners, int legCount) {
  std::vector<analysis::RunnerLegs> input;
  input.reserve(runners.size());
  for (const RunnerRecord& runner : runners) input.push_back(LegsOfRecord(runner, legCount));
  // The same clamp as in LegsOfRecord, plus the finish, keeps the leg count equal to each runner's
  // list.
  return analysis::AnalyseLosses(input, std::clamp(legCount, 0, kMaxStoredSplits) + 1);
}

std::vector<LegMark> LegMarksOf(const analysis::RunnerLoss& runner) {
  std::vector<LegMark> marks;
  marks.reserve(runner.legs.size());
  for (const analysis::LegLoss& leg : runner.legs) {
    marks.push_back(leg.mistake ? LegMark::kMistake : leg.uncertain ? LegMark::kUncertainMistake : LegMark::kNone);
  }
  return marks;
}

void ChartLegMarks(const std::vector<RunnerRecord>& set, const analysis::LossAnalysis& losses,
                   const ChartRunners& chosen, std::vector<LegMark> (&marks)[3]) {
  const RunnerRecord* slots[3] = {chosen.first, chosen.second, chosen.third};
  for (int slot = 0; slot < 3; ++slot) {
    marks[slot].clear();
    const RunnerRecord* record = slots[slot];
    // Excludes "! Ideal" at the set's start and records from outside the set, for which the
    // subtraction below would be meaningless.
    if (record == nullptr || set.empty() || record <= set.data() || record >= set.data() + set.size()) continue;
    // The losses leave out "! Ideal", so set entry 3 is losses entry 2.
    const auto entry = static_cast<std::size_t>(record - set.data()) - 1;
    if (entry < losses.runners.size()) marks[slot] = LegMarksOf(losses.runners[entry]);
  }
}

}  // namespace virelka
