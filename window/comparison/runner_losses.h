#pragma once
// Virelka's records as input of the loss analysis: the legs from the start through the
// controls to the finish, as the chart draws them.

#include <span>
#include <vector>

#include "chart/plot/chart_mode.h"
#include "data/analysis/leg_analysis.h"
#include "window/model/runner_record.h"
#include "window/comparison/comparison_set.h"

namespace virelka {

/// The legCount + 1 legs of runner on a course of legCount legs before the finish: leg
/// i + 1 is splits[i] while no slot up to it ends the list (a slot of 0 or less not marked
/// unknown ends the known legs; a leg marked unknown is left out and the later ones kept),
/// the finish leg is result − their sum when all legCount slots are reached, the last
/// control's time is known and that is positive. Complete when every leg is known.
analysis::RunnerLegs LegsOfRecord(const RunnerRecord& runner, int legCount);

/// The loss analysis of runners (a course's runners, or a comparison set after "! Ideal")
/// over legCount + 1 legs.
analysis::LossAnalysis AnalyseRecords(std::span<const RunnerRecord> runners, int legCount);

/// The each-leg marks of one analysed runner: its certain mistakes (the loss's interval is
/// past the thresholds) and its uncertain ones (only the loss itself is).
std::vector<LegMark> LegMarksOf(const analysis::RunnerLoss& runner);

/// The marks of the chart's three slots. losses is the analysis of set's real runners
/// (entries 1 …, as AnalyseRecords of them gives); a chosen record that is one of them gets
/// its marks, "! Ideal" and an empty slot get none.
void ChartLegMarks(const std::vector<RunnerRecord>& set, const analysis::LossAnalysis& losses,
                   const ChartRunners& chosen, std::vector<LegMark> (&marks)[3]);

}  // namespace virelka
