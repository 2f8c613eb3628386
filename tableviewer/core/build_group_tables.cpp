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

// A ranked runner's legs take part in the bests: the first ranked runner sets them, later
// ones replace them when strictly smaller. An unranked runner's legs stay out of them.
void FillRow(GroupTable& table, int row, const SplitArray& parsed, bool& haveBest) {
  const int controls = table.controls;
  const auto index = static_cast<std::size_t>(row);
  table.names[index] = parsed.name;
  if (!parsed.club.empty()) {
    if (table.clubs.empty()) table.clubs.resize(table.names.size());
    table.clubs[index] = parsed.club;
  }
  if (parsed.outOfCompetition) {
    if (table.outOfCompetition.empty()) table.outOfCompetition.resize(table.names.size());
    table.outOfCompetition[index] = 1;
  }
  table.At(row, 1) = parsed.Time(1);
  table.At(row, 2) = 0;
  table.At(row, 3) = parsed.Time(2);
  table.At(row, 4) = 0;
  const bool ranked = table.IsRanked(row);
  if (!ranked && !parsed.status.empty()) table.statuses[row] = parsed.status;
  const bool firstBest = ranked && !haveBest;
  SplitTime& bestFirst = table.At(0, 3);
  if (firstBest || (ranked && parsed.Time(2) < bestFirst)) bestFirst = parsed.Time(2);

  // Once a leg is missing, a sum of the legs cannot know the time at any later control: a
  // sum that left the leg out would be short by it and rank ahead of runners who have every
  // leg. A missing first leg starts the sum at MissingTime to the same effect. A file that
  // gives the times at the controls knows them after a missing leg too.
  const bool fromFile = parsed.totals.size() > static_cast<std::size_t>(controls);
  SplitTime sum = parsed.Time(2);
  for (int k = 1; k <= controls; ++k) {
    const std::size_t legEntry = 4 * static_cast<std::size_t>(k) + 1;
    const SplitTime leg = parsed.Time(static_cast<std::size_t>(k) + 2);
    table.At(row, legEntry) = leg;
    SplitTime& best = table.At(0, legEntry);
    if (firstBest || (ranked && leg < best)) best = leg;
    table.At(row, legEntry + 1) = 0;
    if (fromFile) {
      const SplitTime total = parsed.totals[static_cast<std::size_t>(k)];
      table.At(row, legEntry + 2) = IsPresentTime(total) ? total : MissingTime;
    } else if (IsPresentTime(leg) && IsPresentTime(sum)) {
      sum += leg;
      table.At(row, legEntry + 2) = sum;
    } else {
      sum = MissingTime;
      table.At(row, legEntry + 2) = MissingTime;
    }
    table.At(row, legEntry + 3) = 0;
  }
  haveBest = haveBest || ranked;
}

// Only ranked runners are ranked and marked, and only on the times they have: the places
// of the others stay 0. A missing time ranked as 9:59:59 would take a place behind every
// runner and be marked slow, though nobody knows how long that leg took.
void FillPlaces(GroupTable& table) {
  std::vector<int> rankedRows;
  for (int r = 1; r <= table.RunnerCount(); ++r) {
    if (table.IsRanked(r)) rankedRows.push_back(r);
  }
  const std::size_t runners = rankedRows.size();
  const std::size_t columns = (table.entryCount - 1) / 2;  // entries 1, 3, 5, ...
  // The times are copied out column by column in one sweep over the rows, so that every
  // column is ranked from contiguous memory instead of striding through the whole table.
  std::vector<double> byColumn(columns * runners);
  for (std::size_t r = 0; r < runners; ++r) {
    for (std::size_t c = 0; c < columns; ++c) byColumn[c * runners + r] = table.At(rankedRows[r], 2 * c + 1);
  }
  std::vector<double> column;
  std::vector<std::size_t> present;
  std::vector<int> places(columns * runners, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    column.clear();
    present.clear();
    for (std::size_t r = 0; r < runners; ++r) {
      const double value = byColumn[c * runners + r];
      if (!IsPresentTime(value)) continue;
      column.push_back(value);
      present.push_back(r);
    }
    const std::vector<int> ranked = RankPlaces(column);
    const SplitTime best = table.At(0, 2 * c + 1);
    for (std::size_t i = 0; i < present.size(); ++i) {
      places[c * runners + present[i]] = IsSlowLeg(column[i], best) ? -ranked[i] : ranked[i];
    }
  }
  for (std::size_t r = 0; r < runners; ++r) {
    for (std::size_t c = 0; c < columns; ++c) table.At(rankedRows[r], 2 * c + 2) = places[c * runners + r];
  }
}

}  // namespace

