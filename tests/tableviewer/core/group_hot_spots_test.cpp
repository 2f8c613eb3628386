/*
 * Checks how legs are named, how hot spots are pooled over groups and drawn in a grid, and how
 * notes on a wrong control clock are worded. The inputs are built in memory: a small event of two
 * groups with hand-set analyses, and a synthetic field of 120 runners. The spots pooled by
 * EventHotSpots feed both GroupHotSpots, which narrows them to one group, and FillHotSpotGrid,
 * which turns them into text.
 */
#include "tableviewer/core/group_hot_spots.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/group_losses.h"

namespace tavrino {
namespace {

// Two groups of one control each; the first group's file gives the code 31, the second 32.
LoadedEvent TwoGroups(bool codes) {
  LoadedEvent event;
  event.textEncoding = platform::TextEncoding::kUtf8;
  for (int g = 0; g < 2; ++g) {
    GroupInfo info;
    info.GroupName = g == 0 ? "M21" : "W21";
    info.ControlsText = "1 КП";
    info.LengthText = "2 км";
    event.Groups.push_back(info);
    GroupTable table;
    table.controls = 1;
    // A row has four entries for each control and five more: 9 for this one control, 53 for the
    // twelve of ClockOffField.
    table.entryCount = 4 * 1 + 5;
    table.names.assign(1, "");
    event.GroupTables.push_back(table);
    // A group without codes still gets an empty list, so that ControlCodes stays parallel to
    // Groups and can be indexed by the same number.
    event.ControlCodes.push_back(codes ? std::vector<std::string>{g == 0 ? "31" : "32"} : std::vector<std::string>{});
  }
  return event;
}

TEST(GroupHotSpots, LegsAreNamedByCodesOrByCourseAndPosition) {
  const LoadedEvent coded = TwoGroups(true);
  const std::vector<LegName> first = GroupLegNames(GroupsOf(coded), 0);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].course, "");
  EXPECT_EQ(first[0].from, "S");
  EXPECT_EQ(first[0].to, "31");
  EXPECT_EQ(first[1].from, "31");
  EXPECT_EQ(first[1].to, "F");
  const LoadedEvent plainEvent = TwoGroups(false);
  const std::vector<LegName> plain = GroupLegNames(GroupsOf(plainEvent), 1);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].course, "1 КП, 2 км");
  EXPECT_EQ(plain[0].to, "1");
  // Index 5 lies past the two groups and gives an empty list rather than a failure.
  EXPECT_TRUE(GroupLegNames(GroupsOf(coded), 5).empty());
}

TEST(GroupHotSpots, PooledOverGroupsAndKeptToTheGroupsOwnLegs) {
  const LoadedEvent coded = TwoGroups(true);
  // Hand-made analyses: in M21 one of two runners has a mistake on S → 31; W21's two runners
  // run S → 32 without.
  std::vector<analysis::LossAnalysis> analyses(2);
  for (int g = 0; g < 2; ++g) {
    for (int r = 0; r < 2; ++r) {
      analysis::RunnerLoss runner;
      runner.legs.resize(2);
      // Both legs are marked known, so the runners without a mistake count as well: one mistake
      // among two runners makes the rate of 0.5 below.
      for (analysis::LegLoss& leg : runner.legs) leg.known = true;
      if (g == 0 && r == 0) {
        runner.legs[0].mistake = true;
        runner.legs[0].loss = 40;
      }
      analyses[static_cast<std::size_t>(g)].runners.push_back(runner);
    }
  }
  const std::vector<analysis::HotSpot> spots = EventHotSpots(GroupsOf(coded), analyses);
  // Two groups of two legs share no leg, as their codes differ: S to 31, 31 to F, S to 32 and 32
  // to F.
  ASSERT_EQ(spots.size(), 4u);
  EXPECT_EQ(spots[0].to, "31");
  EXPECT_DOUBLE_EQ(spots[0].rate, 0.5);
  // The median takes in the runner without a mistake as a loss of 0: halfway between 0 and 40 is
  // 20.
  EXPECT_DOUBLE_EQ(spots[0].medianLoss, 20);
  const std::vector<analysis::HotSpot> w21 = GroupHotSpots(GroupsOf(coded), 1, spots);
  ASSERT_EQ(w21.size(), 2u);
  for (const analysis::HotSpot& spot : w21) EXPECT_TRUE(spot.from == "32" || spot.to == "32");

  const GridContents grid = FillHotSpotGrid(spots, platform::TextEncoding::kUtf8);
  // One header row and four spots. The rate is both the text and the place of its cell, 0.5 giving
  // 50.
  EXPECT_EQ(grid.rowCount, 5);
  EXPECT_EQ(grid.Text(0, 0), "Перегон");
  EXPECT_EQ(grid.Text(0, 1), "S – 31");
  EXPECT_EQ(grid.Text(1, 1), "2");
  EXPECT_EQ(grid.Text(2, 1), "50");
  EXPECT_EQ(grid.Place(2, 1), 50);
  EXPECT_EQ(grid.Text(4, 1), "+0:20");
}

