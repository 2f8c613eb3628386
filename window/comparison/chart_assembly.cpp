/*
 * Works out what the chart shows besides its runners and hands it to the plot. AnalyseChart picks
 * the behind mode's reference and, when a real runner is chosen, the mistake marks; AssembleChart
 * then passes both on. The reference points into the caller's set, so the set must stay in place
 * between the two calls.
 */
#include "window/comparison/chart_assembly.h"

#include <span>

#include "window/comparison/runner_losses.h"

namespace virelka {

const RunnerRecord* ReferenceOf(const std::vector<RunnerRecord>& set, const ChartRunners& chosen,
                                BehindReference kind) {
  if (set.empty()) return nullptr;
  if (kind == BehindReference::kFirstPicked && chosen.first != nullptr) return chosen.first;
  if (kind == BehindReference::kFastest) {
    const RunnerRecord* fastest = nullptr;
    // Entry 0 is "! Ideal", so the search starts at 1. Results 0, 1800, 1750, 1750 give the first
    // 1750: zero does not count and equal results keep the earlier runner.
    for (std::size_t k = 1; k < set.size(); ++k) {
      if (set[k].result > 0 && (fastest == nullptr || set[k].result < fastest->result)) fastest = &set[k];
    }
    if (fastest != nullptr) return fastest;
  }
  return &set.front();
}

ChartAnalysis AnalyseChart(const std::vector<RunnerRecord>& set, int legCount, const ChartRunners& chosen,
                           BehindReference kind, std::optional<analysis::LossAnalysis>& losses) {
  ChartAnalysis chart;
  if (set.empty()) return chart;
  chart.reference = ReferenceOf(set, chosen, kind);
  // Only real runners carry marks: with "! Ideal" alone (as after every load) the set
  // need not be analysed.
  const RunnerRecord* const ideal = &set.front();
  const bool anyRunner = (chosen.first != nullptr && chosen.first != ideal) ||
                         (chosen.second != nullptr && chosen.second != ideal) ||
                         (chosen.third != nullptr && chosen.third != ideal);
  if (!anyRunner) return chart;
  // Nothing here compares a filled cache with set or legCount, so the caller has to empty losses
  // when either changes.
  if (!losses) losses = AnalyseRecords(std::span(set).subspan(1), legCount);
  ChartLegMarks(set, *losses, chosen, chart.marks);
  return chart;
}

void AssembleChart(SplitPlot& plot, const CCourse* course, const ChartRunners& chosen, const ChartAnalysis& analysis) {
  plot.SetRunners(course, chosen.first, chosen.second, chosen.third);
  plot.SetIdeal(analysis.reference);
  for (int slot = 0; slot < kChartSlots; ++slot) plot.SetLegMarks(slot, analysis.marks[slot]);
}

}  // namespace virelka
