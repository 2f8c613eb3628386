#pragma once
// Virelka's records as input of the loss analysis: the legs from the start through the
// controls to the finish, as the chart draws them.

#include <span>

#include "data/analysis/leg_analysis.h"
#include "data/model/runner_record.h"

namespace virelka {

/// The legCount + 1 legs of runner on a course of legCount legs before the finish: leg
/// i + 1 is splits[i] while every slot up to it is positive (a slot of 0 or less ends the
/// known legs), the finish leg is result − their sum when all legCount legs are known and
/// that is positive. Complete when every leg is known.
analysis::RunnerLegs LegsOfRecord(const RunnerRecord& runner, int legCount);

/// The loss analysis of runners (a course's runners, or a comparison set after "! Ideal")
/// over legCount + 1 legs.
analysis::LossAnalysis AnalyseRecords(std::span<const RunnerRecord> runners, int legCount);

}  // namespace virelka
