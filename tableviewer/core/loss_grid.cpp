#include "tableviewer/core/loss_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/analysis/loss_text.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/split_time_text.h"

namespace tavrino {
namespace {

constexpr Rgb kCream{255, 251, 240};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// The entries of kLossLevels must stay in descending order of fromSeconds, because the first one
// that a loss reaches decides its colour.
struct LossLevel {
  int fromSeconds;
  Rgb background;
};

// Larger losses read warmer; the steps are those a coach talks in: half a minute, a minute,
// two minutes.
constexpr LossLevel kLossLevels[] = {
    {120, {235, 80, 40}},
    {60, {255, 140, 60}},
    {30, {255, 185, 115}},
    {0, {255, 222, 185}},
};

// Clamped before rounding so that the result fits an int; 29.5 rounds to 30 and so reaches the
// next colour level.
int WholeSeconds(double seconds) { return static_cast<int>(std::lround(std::max(0.0, std::min(seconds, 1e8)))); }

// "1:15" for 75 s: a loss without its sign.
std::string Plain(double seconds) { return analysis::FormatLoss(seconds).substr(1); }

// The tooltip of a leg's loss (UTF-8): what it is, and the interval it lies in.
std::string LossTip(const analysis::LegLoss& cell) {
  return std::string(cell.mistake ? "Ошибка" : "Возможная ошибка") + ": потеря " + Plain(cell.loss) +
         ", с вероятностью 90 % от " + Plain(cell.low) + " до " + Plain(cell.high) +
         (cell.mistake ? "" : "; нижняя граница не достигает порога (10 % и 15 с)");
}

// The tooltip of a runner's total loss (UTF-8).
std::string TotalTip(const analysis::RunnerLoss& runner) {
  std::string tip = "Сумма ошибок " + Plain(runner.totalLoss) + ", с вероятностью 90 % от " + Plain(runner.totalLow) +
                    " до " + Plain(runner.totalHigh);
  if (runner.uncertainMistakes > 0) tip += "; возможных ошибок: " + std::to_string(runner.uncertainMistakes);
  return tip;
}

// The losses view with extraColumns empty columns after it, and the tooltips only when
// asked for (the workbook's sheet has none).
GridContents FillLosses(const GroupTable& table, const analysis::LossAnalysis& losses, const std::vector<int>& order,
                        platform::TextEncoding encoding, int extraColumns, bool tips) {
  GridContents grid;
  const int runners = table.RunnerCount();
  if (runners <= 0 || table.entryCount == 0) {
    grid.Reset(2 + extraColumns, 1);
    grid.SetText(0, 0, " ");
    grid.SetText(1, 0, " ");
    return grid;
  }
  const int legs = table.controls + 1;
  // The total comes first, beside the result, where it is seen without scrolling.
  const int totalColumn = 2;
  grid.Reset(legs + 3 + extraColumns, 2 * runners + 1);
  for (int i = 1; i <= runners && i <= static_cast<int>(order.size()); ++i) {
    const int row = order[static_cast<std::size_t>(i - 1)];
    const analysis::RunnerLoss& runner = losses.runners[static_cast<std::size_t>(row - 1)];
    const int a = 2 * i - 1;
    const int b = 2 * i;
    grid.SetText(0, a, table.Name(row));
    grid.SetText(0, b, " ");
    std::string result;
    AppendResultTime(result, table.At(row, 1));
    AppendPlaceText(result, table.Place(row, 2));
    grid.SetText(1, a, result);
    grid.SetText(1, b, " ");
    for (int leg = 0; leg < legs && leg < static_cast<int>(runner.legs.size()); ++leg) {
      const analysis::LegLoss& cell = runner.legs[static_cast<std::size_t>(leg)];
      const int column = leg + 3;
      if (cell.mistake || cell.uncertain) {
        grid.SetText(column, a, analysis::FormatLossMarked(cell.loss, cell.uncertain));
        grid.SetPlace(column, a, WholeSeconds(cell.loss));
        if (tips) grid.SetTip(column, a, platform::FromUtf8(LossTip(cell), encoding));
      }
      const SplitTime time = table.At(row, LegTimeEntry(leg));
      if (IsPresentTime(time)) grid.SetText(column, b, FormatSplitTime(time));
    }
    if (runner.index) {
      grid.SetText(totalColumn, a, analysis::FormatLossMarked(runner.totalLoss, runner.uncertainMistakes > 0));
      if (runner.mistakes > 0) grid.SetPlace(totalColumn, a, WholeSeconds(runner.totalLoss));
      if (tips && runner.mistakes + runner.uncertainMistakes > 0)
        grid.SetTip(totalColumn, a, platform::FromUtf8(TotalTip(runner), encoding));
    }
  }
  grid.SetText(0, 0, " ");
  grid.SetText(1, 0, " ");
  for (int leg = 0; leg < legs; ++leg) {
    const analysis::LegReference& reference = losses.references[static_cast<std::size_t>(leg)];
    std::string header = std::to_string(leg + 1) + "   /   ";
    // Rounded to whole seconds as the losses are (FormatLoss), never cut.
    if (reference.time) header += FormatSplitTime(std::round(*reference.time)) + (reference.uncertain ? "?" : "");
    grid.SetText(leg + 3, 0, header);
  }
  // The header in the encoding of the group's names.
  grid.SetText(totalColumn, 0,
               encoding == platform::TextEncoding::kCp1251 ? std::string(kTotalLossHeader)
                                                           : platform::Cp1251ToUtf8(kTotalLossHeader));
  return grid;
}

}  // namespace

GridContents FillLossGrid(const GroupTable& table, const analysis::LossAnalysis& losses, const std::vector<int>& order,
                          platform::TextEncoding encoding) {
  return FillLosses(table, losses, order, encoding, 0, true);
}

GridContents FillLossSheet(const GroupTable& table, const analysis::LossAnalysis& losses, const std::vector<int>& order,
                           platform::TextEncoding encoding) {
  // Filled in place: a copy of the view would hold every text twice.
  GridContents sheet = FillLosses(table, losses, order, encoding, 2, false);
  const int low = sheet.columnCount - 2;
  sheet.SetText(low, 0, platform::FromUtf8("от, 90 %", encoding));
  sheet.SetText(low + 1, 0, platform::FromUtf8("до, 90 %", encoding));
  for (int i = 1; 2 * i < sheet.rowCount && i <= static_cast<int>(order.size()); ++i) {
    const analysis::RunnerLoss& runner =
        losses.runners[static_cast<std::size_t>(order[static_cast<std::size_t>(i - 1)] - 1)];
    if (runner.mistakes == 0) continue;
    sheet.SetText(low, 2 * i - 1, analysis::FormatLoss(runner.totalLow));
    sheet.SetText(low + 1, 2 * i - 1, analysis::FormatLoss(runner.totalHigh));
  }
  return sheet;
}

GridContents FillLossGrid(const GroupTable& table, platform::TextEncoding encoding) {
  return FillLossGrid(table, AnalyseGroupTable(table), RunnerOrder(table), encoding);
}

CellColours ChooseLossColours(std::optional<int> lossSeconds, CellSelection selection) {
  const bool selected = selection == CellSelection::kSelected;
  if (!lossSeconds) return {selected ? kYellow : kCream, kBlack};
  // A loss of 75 s passes over the 120 entry and takes the 60 one.
  for (const LossLevel& level : kLossLevels) {
    if (*lossSeconds >= level.fromSeconds) return {level.background, selected ? kBlue : kBlack};
  }
  // Reached only by a negative loss, which gets the lightest background.
  return {kLossLevels[3].background, selected ? kBlue : kBlack};
}

}  // namespace tavrino
