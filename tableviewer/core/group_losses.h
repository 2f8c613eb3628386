#pragma once
// Tavrino's group tables as input of the loss analysis.

#include "data/analysis/leg_analysis.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// The C + 1 leg times of runner row r (1 or more) of table: a time that is missing or not
/// positive is not known. Complete when every leg and the result are present.
analysis::RunnerLegs LegsOfRow(const GroupTable& table, int row);

/// The loss analysis of every runner of table, in row order (runner row r is entry r − 1).
analysis::LossAnalysis AnalyseGroupTable(const GroupTable& table);

/// Entry of row's table that holds the time of leg (0-based): 3 for the first, 4·leg + 1 after.
inline std::size_t LegTimeEntry(int leg) { return leg == 0 ? 3 : 4 * static_cast<std::size_t>(leg) + 1; }

}  // namespace tavrino
