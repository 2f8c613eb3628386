#pragma once
// Computing every group's table at load time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tableviewer/core/format_error.h"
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

/// A group whose table does not fit in what the groups before it left of kMaxTableEntries.
struct TableLimit {
  std::string group;       ///< the group's name, as the file gives it
  int runners = 0;         ///< the group's runners
  int controls = 0;        ///< the group's controls
  std::size_t needed = 0;  ///< the entries the group needs, its records' kGroupEntryCost included
  std::size_t left = 0;    ///< the entries the groups before it left
};

/// The format error of a group too large for the tables: the user is told which and why.
class TableLimitError : public FormatError {
 public:
  explicit TableLimitError(TableLimit limit) : FormatError("tables too large"), m_limit(std::move(limit)) {}
  const TableLimit& Limit() const { return m_limit; }

 private:
  TableLimit m_limit;
};

/// Takes the kGroupEntryCost of group's records from budget; throws TableLimitError when
/// less is left.
void TakeGroupEntries(std::size_t& budget, const GroupInfo& group);

/// Builds the table of one group runner line by runner line, so that the lines need not be
/// kept: Start, then AddRunner for each of the group's runner lines in file order, then Finish.
class GroupTableBuilder {
 public:
  /// Starts the group named group of runnerCount runner lines with its announced controls;
  /// the table may hold at most maxEntries entries (what is left once the group's records took
  /// their kGroupEntryCost). Throws FormatError beyond kMaxControls, TableLimitError beyond
  /// maxEntries.
  void Start(std::string_view group, int controls, int runnerCount, std::size_t maxEntries);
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
  std::string m_group;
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
