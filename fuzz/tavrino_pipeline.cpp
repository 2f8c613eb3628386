/*
 * Reads one input as Tavrino does and checks the resulting groups, tables and grids against each
 * other. Each group's table is checked before its grid is filled from it, so the grid checks start
 * from a table of known shape. The first fault ends the run and comes back as text; an empty text
 * means that all checks passed.
 */
#include "fuzz/tavrino_pipeline.h"

#include <cstdlib>
#include <vector>

#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/cell_colours.h"
#include "tableviewer/core/format_error.h"
#include "tableviewer/core/group_grid.h"

namespace fuzzing {
namespace {

using tavrino::GroupInfo;
using tavrino::GroupTable;

// The shape is settled before any cell is read, because the loops below index by runner count and
// entry count.
std::string CheckTable(const GroupInfo& group, const GroupTable& table) {
  const int runners = group.RunnerCount();
  if (table.RunnerCount() != runners) return "a table's rows do not match the group's runner lines";
  if (table.controls < 0 || table.controls > tavrino::kMaxControls) return "a group's controls outside 0 … 1000";
  if (runners == 0) {
    if (group.ColumnCount) return "a group without runners has a column count";
    return {};
  }
  if (group.ColumnCount != table.controls + 3) return "a column count that is not controls + 3";
  // With 10 controls a group has 13 columns and each row 45 entries, numbered 0 to 44.
  if (table.entryCount != 4 * static_cast<std::size_t>(table.controls) + 5) return "rows of the wrong length";
  if (table.values.size() != table.names.size() * table.entryCount) return "a table of the wrong size";
  for (int row = 1; row <= runners; ++row) {
    // Times and places alternate: each even entry from 2 on is the place for the time just before
    // it, so entry 2 belongs to entry 1.
    for (std::size_t entry = 2; entry < table.entryCount; entry += 2) {
      // A place may be stored with a minus sign; only its size is checked here.
      const int place = std::abs(table.Place(row, entry));
      // A runner without a result is never ranked: its places are all 0.
      if (!table.IsRanked(row)) {
        if (place != 0) return "a runner without a result has a place";
        continue;
      }
      // A missing time has no place.
      if (!tavrino::IsPresentTime(table.At(row, entry - 1))) {
        if (place != 0) return "a missing time has a place";
        continue;
      }
      // Only the range is tested, so runners sharing a place pass.
      if (place < 1 || place > runners) return "a place outside 1 … R";
    }
  }
  return {};
}

std::string CheckGrid(const GroupTable& table) {
  const tavrino::GridContents grid = tavrino::FillGroupGrid(table);
  const int runners = table.RunnerCount();
  // Widened before multiplying, so the product is not computed in int.
  const std::size_t cells = static_cast<std::size_t>(grid.columnCount) * grid.rowCount;
  if (grid.CellCount() != cells) return "a grid of the wrong size";
  if (runners == 0) return {};
  if (grid.columnCount != table.controls + 3 || grid.rowCount != 2 * runners + 1) return "a grid of the wrong shape";
  const std::vector<int> order = tavrino::RunnerOrder(table);
  for (int row = 1; row < grid.rowCount; ++row) {
    // Row 0 is skipped, and every runner then takes two grid rows: rows 1 and 2 show the first in
    // the order, rows 5 and 6 the third, as (5 - 1) / 2 = 2.
    const bool ranked = table.IsRanked(order[static_cast<std::size_t>((row - 1) / 2)]);
    for (int column = 2; column < grid.columnCount; ++column) {
      const std::optional<int> place = grid.Place(column, row);
      if (!ranked && place.has_value()) return "an unranked runner's cell with a place";
      // For a ranked runner, a cell has a place exactly when it has a text.
      if (ranked && place.has_value() != !grid.Text(column, row).empty())
        return "a time cell whose place and text disagree";
      // The result is not looked at; the call is made so that the colour choice runs for every
      // place met, with odd rows as selected and even rows as not.
      tavrino::ChooseCellColours(place,
                                 row % 2 ? tavrino::CellSelection::kSelected : tavrino::CellSelection::kNotSelected);
      // A pair starts on an odd row: rows 5 and 6 must both give 5 and 6.
      const auto [first, second] = tavrino::RunnerRowPair(row);
      if (first % 2 != 1 || second != first + 1 || (row != first && row != second))
        return "a row pair that misses its row";
    }
  }
  return {};
}

}  // namespace

std::string CheckTavrinoEvent(const tavrino::LoadedEvent& event) {
  if (event.Groups.empty()) return "a file without groups was accepted";
  // Needed before the loop, which uses one index for both lists.
  if (event.GroupTables.size() != event.Groups.size()) return "not one table per group";
  for (std::size_t g = 0; g < event.Groups.size(); ++g) {
    if (std::string violation = CheckTable(event.Groups[g], event.GroupTables[g]); !violation.empty()) return violation;
    if (std::string violation = CheckGrid(event.GroupTables[g]); !violation.empty()) return violation;
  }
  return {};
}

TavrinoRun RunTavrinoPipeline(std::string_view bytes) {
  TavrinoRun run;
  tavrino::LoadedEvent event;
  // Only the format error is an answer; anything else escaping the read is a fault. This is
  // the reading LoadEventFile does once it has the file's bytes.
  try {
    event = tavrino::ReadEventText(bytes);
  } catch (const tavrino::FormatError&) {
    // A refused input leaves the group count 0 and the violation empty, so callers do not take it
    // for a fault.
    run.formatError = true;
    return run;
  }
  run.groups = static_cast<int>(event.Groups.size());
  // Stands outside the try, so a format error thrown while checking is not taken for a refused
  // file.
  run.violation = CheckTavrinoEvent(event);
  return run;
}

}  // namespace fuzzing
