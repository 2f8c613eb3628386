/*
 * Turns the rows of a computed group table into leg lists and hands them to the loss analysis,
 * runners in table row order.
 */
#include "tableviewer/core/group_losses.h"

#include <algorithm>
#include <vector>

namespace tavrino {

analysis::RunnerLegs LegsOfRow(const GroupTable& table, int row) {
  analysis::RunnerLegs legs;
  // Without entries the table has no values at all, so At must not be reached.
  if (table.entryCount == 0) return legs;
  const int legCount = table.controls + 1;
  legs.legs.resize(static_cast<std::size_t>(legCount));
  // A missing or non-positive result makes the runner incomplete even when every leg is known.
  bool complete = IsPresentTime(table.At(row, 1)) && table.At(row, 1) > 0;
  for (int leg = 0; leg < legCount; ++leg) {
    const SplitTime time = table.At(row, LegTimeEntry(leg));
    if (IsPresentTime(time) && time > 0) {
      legs.legs[static_cast<std::size_t>(leg)] = time;
    } else {
      complete = false;
    }
  }
  legs.complete = complete;
  return legs;
}

analysis::LossAnalysis AnalyseGroupTable(const GroupTable& table) {
  std::vector<analysis::RunnerLegs> input;
  input.reserve(static_cast<std::size_t>(std::max(0, table.RunnerCount())));
  for (int row = 1; row < table.RowCount(); ++row) input.push_back(LegsOfRow(table, row));
  return analysis::AnalyseLosses(input, table.entryCount == 0 ? 0 : table.controls + 1);
}

}  // namespace tavrino
