#pragma once
// Computing every group's table at load time.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tableviewer/core/group_info.h"
#include "tableviewer/core/group_table.h"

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
  /// Reads the next runner line; the first one may raise the controls and sizes the table.
  void AddRunner(std::string_view line);
  /// Computes the places and slow marks and hands over the table.
  GroupTable Finish();

 private:
  GroupTable m_table;
  int m_runnerCount = 0;
  int m_added = 0;
  std::size_t m_maxEntries = 0;
};

/// One GroupTable per group, same order, from the file's lines: leg and cumulative times,
/// places, best legs and slow marks. Sets each group's ColumnCount (controls + 3) when it
/// has runner lines. Throws FormatError for a group of more than kMaxControls controls, a
/// group whose lines lie outside the file, or tables beyond kMaxTableEntries.
std::vector<GroupTable> BuildGroupTables(const std::vector<std::string>& lines, std::vector<GroupInfo>& groups);

}  // namespace tavrino
