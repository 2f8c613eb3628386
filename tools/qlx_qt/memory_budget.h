#pragma once
// The memory a command may take for a results file, and the estimates of the costly stages
// that are weighed against it before they are made.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tableviewer/core/group_table.h"

namespace qlx {

/// What a command may take for a file of fileBytes: 8 × its size + 64 MiB.
std::uint64_t MemoryBudgetBytes(std::uint64_t fileBytes);

/// The legs of a group's table: its controls and the finish, none without runners.
int LegsOf(const tavrino::GroupTable& table);

/// Σ runners × legs over the tables: what the file's reading holds while a stage is made.
std::uint64_t TableCells(const std::vector<tavrino::GroupTable>& tables);

/// The estimated peak of qlx analysis of runners over legs legs, with the file's tables of
/// tableCells cells read (these runners' own among them) (measured peaks: bench/README.md).
std::uint64_t AnalysisPeakBytes(std::uint64_t tableCells, int runners, int legs);

/// The estimated peak of analysing every group of tables in turn (the event's hot spots): that
/// of its costliest group.
std::uint64_t EventAnalysisPeakBytes(const std::vector<tavrino::GroupTable>& tables);

/// The estimated peak of the web page of the event of tables: the larger of every group
/// analysed in turn and the page's data and text, which grow with the tables' cells.
std::uint64_t PagePeakBytes(const std::vector<tavrino::GroupTable>& tables);

/// The estimated peak of the workbook of one group of runners over legs legs, the same way.
std::uint64_t WorkbookPeakBytes(std::uint64_t tableCells, int runners, int legs);

/// What qlx convert's reading back costs depends on: the QLX file written and its runners.
struct WrittenFileSize {
  std::uint64_t qlxBytes = 0;
  std::uint64_t runners = 0;       ///< every runner line
  std::uint64_t legs = 0;          ///< Σ legs over the shown runners
  std::uint64_t shownRunners = 0;  ///< the runners Virelka shows: a valid result and a known leg
  std::uint64_t tableEntries = 0;  ///< Σ over the groups of runners × (4 × controls + 5): Tavrino's tables
};

/// The estimated peak of qlx convert while both programs read back the file it wrote.
std::uint64_t ConvertPeakBytes(const WrittenFileSize& size);

/// Nothing when estimate stays within the budget of file's size (or the size is not known,
/// as for a pipe); else the message that refuses what (e.g. "the analysis of group 1").
std::optional<std::string> RefuseOverBudget(const std::string& file, const std::string& what, std::uint64_t estimate);

}  // namespace qlx
