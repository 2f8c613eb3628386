/*
 * Checks the losses view: the texts, places and tooltips of its grid, its rounding of times and
 * its cell colours. The grid tests take the table of an example file through AnalyseGroupTable and
 * RunnerOrder into FillLossGrid, one of them changing the analysis on the way. The colour test
 * needs no table and asks ChooseLossColours directly.
 */
#include "tableviewer/core/loss_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"
#include "tests/support/test_paths.h"

namespace tavrino {

namespace {

// The worked example of docs/analysis.md as Tavrino reads it.
tavrino::GroupTable WorkedExampleTable() {
  const tavrino::LoadOutcome outcome =
      tavrino::LoadEventFile((testing_support::ExamplesDir() / "loss_example.qlx").string());
  // EXPECT records a failed load but does not stop; with no table to return, at(0) then throws and
  // the test ends there.
  EXPECT_EQ(outcome.status, tavrino::LoadOutcome::Status::kLoaded);
  return outcome.event.GroupTables.at(0);
}

struct CellRow {
  const char* name;
  int column;
  int row;
  const char* text;  // UTF-8
  // The loss in whole seconds, 75 for +1:15. It is nullopt where no loss is shown and also for a
  // total of +0:00.
  std::optional<int> place;
};

TEST(LossGrid, WorkedExample) {
  const tavrino::GroupTable table = WorkedExampleTable();
  const GridContents grid =
      tavrino::FillLossGrid(table, tavrino::AnalyseGroupTable(table), tavrino::RunnerOrder(table));
  // Name, result, total and four legs make 7 columns, so leg n stands in column n + 2. The header
  // and two rows for each of four runners make 9 rows: the fourth runner shown, Волков, has his
  // losses in row 7 and his times in row 8.
  EXPECT_EQ(grid.columnCount, 7);
  EXPECT_EQ(grid.rowCount, 9);
  // Shown by result: Алексеев 8:20, Громов 9:10, Борисов 10:00, Волков 10:25.
  const CellRow rows[] = {
      {"leg 1 header with its reference", 3, 0, "1   /   1:40?", std::nullopt},
      {"leg 4 header", 6, 0, "4   /   0:50?", std::nullopt},
      {"total header", 2, 0, "Потери", std::nullopt},
      {"winner's name", 0, 1, "Алексеев Антон", std::nullopt},
      {"winner's result", 1, 1, "0:08:20 (1)", std::nullopt},
      {"winner loses nothing", 3, 1, "", std::nullopt},
      {"winner's total", 2, 1, "+0:00", std::nullopt},
      {"winner's leg time below", 3, 2, "1:40", std::nullopt},
      {"Громов's slow leg 2", 4, 3, "+1:00?", 60},
      {"Громов's missing leg 3", 5, 4, "", std::nullopt},
      {"Громов's total: no certain mistake", 2, 3, "+0:00?", std::nullopt},
      {"Борисов loses nothing at an even pace", 2, 5, "+0:00", std::nullopt},
      {"Волков's leg 3", 5, 7, "+1:15", 75},
      {"Волков's other legs", 4, 7, "", std::nullopt},
      {"Волков's leg 3 time", 5, 8, "4:00", std::nullopt},
      {"Волков's total", 2, 7, "+1:15", 75},
  };
  for (const CellRow& row : rows) {
    // The grid keeps the example's Windows-1251 text, while the expected strings are UTF-8.
    EXPECT_EQ(platform::Cp1251ToUtf8(grid.Text(row.column, row.row)), row.text) << row.name;
    EXPECT_EQ(grid.Place(row.column, row.row), row.place) << row.name;
  }
  // The tooltips give the interval: Волков's 75 s lie between 56 and 92 s, Громов's 60 s
  // between 0 and 1:52.
  EXPECT_EQ(platform::Cp1251ToUtf8(grid.Tip(5, 7)), "Ошибка: потеря 1:15, с вероятностью 90 % от 0:56 до 1:32");
  EXPECT_EQ(platform::Cp1251ToUtf8(grid.Tip(4, 3)),
            "Возможная ошибка: потеря 1:00, с вероятностью 90 % от 0:00 до 1:47; нижняя граница не достигает порога "
            "(10 % и 15 с)");
  // The total adds certain mistakes alone. Громов's possible 60 s stays out of the sum of 0:00 and
  // is counted separately as one possible mistake.
  EXPECT_EQ(platform::Cp1251ToUtf8(grid.Tip(2, 3)),
            "Сумма ошибок 0:00, с вероятностью 90 % от 0:00 до 0:00; возможных ошибок: 1");
  // Волков made no mistake on leg 2, so that cell has no tooltip.
  EXPECT_EQ(grid.Tip(4, 7), "");
}

// Every time the view shows is rounded to the nearest whole second, the references as the
// losses: 137.64 s reads 2:18, never the cut 2:17, beside a loss of 25.58 s read +0:26.
TEST(LossGrid, OneRoundingForEveryTime) {
  const tavrino::GroupTable table = WorkedExampleTable();
  analysis::LossAnalysis losses = tavrino::AnalyseGroupTable(table);
  losses.references[0].time = 137.64;
  // An uncertain reference would be followed by a question mark, as in the worked example's 1:40?,
  // and the expected texts have none.
  losses.references[0].uncertain = false;
  losses.references[1].time = 137.49;
  losses.references[1].uncertain = false;
  // Each runner gets the same mistake, so row 1 shows it whichever runner the order puts first.
  for (analysis::RunnerLoss& runner : losses.runners) {
    runner.legs[0].mistake = true;
    runner.legs[0].loss = 25.58;
    runner.legs[0].uncertain = false;
  }
  const GridContents grid = tavrino::FillLossGrid(table, losses, tavrino::RunnerOrder(table));
  EXPECT_EQ(grid.Text(3, 0), "1   /   2:18");
  EXPECT_EQ(grid.Text(4, 0), "2   /   2:17");
  EXPECT_EQ(grid.Text(3, 1), "+0:26");
  // The place follows the same rounding as the text: 25.58 becomes 26, not 25.
  EXPECT_EQ(grid.Place(3, 1), 26);
}

TEST(LossGrid, GroupWithoutRunnersHasTheHeaderAlone) {
  // An empty table, analysis and order are valid input: two columns and the header row remain,
  // without the total and leg columns of the worked example.
  const GridContents grid = tavrino::FillLossGrid(tavrino::GroupTable{}, analysis::LossAnalysis{}, {});
  EXPECT_EQ(grid.columnCount, 2);
  EXPECT_EQ(grid.rowCount, 1);
}

struct ColourRow {
  const char* name;
  std::optional<int> loss;
  tavrino::CellSelection selection;
  tavrino::Rgb background;
  tavrino::Rgb text;
};

// A selected cell without a loss changes its background and keeps black text. A selected cell with
// a loss keeps the background of that loss, so that the colour still tells its size, and shows the
// selection by its text colour instead.
TEST(LossGrid, ColoursGrowWarmerWithTheLoss) {
  using tavrino::CellSelection;
  const ColourRow rows[] = {
      {"no loss", std::nullopt, CellSelection::kNotSelected, {255, 251, 240}, {0, 0, 0}},
      {"no loss, selected", std::nullopt, CellSelection::kSelected, {255, 255, 0}, {0, 0, 0}},
      {"15 s", 15, CellSelection::kNotSelected, {255, 222, 185}, {0, 0, 0}},
      {"30 s", 30, CellSelection::kNotSelected, {255, 185, 115}, {0, 0, 0}},
      {"75 s", 75, CellSelection::kNotSelected, {255, 140, 60}, {0, 0, 0}},
      {"two minutes", 120, CellSelection::kNotSelected, {235, 80, 40}, {0, 0, 0}},
      {"two minutes, selected", 120, CellSelection::kSelected, {235, 80, 40}, {0, 0, 255}},
  };
  for (const ColourRow& row : rows) {
    const tavrino::CellColours colours = tavrino::ChooseLossColours(row.loss, row.selection);
    EXPECT_EQ(colours.background, row.background) << row.name;
    EXPECT_EQ(colours.text, row.text) << row.name;
  }
}

}  // namespace

}  // namespace tavrino
