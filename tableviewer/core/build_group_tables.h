#pragma once
// Computing every group's table at load time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tableviewer/core/group_info.h"
#include "tableviewer/core/group_table.h"
#include "tableviewer/core/header_columns.h"
#include "tableviewer/core/split_array.h"

namespace tavrino {

/// Largest number of controls a group may have, as announced or as raised by its first
/// runner line; more is taken as a damaged file.
inline constexpr int kMaxControls = 1000;

/// Largest number of table entries of all groups together (rows × entries, plus
/// kGroupEntryCost per group for its records); a file that would need more is refused rather
/// than exhausting memory.
inline constexpr std::size_t kMaxTableEntries = 8u * 1024u * 1024u;
inline constexpr std::size_t kGroupEntryCost = 32;

/// Builds the table of one group runner line by runner line, so that the lines need not be
/// kept: Start, then AddRunner for each of the group's runner lines in file order, then Finish.
class GroupTableBuilder {
 public:
  /// Starts a group of runnerCount runner lines with its announced controls; the table may
  /// hold at most maxEntries entries. Throws FormatError beyond kMaxControls or maxEntries.
  void Start(int controls, int runnerCount, std::size_t maxEntries);
  /// The columns of the file's header, for the runner lines of every later Start; without
  /// them the lines are read by the blank rule alone.
  void SetColumns(std::optional<RunnerColumns> columns) { m_columns = columns; }
  /// Reads the next runner line; the first one may raise the controls and sizes the table.
  void AddRunner(std::string_view line);
  /// The same for a runner already cut into name, result and legs (a result of MissingTime:
  /// a runner without a valid result, never ranked).
  void AddRunner(SplitArray parsed);
  /// Computes the places and slow marks and hands over the table.
  GroupTable Finish();

 private:
  GroupTable m_table;
  int m_runnerCount = 0;
  int m_added = 0;
  std::size_t m_maxEntries = 0;
  std::optional<RunnerColumns> m_columns;
  bool m_haveBest = false;  ///< a ranked runner has set the best legs
};

/// One GroupTable per group, same order, from the file's lines: leg and cumulative times,
/// places, best legs and slow marks. Sets each group's ColumnCount (controls + 3) when it
/// has runner lines. Throws FormatError for a group of more than kMaxControls controls, a
/// group whose lines lie outside the file, or tables beyond kMaxTableEntries.
/// The runner lines are read with the columns of the header lines before the first group.
std::vector<GroupTable> BuildGroupTables(const std::vector<std::string>& lines, std::vector<GroupInfo>& groups);

}  // namespace tavrino
