#pragma once
// The grid of one group in the losses view: per runner the estimated time lost on each leg
// that was a mistake, and the runner's total loss.

#include <optional>
#include <vector>

#include "platform/core/text_encoding.h"
#include "data/analysis/leg_analysis.h"
#include "tableviewer/core/cell_colours.h"
#include "tableviewer/core/grid_contents.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// The header of the total-loss column, Windows-1251 ("Потери").
inline constexpr const char* kTotalLossHeader = "\xCF\xEE\xF2\xE5\xF0\xE8";

/// The losses view of table, with the runners in order (table rows, as RunnerOrder gives):
/// C + 4 columns and 2·R + 1 rows: name, result, the total loss, then the legs. Per runner
/// the first row holds the total loss and, on each leg that was a mistake, the loss
/// ("+1:15"; "+1:15?" for an uncertain one, whose interval reaches below the thresholds),
/// with a tooltip of the loss's 90 % interval; the second row holds the leg times. Column 1 is the times grid's result. Every loss cell's place is the loss in whole
/// seconds; other cells have none. The header shows each leg's reference ("?" when
/// uncertain). A group without runners gives the times grid's header alone.
GridContents FillLossGrid(const GroupTable& table, const analysis::LossAnalysis& losses, const std::vector<int>& order,
                          platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

/// The losses sheet of the workbook: FillLossGrid with two more columns, the low and high
/// ends of each runner's total loss ("от, 90 %", "до, 90 %") where it has a mistake.
GridContents FillLossSheet(const GroupTable& table, const analysis::LossAnalysis& losses, const std::vector<int>& order,
                           platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

/// The same with the table's own analysis and the runners in the times grid's order.
GridContents FillLossGrid(const GroupTable& table, platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

/// The colours of a cell of the losses view from its loss in seconds (nothing for a cell
/// without a loss): cream (yellow when selected) without a loss; with one, a background from
/// light orange to red as the loss grows past 30, 60 and 120 s, with blue text when selected.
CellColours ChooseLossColours(std::optional<int> lossSeconds, CellSelection selection);

}  // namespace tavrino