void TakeGroupEntries(std::size_t& budget, const GroupInfo& group) {
  if (budget < kGroupEntryCost) {
    throw TableLimitError(
        {group.GroupName, group.RunnerCount(), NumberOfControls(group.ControlsText), kGroupEntryCost, budget});
  }
  budget -= kGroupEntryCost;
}

void GroupTableBuilder::Start(std::string_view group, int controls, int runnerCount, std::size_t maxEntries) {
  m_table = GroupTable();
  m_group = group;
  m_table.controls = std::max(controls, 0);
  CheckControls(m_table.controls);
  m_runnerCount = std::max(runnerCount, 0);
  m_added = 0;
  m_maxEntries = maxEntries;
  m_haveBest = false;
  if (static_cast<std::size_t>(m_runnerCount) + 1 > maxEntries) {
    throw TableLimitError({m_group, m_runnerCount, m_table.controls,
                           static_cast<std::size_t>(m_runnerCount) + 1 + kGroupEntryCost,
                           maxEntries + kGroupEntryCost});
  }
  m_table.names.resize(static_cast<std::size_t>(m_runnerCount) + 1);
}

void GroupTableBuilder::AddRunner(std::string_view line) {
  if (m_added >= m_runnerCount) throw FormatError("more runner lines than the group has");
  AddRunner(m_columns ? ParseRunnerLine(line, m_table.controls, *m_columns) : ParseRunnerLine(line, m_table.controls));
}

void GroupTableBuilder::AddRunner(SplitArray parsed) {
  if (m_added >= m_runnerCount) throw FormatError("more runner lines than the group has");
  // A runner given already cut may bring fewer legs than the group has.
  const std::size_t wanted = static_cast<std::size_t>(m_table.controls) + 3;
  if (parsed.Size() < wanted) parsed.times.resize(wanted - 1, MissingTime);
  if (m_added == 0) {
    m_table.controls =
        std::max(m_table.controls, static_cast<int>(std::min<std::size_t>(parsed.Size() - 3, kMaxControls + 1)));
    CheckControls(m_table.controls);
    m_table.entryCount = 4 * static_cast<std::size_t>(m_table.controls) + 5;
    // Checked before allocating, so a hostile file is refused instead of exhausting memory.
    if (m_table.names.size() > m_maxEntries / m_table.entryCount) {
      throw TableLimitError({m_group, m_runnerCount, m_table.controls,
                             m_table.names.size() * m_table.entryCount + kGroupEntryCost,
                             m_maxEntries + kGroupEntryCost});
    }
    m_table.values.assign(m_table.names.size() * m_table.entryCount, 0.0);
    // Until a ranked runner sets them, the bests are those of a leg that nobody has.
    m_table.At(0, 3) = MissingTime;
    for (int k = 1; k <= m_table.controls; ++k) m_table.At(0, 4 * static_cast<std::size_t>(k) + 1) = MissingTime;
  }
  ++m_added;
  FillRow(m_table, m_added, parsed, m_haveBest);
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
  HeaderColumnsReader header;
  for (const std::string& line : lines) {
    if (IsGroupLine(line)) break;
    header.Take(line);
  }
  builder.SetColumns(header.Columns());
  for (GroupInfo& group : groups) {
    const int runners = group.RunnerCount();
    if (runners > 0 && (group.FirstLine < 0 || static_cast<std::size_t>(group.LastLine) >= lines.size())) {
      throw FormatError("group lines outside the file");
    }
    // Every group costs its records, so a file of nothing but group lines is bounded too.
    TakeGroupEntries(budget, group);
    builder.Start(group.GroupName, NumberOfControls(group.ControlsText), runners, budget);
    for (int i = 0; i < runners; ++i) builder.AddRunner(lines[static_cast<std::size_t>(group.FirstLine + i)]);
    GroupTable table = builder.Finish();
    budget -= std::min(budget, table.values.size());
    if (runners > 0) group.ColumnCount = table.controls + 3;
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace tavrino
