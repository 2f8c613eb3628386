/*
 * Checks the order in which runners are shown and the search for a runner by name or club.
 * SortedRunnerOrder turns a RunnerSort into a list of table rows, and the click functions derive
 * the next RunnerSort from the present one. FindRunner goes through the groups' tables from a
 * given position, comparing text with its case folded. Most tests start from the table of one
 * example file and change a copy of it where they need other names or clubs.
 */
#include "tableviewer/core/runner_sort.h"

#include <gtest/gtest.h>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tests/support/test_paths.h"

namespace tavrino {

namespace {

using tavrino::RunnerSort;

// The worked example: rows 1 Алексеев (100 200 150 50), 2 Борисов (120 240 180 60),
// 3 Волков (110 220 240 55), 4 Громов (100 260, no leg 3 or 4).
tavrino::GroupTable WorkedExampleTable() {
  const tavrino::LoadOutcome outcome =
      tavrino::LoadEventFile((testing_support::ExamplesDir() / "loss_example.qlx").string());
  EXPECT_EQ(outcome.status, tavrino::LoadOutcome::Status::kLoaded);
  return outcome.event.GroupTables.at(0);
}

struct OrderRow {
  const char* name;
  // Written as key, leg and reversed. Legs count from 0, so leg 2 has the index 1.
  RunnerSort sort;
  // Table rows in the order shown, the first runner being row 1.
  std::vector<int> order;
};

TEST(RunnerSort, Orders) {
  const tavrino::GroupTable table = WorkedExampleTable();
  // Leg 2 took 200, 240, 220 and 260 s, hence 1, 3, 2, 4 and exactly the opposite when reversed.
  // Reversing does not move a missing time: row 4 has no leg 3 and stays last both ways. Leg index
  // 9 does not exist in this group, which leaves the file order.
  const OrderRow rows[] = {
      {"by result", {RunnerSort::Key::kResult, 0, false}, {1, 4, 2, 3}},
      {"file order", {RunnerSort::Key::kFileOrder, 0, false}, {1, 2, 3, 4}},
      {"leg 2 fastest first", {RunnerSort::Key::kLeg, 1, false}, {1, 3, 2, 4}},
      {"leg 2 slowest first", {RunnerSort::Key::kLeg, 1, true}, {4, 2, 3, 1}},
      {"leg 3: the missing time last", {RunnerSort::Key::kLeg, 2, false}, {1, 2, 3, 4}},
      {"leg 3 reversed: the missing time still last", {RunnerSort::Key::kLeg, 2, true}, {3, 2, 1, 4}},
      {"leg 1: equal times keep file order", {RunnerSort::Key::kLeg, 0, false}, {1, 4, 3, 2}},
      {"a leg the group lacks", {RunnerSort::Key::kLeg, 9, false}, {1, 2, 3, 4}},
  };
  for (const OrderRow& row : rows) EXPECT_EQ(tavrino::SortedRunnerOrder(table, row.sort), row.order) << row.name;
}

TEST(RunnerSort, ClickingALegHeaderAgainReverses) {
  const RunnerSort byResult;
  const RunnerSort leg2 = tavrino::SortAfterLegClick(byResult, 1);
  EXPECT_EQ(leg2, (RunnerSort{RunnerSort::Key::kLeg, 1, false}));
  const RunnerSort reversed = tavrino::SortAfterLegClick(leg2, 1);
  EXPECT_EQ(reversed, (RunnerSort{RunnerSort::Key::kLeg, 1, true}));
  // A third click on the same leg returns to fastest first.
  EXPECT_EQ(tavrino::SortAfterLegClick(reversed, 1), leg2);
  // Another leg starts with its fastest runner, even when the present sort is reversed.
  EXPECT_EQ(tavrino::SortAfterLegClick(reversed, 3), (RunnerSort{RunnerSort::Key::kLeg, 3, false}));
}

TEST(RunnerSort, FoldsLatinAndCyrillicCase) {
  // Ё lies outside the run from А to Я in Windows-1251 as in Unicode, so a fold by that range
  // alone would miss it.
  EXPECT_EQ(platform::Cp1251ToUtf8(tavrino::FoldCp1251Case(platform::Utf8ToCp1251("ВОЛКОВ Ёж Abc-1"))),
            "волков ёж abc-1");
  EXPECT_EQ(tavrino::FoldUtf8Case("ВОЛКОВ Ёж Abc-1 ÅSTRÖM ČERNÝ ŠŁ 王"), "волков ёж abc-1 åström černý šł 王");
}

// A file of another format keeps its names in UTF-8: the find folds them as such, so that
// capitals meet small letters and no letter meets another one that shares a byte.
TEST(RunnerSort, FindsInUtf8Names) {
  tavrino::GroupTable table = WorkedExampleTable();
  // The example is loaded as Windows-1251; the names are converted here to resemble a table that
  // came from a UTF-8 file.
  for (std::string& name : table.names) name = platform::Cp1251ToUtf8(name);
  const std::vector<tavrino::GroupTable> tables = {table};
  const auto find = [&tables](const char* text) {
    return tavrino::FindRunner(tables, text, std::nullopt, platform::TextEncoding::kUtf8);
  };
  EXPECT_EQ(find("ГЛЕБ"), (tavrino::RunnerPosition{0, 4}));
  EXPECT_EQ(find("громов"), (tavrino::RunnerPosition{0, 4}));
  // In UTF-8 Ш is D0 A8 and и is D0 B8. Read as Windows-1251, A8 is Ё and its small letter B8, so
  // both pairs would fold to F0 B8.
  EXPECT_EQ(find("Ш"), std::nullopt);  // its bytes folded as Windows-1251 would meet "и"
}

struct FindRow {
  const char* name;
  const char* text;  // UTF-8
  // The search starts behind this position; nullopt starts it at the first runner of the first
  // group. A position is the group counted from 0 and the row counted from 1.
  std::optional<tavrino::RunnerPosition> after;
  std::optional<tavrino::RunnerPosition> found;
};

TEST(RunnerSort, FindsARunnerInAnyGroup) {
  // The same table twice shows the step between groups: after row 4 of group 0 the search for "ов"
  // passes row 1 of group 1, which lacks it, and stops at row 2.
  const std::vector<tavrino::GroupTable> tables = {WorkedExampleTable(), WorkedExampleTable()};
  const std::vector<FindRow> rows = {
      {"first match, any case", "ОВ Б", std::nullopt, tavrino::RunnerPosition{0, 2}},
      {"lower case Cyrillic", "глеб", std::nullopt, tavrino::RunnerPosition{0, 4}},
      {"the next one", "ов", tavrino::RunnerPosition{0, 2}, tavrino::RunnerPosition{0, 3}},
      {"into the next group", "ов", tavrino::RunnerPosition{0, 4}, tavrino::RunnerPosition{1, 2}},
      {"wraps around", "алексеев", tavrino::RunnerPosition{1, 1}, tavrino::RunnerPosition{0, 1}},
      {"only itself", "громов", tavrino::RunnerPosition{0, 4}, tavrino::RunnerPosition{1, 4}},
      {"nobody", "Zz", std::nullopt, std::nullopt},
      {"empty text", "", std::nullopt, std::nullopt},
  };
  for (const FindRow& row : rows) {
    // The encoding is left out here, and the text goes in as Windows-1251 like the names of these
    // tables.
    EXPECT_EQ(tavrino::FindRunner(tables, platform::Utf8ToCp1251(row.text), row.after), row.found) << row.name;
  }
}

// A club holds the text as a name does; the group's order of rows is the order found.
TEST(RunnerSort, FindsARunnerByClub) {
  tavrino::GroupTable table = WorkedExampleTable();
  // Clubs are indexed by row like the names, with row 0 unused: Linné is the club of rows 1 and 4,
  // Pyrintö of row 3.
  table.clubs = {"", "OK Linné", "", "Tampereen Pyrintö", "OK Linné"};
  const std::vector<tavrino::GroupTable> tables = {table};
  const auto find = [&tables](const char* text, std::optional<tavrino::RunnerPosition> after = std::nullopt) {
    return tavrino::FindRunner(tables, text, after, platform::TextEncoding::kUtf8);
  };
  EXPECT_EQ(find("linné"), (tavrino::RunnerPosition{0, 1}));
  EXPECT_EQ(find("LINNÉ", tavrino::RunnerPosition{0, 1}), (tavrino::RunnerPosition{0, 4}));
  EXPECT_EQ(find("pyrintö"), (tavrino::RunnerPosition{0, 3}));
}

// The losses view sorts by the loss on a leg or in all: no mistake counts as no loss, a
// runner without an analysis comes last, equal losses keep file order.
TEST(RunnerSort, SortsByLoss) {
  const tavrino::GroupTable table = WorkedExampleTable();
  analysis::LossAnalysis losses;
  losses.runners.resize(4);
  const double totals[] = {0, 30, 75, 0};
  for (int r = 0; r < 4; ++r) {
    // The analysis counts runners from 0, so runners[r] belongs to table row r + 1.
    analysis::RunnerLoss& runner = losses.runners[static_cast<std::size_t>(r)];
    // The fourth runner gets no index and so counts as not analysed. Its total of 0 would
    // otherwise tie with row 1; instead it comes last in both directions.
    if (r != 3) runner.index = 1.0;
    runner.totalLoss = totals[r];
    runner.legs.resize(4);
  }
  losses.runners[1].legs[2].mistake = true;
  losses.runners[1].legs[2].loss = 30;
  losses.runners[2].legs[2].mistake = true;
  losses.runners[2].legs[2].loss = 75;
  const struct {
    const char* name;
    RunnerSort sort;
    std::vector<int> order;
  } rows[] = {
      {"total, smallest first", {RunnerSort::Key::kLoss, tavrino::kTotalLoss, false}, {1, 2, 3, 4}},
      {"total, largest first", {RunnerSort::Key::kLoss, tavrino::kTotalLoss, true}, {3, 2, 1, 4}},
      {"leg 3, largest first", {RunnerSort::Key::kLoss, 2, true}, {3, 2, 1, 4}},
      {"leg 1: nobody lost, file order", {RunnerSort::Key::kLoss, 0, true}, {1, 2, 3, 4}},
  };
  // On leg 3 the losses are 0, 30 and 75, so the largest first gives rows 3, 2, 1. On leg 1 they
  // are equal, and reversing the sort leaves the file order alone.
  for (const auto& row : rows) EXPECT_EQ(tavrino::SortedRunnerOrder(table, row.sort, &losses), row.order) << row.name;
  EXPECT_EQ(tavrino::SortAfterLossClick(RunnerSort{}, tavrino::kTotalLoss),
            (RunnerSort{RunnerSort::Key::kLoss, tavrino::kTotalLoss, false}));
  EXPECT_EQ(tavrino::SortAfterLossClick(RunnerSort{RunnerSort::Key::kLoss, 2, false}, 2),
            (RunnerSort{RunnerSort::Key::kLoss, 2, true}));
}

}  // namespace

}  // namespace tavrino
