#pragma once
// The orders the grid can show a group's runners in, and finding a runner by name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/analysis/leg_analysis.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// How the grid orders a group's runners.
struct RunnerSort {
  enum class Key { kResult, kFileOrder, kLeg, kLoss };
  Key key = Key::kResult;
  int leg = 0;              ///< 0-based leg for kLeg and kLoss; kTotalLoss for the total loss
  bool descending = false;  ///< slowest or largest loss first (kLeg and kLoss only)
  friend bool operator==(const RunnerSort&, const RunnerSort&) = default;
};

/// RunnerSort::leg of the total loss.
inline constexpr int kTotalLoss = -1;

/// The table rows (1 to R) in the order of sort: by result place (as RunnerOrder), in file
/// order, by the time of one leg, fastest first or, descending, slowest first, or (given
/// losses, the table's analysis) by the loss on one leg or the total loss, smallest first
/// or, descending, largest first, a leg without a mistake counting as no loss. Runners
/// without a time for the leg, or without an analysis, come last either way; equal values
/// keep file order.
std::vector<int> SortedRunnerOrder(const GroupTable& table, const RunnerSort& sort,
                                   const analysis::LossAnalysis* losses = nullptr);

/// The sort after a click on the header of a leg column: that leg fastest first, or the
/// other way round when it is already sorted by that leg.
RunnerSort SortAfterLegClick(const RunnerSort& current, int leg);

/// The same for a loss column of the losses view (leg, or kTotalLoss).
RunnerSort SortAfterLossClick(const RunnerSort& current, int leg);

/// Windows-1251 text in lower case: A–Z, А–Я and Ё become a–z, а–я and ё.
std::string FoldCp1251Case(std::string_view text);
/// The same for UTF-8 text: Latin (ASCII, Latin-1, Latin Extended-A) and Cyrillic capitals
/// as small letters; every other character as it stands.
std::string FoldUtf8Case(std::string_view text);

/// A runner of one group: its list position and table row (1 or more).
struct RunnerPosition {
  int group = 0;
  int row = 0;
  friend bool operator==(const RunnerPosition&, const RunnerPosition&) = default;
};

/// The next runner after `after` (or from the first when nothing is given), in list order
/// and then table row order, wrapping around to `after` itself, whose name or club contains
/// text ignoring case; names, clubs and text in encoding. Nothing for an empty text or when nobody
/// matches.
std::optional<RunnerPosition> FindRunner(const std::vector<GroupTable>& tables, std::string_view text,
                                         std::optional<RunnerPosition> after,
                                         platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

}  // namespace tavrino
