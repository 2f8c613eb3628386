#include "tableviewer/core/build_group_tables.h"

#include <algorithm>

#include "tableviewer/core/format_error.h"
#include "tableviewer/core/parse_runner_line.h"
#include "tableviewer/core/slow_leg.h"
#include "tableviewer/core/split_places.h"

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

void GroupTableBuilder::Start(int controls, int runnerCount, std::size_t maxEntries) {
  m_table = GroupTable();
  m_table.controls = std::max(controls, 0);
  CheckControls(m_table.controls);
  m_runnerCount = std::max(runnerCount, 0);
  m_added = 0;
  m_maxEntries = maxEntries;
  if (static_cast<std::size_t>(m_runnerCount) + 1 > maxEntries) throw FormatError("tables too large");
  m_table.names.resize(static_cast<std::size_t>(m_runnerCount) + 1);
}

void GroupTableBuilder::AddRunner(std::string_view line) {
  if (m_added >= m_runnerCount) throw FormatError("more runner lines than the group has");
  const SplitArray parsed = ParseRunnerLine(line, m_table.controls);
  if (m_added == 0) {
    m_table.controls = std::max(m_table.controls, static_cast<int>(std::min<std::size_t>(parsed.Size() - 3, kMaxControls + 1)));
    CheckControls(m_table.controls);
    m_table.entryCount = 4 * static_cast<std::size_t>(m_table.controls) + 5;
    // Checked before allocating, so a hostile file is refused instead of exhausting memory.
    if (m_table.names.size() > m_maxEntries / m_table.entryCount) throw FormatError("tables too large");
    m_table.values.assign(m_table.names.size() * m_table.entryCount, 0.0);
  }
  ++m_added;
  FillRow(m_table, m_added, parsed);
}

GroupTable GroupTableBuilder::Finish() {
  if (m_added != m_runnerCount) throw FormatError("fewer runner lines than the group has");
  if (m_added > 0) FillPlaces(m_table);
  return std::move(m_table);
}

std::vector<GroupTable> BuildGroupTables(const std::vector<std::string>& lines, std::vector<GroupInfo>& groups) {
  std::vector<GroupTable> tables;
  tables.reserve(groups.size());
  std::size_t budget = kMaxTableEntries;
  GroupTableBuilder builder;
  for (GroupInfo& group : groups) {
    const int runners = group.RunnerCount();
    if (runners > 0 && (group.FirstLine < 0 || static_cast<std::size_t>(group.LastLine) >= lines.size())) {
      throw FormatError("group lines outside the file");
    }
    // Every group costs its records, so a file of nothing but group lines is bounded too.
    if (budget < kGroupEntryCost) throw FormatError("tables too large");
    budget -= kGroupEntryCost;
    builder.Start(NumberOfControls(group.ControlsText), runners, budget);
    for (int i = 0; i < runners; ++i) builder.AddRunner(lines[static_cast<std::size_t>(group.FirstLine + i)]);
    GroupTable table = builder.Finish();
    budget -= std::min(budget, table.values.size());
    if (runners > 0) group.ColumnCount = table.controls + 3;
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace tavrino
