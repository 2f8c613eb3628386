#pragma once
// What a spreadsheet user expects of the exported workbook beyond the grid's copy: panes
// that stay in view, a print setup, and a sheet of real durations and places.

#include <string>

#include "platform/automation/application.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// On the active sheet holding the grid's copy of columnCount columns (header row 6, names in
/// column A): names it, freezes the panes below the header and right of the names, keeps
/// the group heading in C4 from running over the cells on its left, and sets up printing
/// (landscape, one page wide, rows 1 to 6 and column A on every page). name is the sheet's
/// tab in the application's encoding; without one it is "Сплиты".
void ArrangeGridSheet(platform::automation::Application& application, const std::string* name = nullptr);

/// The same panes and print setup for the losses sheet, which has the grid's layout.
void ArrangeLossSheet(platform::automation::Application& application);

/// Adds a second sheet with one row per runner in the grid's order: the name, then the
/// result, every leg time and every time after a leg as durations ("[h]:mm:ss", with ".0"
/// for a group that shows tenths; numbers of days) and each one's place as a number, so
/// that the sheet sorts and sums. A missing time, and every place of a runner without a
/// result, is an empty cell; a slow leg's place
/// is its place. The header row is bold and frozen with the names, and printed on every page
/// with them (landscape, one page wide). name is the sheet's tab in the application's
/// encoding; without one it is "Времена".
void AddDurationsSheet(platform::automation::Application& application, const GroupTable& table,
                       const std::string* name = nullptr);

}  // namespace tavrino
