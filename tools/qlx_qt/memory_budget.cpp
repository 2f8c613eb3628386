#include "tools/qlx_qt/memory_budget.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qlx {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// The fit of the peaks measured with /usr/bin/time -f %M (bench/README.md, "Peak memory of
// the largest group"): the process with nothing read, the bytes of each leg of the other
// tables read, and the bytes per runner and per leg of the group or course itself, its
// table and the stage together.
constexpr std::uint64_t kProcessBytes = 28 * kMiB;
constexpr std::uint64_t kTableCellBytes = 40;
constexpr std::uint64_t kAnalysisRunnerBytes = 450;
constexpr std::uint64_t kAnalysisLegBytes = 70;
constexpr std::uint64_t kWorkbookRunnerBytes = 300;
constexpr std::uint64_t kWorkbookLegBytes = 97;
// The page's data and its text, each some 7 to 12 bytes a leg of a runner, are in memory at
// once, beside the tables; the analysis of a group is made and gone before the next.
constexpr std::uint64_t kPageCellBytes = 32;

// qlx convert keeps a record of each runner written (about 80 bytes) and the file itself
// while the programs read it back, one after the other: Virelka's reading costs some 500
// bytes a runner it shows and 12 a leg of them; Tavrino's twice the file, its lines (some 32
// bytes a runner) and about 20 bytes an entry of its tables (8 in the table, the rest while
// it is built and ranked). Fitted on the peaks of
// bench/README.md ("qlx convert"), every one of them at or below the estimate.
constexpr std::uint64_t kWrittenRunnerBytes = 80;
constexpr std::uint64_t kVirelkaRunnerBytes = 500;
constexpr std::uint64_t kVirelkaLegBytes = 12;
constexpr std::uint64_t kTavrinoLineBytes = 32;
constexpr std::uint64_t kTavrinoEntryBytes = 20;

std::uint64_t StagePeak(std::uint64_t process, std::uint64_t tableCells, int runners, int legs, std::uint64_t perRunner,
                        std::uint64_t perLeg) {
  const std::uint64_t r = static_cast<std::uint64_t>(runners < 0 ? 0 : runners);
  const std::uint64_t l = static_cast<std::uint64_t>(legs < 0 ? 0 : legs);
  const std::uint64_t own = r * l;
  const std::uint64_t others = tableCells > own ? tableCells - own : 0;
  return process + others * kTableCellBytes + r * (perRunner + l * perLeg);
}

std::string Mib(std::uint64_t bytes) { return std::to_string((bytes + kMiB - 1) / kMiB) + " MiB"; }

}  // namespace

std::uint64_t MemoryBudgetBytes(std::uint64_t fileBytes) { return 8 * fileBytes + 64 * kMiB; }

int LegsOf(const tavrino::GroupTable& table) { return table.entryCount == 0 ? 0 : table.controls + 1; }

std::uint64_t TableCells(const std::vector<tavrino::GroupTable>& tables) {
  std::uint64_t cells = 0;
  for (const tavrino::GroupTable& table : tables) {
    cells += static_cast<std::uint64_t>(table.RunnerCount()) * static_cast<std::uint64_t>(LegsOf(table));
  }
  return cells;
}

std::uint64_t AnalysisPeakBytes(std::uint64_t tableCells, int runners, int legs) {
  return StagePeak(kProcessBytes, tableCells, runners, legs, kAnalysisRunnerBytes, kAnalysisLegBytes);
}

std::uint64_t EventAnalysisPeakBytes(const std::vector<tavrino::GroupTable>& tables) {
  const std::uint64_t cells = TableCells(tables);
  std::uint64_t peak = AnalysisPeakBytes(cells, 0, 0);
  for (const tavrino::GroupTable& table : tables) {
    peak = std::max(peak, AnalysisPeakBytes(cells, table.RunnerCount(), LegsOf(table)));
  }
  return peak;
}

std::uint64_t PagePeakBytes(const std::vector<tavrino::GroupTable>& tables) {
  return std::max(EventAnalysisPeakBytes(tables),
                  kProcessBytes + TableCells(tables) * (kTableCellBytes + kPageCellBytes));
}

std::uint64_t WorkbookPeakBytes(std::uint64_t tableCells, int runners, int legs) {
  return StagePeak(kProcessBytes, tableCells, runners, legs, kWorkbookRunnerBytes, kWorkbookLegBytes);
}

std::uint64_t ConvertPeakBytes(const WrittenFileSize& size) {
  const std::uint64_t written = size.runners * kWrittenRunnerBytes + size.qlxBytes;
  const std::uint64_t virelka = size.shownRunners * kVirelkaRunnerBytes + size.legs * kVirelkaLegBytes;
  const std::uint64_t tavrino =
      size.runners * kTavrinoLineBytes + 2 * size.qlxBytes + size.tableEntries * kTavrinoEntryBytes;
  return kProcessBytes + written + std::max(virelka, tavrino);
}

std::optional<std::string> RefuseOverBudget(const std::string& file, const std::string& what, std::uint64_t estimate) {
  std::error_code error;
  const std::filesystem::path path(file);
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  const std::uint64_t budget = MemoryBudgetBytes(size);
  if (estimate <= budget) return std::nullopt;
  return "'" + file + "': " + what + " needs more memory than a results file of this size may take (about " +
         Mib(estimate) + "; at most 8 × the file's size + 64 MiB, " + Mib(budget) + ")";
}

}  // namespace qlx
