#pragma once
// One group's table built from its runner lines alone, the way BuildGroupTables builds the
// table of each group of a file.

#include <string_view>
#include <vector>

#include "tableviewer/core/build_group_tables.h"

namespace tavrino {

/// The table of one group from its runner lines (in file order) and its announced controls.
/// Throws FormatError as BuildGroupTables does.
inline GroupTable BuildGroupTable(const std::vector<std::string_view>& runnerLines, int controls) {
  GroupTableBuilder builder;
  builder.Start("A", controls, static_cast<int>(runnerLines.size()), kMaxTableEntries);
  for (std::string_view line : runnerLines) builder.AddRunner(line);
  return builder.Finish();
}

}  // namespace tavrino
