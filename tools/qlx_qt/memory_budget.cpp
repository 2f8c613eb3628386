#include "tools/qlx_qt/memory_budget.h"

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

std::uint64_t WorkbookPeakBytes(std::uint64_t tableCells, int runners, int legs) {
  return StagePeak(kProcessBytes, tableCells, runners, legs, kWorkbookRunnerBytes, kWorkbookLegBytes);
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
