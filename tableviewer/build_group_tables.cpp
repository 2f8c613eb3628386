#include "tableviewer/build_group_tables.h"

#include <algorithm>

#include "tableviewer/format_error.h"
#include "tableviewer/parse_runner_line.h"
#include "tableviewer/slow_leg.h"
#include "tableviewer/split_places.h"

namespace tavrino {
namespace {

void CheckControls(int controls) {
  if (controls > kMaxControls) throw FormatError("too many controls in a group");
}

void FillRow(GroupTable& table, int row, const SplitArray& parsed) {
  const int controls = table.controls;
  table.names[static_cast<std::size_t>(row)] = parsed.name;
  table.At(row, 1) = parsed.Time(1);
  table.At(row, 2) = 0;
  table.At(row, 3) = parsed.Time(2);
  table.At(row, 4) = 0;
  SplitTime& bestFirst = table.At(0, 3);
  if (row == 1 || parsed.Time(2) < bestFirst) bestFirst = parsed.Time(2);

  // A missing leg adds nothing to the running sum, but a missing first leg starts it at
  // MissingTime, so every later sum of that runner counts as missing.
  SplitTime sum = parsed.Time(2);
  for (int k = 1; k <= controls; ++k) {
    const std::size_t legEntry = 4 * static_cast<std::size_t>(k) + 1;
    const SplitTime leg = parsed.Time(static_cast<std::size_t>(k) + 2);
    table.At(row, legEntry) = leg;
    SplitTime& best = table.At(0, legEntry);
    if (row == 1 || leg < best) best = leg;
    table.At(row, legEntry + 1) = 0;
    if (IsPresentTime(leg)) {
      sum += leg;
      table.At(row, legEntry + 2) = sum;
    } else {
      table.At(row, legEntry + 2) = MissingTime;
    }
    table.At(row, legEntry + 3) = 0;
  }
}

void FillPlaces(GroupTable& table) {
  const std::size_t runners = static_cast<std::size_t>(table.RunnerCount());
  const std::size_t columns = (table.entryCount - 1) / 2;  // entries 1, 3, 5, ...
  // The times are copied out column by column in one sweep over the rows, so that every
  // column is ranked from contiguous memory instead of striding through the whole table.
  std::vector<double> byColumn(columns * runners);
  for (std::size_t r = 0; r < runners; ++r) {
    for (std::size_t c = 0; c < columns; ++c) byColumn[c * runners + r] = table.At(static_cast<int>(r) + 1, 2 * c + 1);
  }
  std::vector<double> column(runners);
  std::vector<int> places(columns * runners);
  for (std::size_t c = 0; c < columns; ++c) {
    column.assign(byColumn.begin() + static_cast<std::ptrdiff_t>(c * runners),
                  byColumn.begin() + static_cast<std::ptrdiff_t>((c + 1) * runners));
    const std::vector<int> ranked = RankPlaces(column);
    const SplitTime best = table.At(0, 2 * c + 1);
    for (std::size_t r = 0; r < runners; ++r) {
      places[c * runners + r] = IsSlowLeg(column[r], best) ? -ranked[r] : ranked[r];
    }
  }
  for (std::size_t r = 0; r < runners; ++r) {
    for (std::size_t c = 0; c < columns; ++c) table.At(static_cast<int>(r) + 1, 2 * c + 2) = places[c * runners + r];
  }
}

}  // namespace

GroupTable BuildGroupTable(const std::vector<std::string_view>& runnerLines, int controls, std::size_t maxEntries) {
  GroupTable table;
  table.controls = std::max(controls, 0);
  CheckControls(table.controls);
  if (runnerLines.size() + 1 > maxEntries) throw FormatError("tables too large");
  table.names.resize(runnerLines.size() + 1);
  if (runnerLines.empty()) return table;

  const SplitArray first = ParseRunnerLine(runnerLines.front(), table.controls);
  table.controls = std::max(table.controls, static_cast<int>(std::min<std::size_t>(first.Size() - 3, kMaxControls + 1)));
  CheckControls(table.controls);
  table.entryCount = 4 * static_cast<std::size_t>(table.controls) + 5;
  // Checked before allocating, so a hostile file is refused instead of exhausting memory.
  if (table.names.size() > maxEntries / table.entryCount) throw FormatError("tables too large");
  table.values.assign(table.names.size() * table.entryCount, 0.0);

  FillRow(table, 1, first);
  for (std::size_t i = 1; i < runnerLines.size(); ++i) {
    FillRow(table, static_cast<int>(i) + 1, ParseRunnerLine(runnerLines[i], table.controls));
  }
  FillPlaces(table);
  return table;
}

std::vector<GroupTable> BuildGroupTables(const std::vector<std::string>& lines, std::vector<GroupInfo>& groups) {
  std::vector<GroupTable> tables;
  tables.reserve(groups.size());
  std::size_t budget = kMaxTableEntries;
  std::vector<std::string_view> runnerLines;
  for (GroupInfo& group : groups) {
    const int runners = group.RunnerCount();
    if (runners > 0 && (group.FirstLine < 0 || static_cast<std::size_t>(group.LastLine) >= lines.size())) {
      throw FormatError("group lines outside the file");
    }
    runnerLines.clear();
    for (int i = 0; i < runners; ++i) runnerLines.emplace_back(lines[static_cast<std::size_t>(group.FirstLine + i)]);
    // Every group costs at least one entry, so a file of nothing but group lines is bounded too.
    if (budget == 0) throw FormatError("tables too large");
    --budget;
    GroupTable table = BuildGroupTable(runnerLines, NumberOfControls(group.ControlsText), budget);
    budget -= std::min(budget, table.values.size());
    if (runners > 0) group.ColumnCount = table.controls + 3;
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace tavrino