// A group of 120 runners over 13 legs, paces 1 to 1.8 and an even spread of about 1 %, whose
// fifth control's clock runs 12 s fast: every leg into it 12 s longer, the leg out shorter.
GroupTable ClockOffField(double offset) {
  GroupTable table;
  table.controls = 12;
  table.entryCount = 4 * 12 + 5;
  const int runners = 120;
  table.names.assign(runners + 1, "runner");
  // Runners are rows 1 to 120, so one more row is needed for the unused row 0.
  table.values.assign(static_cast<std::size_t>(runners + 1) * table.entryCount, 0);
  const double lengths[] = {120, 200, 90, 300, 150, 240, 60, 180, 210, 100, 75, 260, 140};
  // The fixed seed gives the same field on each run; the unsigned arithmetic below wraps around by
  // definition.
  unsigned state = 12345;
  for (int row = 1; row <= runners; ++row) {
    const double pace = 1 + 0.8 * (row - 1) / (runners - 1);
    double result = 0;
    for (int leg = 0; leg < 13; ++leg) {
      state = state * 1103515245u + 12345u;
      const double wobble = ((state >> 16) % 2001) / 1000.0 - 1;  // -1 … 1
      double time = std::round(lengths[leg] * pace * (1 + 0.015 * wobble));
      // Legs count from 0, so leg 4 ends at the fifth control and leg 5 starts there. The two
      // shifts cancel, and the result stays as it was.
      if (leg == 4) time += offset;
      if (leg == 5) time -= offset;
      table.At(row, LegTimeEntry(leg)) = time;
      result += time;
    }
    table.At(row, 1) = result;
  }
  return table;
}

TEST(GroupHotSpots, ClockNotesNameTheControlWhoseClockIsOff) {
  const std::vector<std::string> fast = ClockNotes(ClockOffField(12), "M21", formats::NoteLanguage::kRussian);
  ASSERT_EQ(fast.size(), 1u);
  EXPECT_EQ(fast[0], "M21: часы КП 5 спешат на 12 с?");
  std::vector<std::string> codes;
  // Twelve codes from 31 to 42, so the fifth control is 35. Without codes the note gives its
  // position, 5.
  for (int code = 31; code <= 42; ++code) codes.push_back(std::to_string(code));
  const std::vector<std::string> slow = ClockNotes(ClockOffField(-12), "M21", formats::NoteLanguage::kEnglish, codes);
  ASSERT_EQ(slow.size(), 1u);
  EXPECT_EQ(slow[0], "M21: the clock of control 35 is 12 s slow?");
  EXPECT_TRUE(ClockNotes(ClockOffField(0), "M21", formats::NoteLanguage::kRussian).empty());
}

}  // namespace
}  // namespace tavrino
