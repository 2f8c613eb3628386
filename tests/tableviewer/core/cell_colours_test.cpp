/*
 * Pins how a cell's signed place and its selection choose a pair of colours, background first and
 * text second, and how a grid row leads to the two rows of its runner. A slow or zero place takes
 * black text, so the red and green of the first three places do not show there.
 */
#include "tableviewer/core/cell_colours.h"

#include <gtest/gtest.h>

#include <utility>

namespace tavrino {
namespace {

constexpr Rgb kCream{255, 251, 240};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kFuchsia{255, 0, 255};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kBlack{0, 0, 0};

TEST(CellColoursTest, ChoosesColoursFromThePlace) {
  struct ColourCase {
    const char* name;
    int place;
    CellSelection selection;
    CellColours colours;
  };
  const ColourCase cases[] = {
      {"best", 1, CellSelection::kNotSelected, {kCream, kRed}},
      {"second", 2, CellSelection::kNotSelected, {kCream, kGreen}},
      {"third", 3, CellSelection::kNotSelected, {kCream, kGreen}},
      {"fourth", 4, CellSelection::kNotSelected, {kCream, kBlack}},
      {"slow third", -3, CellSelection::kNotSelected, {kRed, kBlack}},
      {"slow first is black", -1, CellSelection::kNotSelected, {kRed, kBlack}},
      {"place 0", 0, CellSelection::kNotSelected, {kRed, kBlack}},
      {"selected best", 1, CellSelection::kSelected, {kYellow, kRed}},
      {"selected second", 2, CellSelection::kSelected, {kYellow, kGreen}},
      {"selected slow", -5, CellSelection::kSelected, {kFuchsia, kBlack}},
  };
  for (const ColourCase& c : cases) EXPECT_EQ(c.colours, ChooseCellColours(c.place, c.selection)) << c.name;
}

// Pairs begin at an odd row, row 0 being the header: 5 and 6 both give (5, 6).
TEST(CellColoursTest, EitherRowSelectsTheRunnersPair) {
  EXPECT_EQ(std::make_pair(1, 2), RunnerRowPair(1));
  EXPECT_EQ(std::make_pair(1, 2), RunnerRowPair(2));
  EXPECT_EQ(std::make_pair(5, 6), RunnerRowPair(5));
  EXPECT_EQ(std::make_pair(5, 6), RunnerRowPair(6));
}

}  // namespace
}  // namespace tavrino
