#pragma once
// Computing every group's table at load time.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tableviewer/group_info.h"
#include "tableviewer/group_table.h"

namespace tavrino {

/// Largest number of controls a group may have, as announced or as raised by its first
/// runner line; more is taken as a damaged file.
inline constexpr int kMaxControls = 1000;

/// Largest number of table entries of all groups together (rows × entries, plus one per
/// group); a file that would need more is refused rather than exhausting memory.
inline constexpr std::size_t kMaxTableEntries = 8u * 1024u * 1024u;

/// One GroupTable per group, same order, from the file's lines: leg and cumulative times,
/// places, best legs and slow marks. Sets each group's ColumnCount (controls + 3) when it
/// has runner lines. Throws FormatError for a group of more than kMaxControls controls, a
/// group whose lines lie outside the file, or tables beyond kMaxTableEntries.
std::vector<GroupTable> BuildGroupTables(const std::vector<std::string>& lines, std::vector<GroupInfo>& groups);

/// The table of one group from its runner lines (in file order) and its announced controls.
/// Throws FormatError when the controls, as raised by the first line, exceed kMaxControls, or
/// the table would hold more than maxEntries entries.
GroupTable BuildGroupTable(const std::vector<std::string_view>& runnerLines, int controls,
                           std::size_t maxEntries = kMaxTableEntries);

}  // namespace tavrino
