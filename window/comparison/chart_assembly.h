#pragma once
// What the chart is given besides its runners, assembled once for the window, qlx and the
// fuzz pipeline: the behind mode's reference and each chart slot's mistake marks.

#include <optional>
#include <vector>

#include "chart/plot/chart_mode.h"
#include "chart/plot/split_plot.h"
#include "data/analysis/leg_analysis.h"
#include "window/model/course.h"
#include "window/model/runner_record.h"
#include "window/comparison/comparison_set.h"

namespace virelka {

/// The runner the behind mode measures the others from.
enum class BehindReference {
  kIdeal,        ///< "! Ideal", the best legs of the set (the default)
  kFastest,      ///< the real runner of the set with the smallest result
  kFirstPicked,  ///< the runner in the first picker ("! Ideal" while it holds none)
};

/// The reference in set for kind (a pointer into set): null for an empty set.
const RunnerRecord* ReferenceOf(const std::vector<RunnerRecord>& set, const ChartRunners& chosen, BehindReference kind);

/// The analysis that goes onto the chart.
struct ChartAnalysis {
  const RunnerRecord* reference = nullptr;  ///< the behind mode's reference, into the set
  std::vector<LegMark> marks[kChartSlots];  ///< each slot's mistake marks
};

/// The chart's analysis of the chosen runners of set on a course of legCount legs before
/// the finish. losses caches the loss analysis of set's real runners: it is made here
/// when first needed (when a chosen runner is a real one) and kept for the next call.
ChartAnalysis AnalyseChart(const std::vector<RunnerRecord>& set, int legCount, const ChartRunners& chosen,
                           BehindReference kind, std::optional<analysis::LossAnalysis>& losses);

/// Hands plot the course, the chosen runners (copies) and their analysis.
void AssembleChart(SplitPlot& plot, const CCourse* course, const ChartRunners& chosen, const ChartAnalysis& analysis);

}  // namespace virelka
