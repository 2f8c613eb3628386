#include "tableviewer/core/runner_sort.h"

#include <algorithm>
#include <numeric>

#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"

namespace tavrino {

std::vector<int> SortedRunnerOrder(const GroupTable& table, const RunnerSort& sort) {
  if (sort.key == RunnerSort::Key::kResult) return RunnerOrder(table);
  std::vector<int> order(static_cast<std::size_t>(std::max(table.RunnerCount(), 0)));
  std::iota(order.begin(), order.end(), 1);
  if (sort.key == RunnerSort::Key::kFileOrder || table.entryCount == 0) return order;
  if (sort.leg < 0 || sort.leg > table.controls) return order;
  const std::size_t entry = LegTimeEntry(sort.leg);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const SplitTime ta = table.At(a, entry);
    const SplitTime tb = table.At(b, entry);
    const bool hasA = IsPresentTime(ta);
    const bool hasB = IsPresentTime(tb);
    if (hasA != hasB) return hasA;
    if (!hasA) return false;
    return sort.descending ? ta > tb : ta < tb;
  });
  return order;
}

RunnerSort SortAfterLegClick(const RunnerSort& current, int leg) {
  RunnerSort next;
  next.key = RunnerSort::Key::kLeg;
  next.leg = leg;
  next.descending = current.key == RunnerSort::Key::kLeg && current.leg == leg && !current.descending;
  return next;
}

std::string FoldCp1251Case(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF)) {
      c = static_cast<char>(byte + 0x20);
    } else if (byte == 0xA8) {  // Ё
      c = static_cast<char>(0xB8);
    }
  }
  return folded;
}

std::optional<RunnerPosition> FindRunner(const std::vector<GroupTable>& tables, std::string_view text,
                                         std::optional<RunnerPosition> after) {
  if (text.empty() || tables.empty()) return std::nullopt;
  const std::string wanted = FoldCp1251Case(text);
  // Every runner once, starting just after `after`, the last one looked at being `after`.
  std::vector<RunnerPosition> all;
  for (int g = 0; g < static_cast<int>(tables.size()); ++g) {
    for (int row = 1; row < tables[static_cast<std::size_t>(g)].RowCount(); ++row) all.push_back({g, row});
  }
  if (all.empty()) return std::nullopt;
  std::size_t start = 0;
  if (after) {
    const auto found = std::find(all.begin(), all.end(), *after);
    if (found != all.end()) start = static_cast<std::size_t>(found - all.begin()) + 1;
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    const RunnerPosition& position = all[(start + i) % all.size()];
    const std::string& name = tables[static_cast<std::size_t>(position.group)].Name(position.row);
    if (FoldCp1251Case(name).find(wanted) != std::string::npos) return position;
  }
  return std::nullopt;
}

}  // namespace tavrino
