/*
 * Orders a group's runners for the grid and searches runners across all groups. A sort yields
 * 1-based table rows: it starts from file order and reorders that stably, so a sort that cannot be
 * carried out falls back to file order. Header clicks only compute the next RunnerSort, which the
 * caller passes back in to get the rows. The search folds the wanted text and each name and club
 * with the same function, chosen by encoding, and then compares bytes.
 */
#include "tableviewer/core/runner_sort.h"

#include <algorithm>
#include <numeric>

#include "data/formats/text_decoding.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"

namespace tavrino {

namespace {

// The loss a sort by losses compares: nothing for a runner without an analysis.
std::optional<double> LossOf(const analysis::LossAnalysis& losses, int row, int leg) {
  const analysis::RunnerLoss& runner = losses.runners[static_cast<std::size_t>(row - 1)];
  if (!runner.index) return std::nullopt;
  // Tested before the range check, which would otherwise reject kTotalLoss because it is -1.
  if (leg == kTotalLoss) return runner.totalLoss;
  if (leg < 0 || leg >= static_cast<int>(runner.legs.size())) return std::nullopt;
  const analysis::LegLoss& cell = runner.legs[static_cast<std::size_t>(leg)];
  // Zero differs from nothing here: a clean leg takes part in the sort, while a missing analysis
  // goes last.
  return cell.mistake ? cell.loss : 0.0;
}

}  // namespace

std::vector<int> SortedRunnerOrder(const GroupTable& table, const RunnerSort& sort,
                                   const analysis::LossAnalysis* losses) {
  if (sort.key == RunnerSort::Key::kResult) return RunnerOrder(table);
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  std::vector<int> order(static_cast<std::size_t>(std::max(table.RunnerCount(), 0)));
  std::iota(order.begin(), order.end(), 1);
  if (sort.key == RunnerSort::Key::kFileOrder || table.entryCount == 0) return order;
  if (sort.key == RunnerSort::Key::kLoss) {
    // LossOf indexes runners by row without a check, so the analysis must cover every row.
    if (!losses || losses->runners.size() < order.size()) return order;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const std::optional<double> la = LossOf(*losses, a, sort.leg);
      const std::optional<double> lb = LossOf(*losses, b, sort.leg);
      // Decided before the direction is looked at, which keeps runners without a loss last in
      // descending order too.
      if (la.has_value() != lb.has_value()) return la.has_value();
      if (!la) return false;
      // Both directions compare strictly, so equal losses stay in file order; reversing an
      // ascending result would turn ties round.
      return sort.descending ? *la > *lb : *la < *lb;
    });
    return order;
  }
  // The upper bound is inclusive: with 10 controls, legs 0 to 10 are accepted.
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

namespace {

// A click on a column already sorted by it turns the order round.
RunnerSort SortAfterClick(const RunnerSort& current, RunnerSort::Key key, int leg) {
  // Repeated clicks on one column alternate ascending and descending; another column or key starts
  // ascending.
  return {key, leg, current.key == key && current.leg == leg && !current.descending};
}

}  // namespace

RunnerSort SortAfterLegClick(const RunnerSort& current, int leg) {
  return SortAfterClick(current, RunnerSort::Key::kLeg, leg);
}

RunnerSort SortAfterLossClick(const RunnerSort& current, int leg) {
  return SortAfterClick(current, RunnerSort::Key::kLoss, leg);
}

std::string FoldCp1251Case(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF)) {
      c = static_cast<char>(byte + 0x20);
    } else if (byte == 0xA8) {  // Ё
      // Ё lies outside the block 0xC0 to 0xDF, so the shift by 0x20 does not fit it.
      c = static_cast<char>(0xB8);
    }
  }
  return folded;
}

namespace {

char32_t SmallLetter(char32_t c) {
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  // Latin Extended-A: capital and small letter side by side.
  if ((c >= 0x100 && c <= 0x137 && c % 2 == 0) || (c >= 0x139 && c <= 0x148 && c % 2 == 1) ||
      (c >= 0x14A && c <= 0x177 && c % 2 == 0) || (c >= 0x179 && c <= 0x17E && c % 2 == 1)) {
    return c + 1;
  }
  // Its small letter lies back in Latin-1, not beside it.
  if (c == 0x178) return 0xFF;                    // Ÿ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А … Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ … Џ (Ё among them)
  return c;
}

}  // namespace

std::string FoldUtf8Case(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Only the letters of one and two bytes have small forms here; the rest is copied.
    if (length > 2 || i + length > text.size() ||
        (length == 2 && (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)) {
      const std::size_t copied = std::min(length, text.size() - i);
      folded.append(text.substr(i, copied));
      i += copied;
      continue;
    }
    // Ё is D0 81: 0x10 << 6 | 0x01 gives 0x401, which SmallLetter turns into 0x451.
    const char32_t c = length == 1 ? lead : ((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
    formats::AppendUtf8(folded, SmallLetter(c));
    i += length;
  }
  return folded;
}

std::optional<RunnerPosition> FindRunner(const std::vector<GroupTable>& tables, std::string_view text,
                                         std::optional<RunnerPosition> after, platform::TextEncoding encoding) {
  if (text.empty() || tables.empty()) return std::nullopt;
  const auto fold = encoding == platform::TextEncoding::kUtf8 ? FoldUtf8Case : FoldCp1251Case;
  const std::string wanted = fold(text);
  // Every runner once, starting just after `after`, the last one looked at being `after`.
  std::vector<RunnerPosition> all;
  for (int g = 0; g < static_cast<int>(tables.size()); ++g) {
    for (int row = 1; row < tables[static_cast<std::size_t>(g)].RowCount(); ++row) all.push_back({g, row});
  }
  if (all.empty()) return std::nullopt;
  std::size_t start = 0;
  if (after) {
    const auto found = std::find(all.begin(), all.end(), *after);
    // An `after` that is not in the list leaves the search starting at the first runner.
    if (found != all.end()) start = static_cast<std::size_t>(found - all.begin()) + 1;
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    // With 5 runners and `after` at index 2, the indexes visited are 3, 4, 0, 1, 2.
    const RunnerPosition& position = all[(start + i) % all.size()];
    const GroupTable& table = tables[static_cast<std::size_t>(position.group)];
    if (fold(table.Name(position.row)).find(wanted) != std::string::npos) return position;
    // Name and club are tried runner by runner, so a club match comes before a later runner's name
    // match.
    if (fold(table.Club(position.row)).find(wanted) != std::string::npos) return position;
  }
  return std::nullopt;
}

}  // namespace tavrino
