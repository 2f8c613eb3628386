/*
 * Names the legs of each group and gathers runners' losses on them across the whole event, so that
 * groups running the same leg can be counted together. GroupLegNames supplies the key used both
 * when losses are tallied and when one group's legs are picked out of the result, so the two must
 * keep agreeing on it. Further functions turn clock offsets found at controls into notes and lay
 * the hot spots out as a grid.
 */
#include "tableviewer/core/group_hot_spots.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "data/analysis/loss_text.h"
#include "data/analysis/timing_checks.h"
#include "tableviewer/core/group_losses.h"

namespace tavrino {
namespace {

// Rounds to a whole percent without the sign: 0.375 gives "38".
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(100 * share))); }

}  // namespace

std::vector<LegName> GroupLegNames(const EventGroups& event, std::size_t group) {
  std::vector<LegName> names;
  if (group >= event.tables.size()) return names;
  const GroupTable& table = event.tables[group];
  if (table.entryCount == 0) return names;
  const int legs = table.controls + 1;
  // Codes are used only when there is exactly one per control; otherwise a position could not be
  // matched to its code.
  const std::vector<std::string>* codes =
      group < event.codes.size() && static_cast<int>(event.codes[group].size()) == table.controls ? &event.codes[group]
                                                                                                  : nullptr;
  std::string course;
  // Without codes, control 3 of one course says nothing about control 3 of another, so the
  // controls and length texts keep courses apart. With codes the course stays empty, and the same
  // pair of codes gets the same name in every group.
  if (!codes) {
    const GroupInfo& info = event.groups[group];
    course = info.ControlsText.value_or("") + ", " + info.LengthText.value_or("");
  }
  // Positions run from 0 (start) to legs (finish), with controls 1 to legs - 1 between. Codes 31,
  // 45 and 52 give the legs S-31, 31-45, 45-52 and 52-F; without codes they are S-1, 1-2, 2-3 and
  // 3-F.
  const auto control = [&](int position) -> std::string {
    if (position == 0) return "S";
    if (position == legs) return "F";
    return codes ? (*codes)[static_cast<std::size_t>(position - 1)] : std::to_string(position);
  };
  for (int leg = 0; leg < legs; ++leg) names.push_back({course, control(leg), control(leg + 1)});
  return names;
}

std::vector<analysis::HotSpot> EventHotSpots(const EventGroups& event,
                                             const std::vector<analysis::LossAnalysis>& analyses) {
  analysis::HotSpotTally tally;
  // Tables and analyses are paired by index, so analyses must be in the order of event.tables; a
  // group beyond the shorter list is not counted.
  for (std::size_t group = 0; group < event.tables.size() && group < analyses.size(); ++group) {
    const std::vector<LegName> names = GroupLegNames(event, group);
    for (const analysis::RunnerLoss& runner : analyses[group].runners) {
      for (std::size_t leg = 0; leg < names.size() && leg < runner.legs.size(); ++leg) {
        tally.Add(names[leg].course, names[leg].from, names[leg].to, runner.legs[leg]);
      }
    }
  }
  return tally.Spots();
}

std::vector<analysis::HotSpot> EventHotSpots(const EventGroups& event) {
  std::vector<analysis::LossAnalysis> analyses;
  analyses.reserve(event.tables.size());
  for (const GroupTable& table : event.tables) analyses.push_back(AnalyseGroupTable(table));
  return EventHotSpots(event, analyses);
}

std::vector<analysis::HotSpot> GroupHotSpots(const EventGroups& event, std::size_t group,
                                             const std::vector<analysis::HotSpot>& spots) {
  // A set, so a leg that a course runs twice still selects its spot once. The spots keep their
  // incoming order and their event-wide figures, which may include runners of other groups.
  std::set<std::tuple<std::string, std::string, std::string>> legs;
  for (const LegName& name : GroupLegNames(event, group)) legs.emplace(name.course, name.from, name.to);
  std::vector<analysis::HotSpot> own;
  for (const analysis::HotSpot& spot : spots) {
    if (legs.count({spot.course, spot.from, spot.to})) own.push_back(spot);
  }
  return own;
}

std::vector<analysis::HotSpot> GroupHotSpots(const EventGroups& event, std::size_t group) {
  // Analyses every group of the event on each call; a caller going through several groups can
  // compute the spots once and use the overload that takes them.
  return GroupHotSpots(event, group, EventHotSpots(event));
}

std::vector<std::string> ClockNotes(const GroupTable& table, const std::string& className,
                                    formats::NoteLanguage language, const std::vector<std::string>& codes) {
  std::vector<analysis::RunnerLegs> input;
  // Row 0 holds the group's best times rather than a runner, so the rows start at 1.
  for (int row = 1; row < table.RowCount(); ++row) input.push_back(LegsOfRow(table, row));
  const analysis::LossAnalysis result = analysis::AnalyseLosses(input, table.entryCount == 0 ? 0 : table.controls + 1);
  std::vector<std::string> notes;
  for (const analysis::ClockOffset& offset : analysis::FindClockOffsets(input, result)) {
    formats::Note note;
    note.kind = formats::NoteKind::kClockOffset;
    note.className = className;
    const auto control = static_cast<std::size_t>(offset.control);
    // The offset's control counts from 0: control 2 reads "52" with codes 31, 45, 52, and "3" when
    // there is no code for it.
    note.detail = control < codes.size() ? codes[control] : std::to_string(offset.control + 1);
    note.count = static_cast<int>(std::lround(offset.seconds));
    notes.push_back(formats::NoteText(note, language));
  }
  return notes;
}

GridContents FillHotSpotGrid(const std::vector<analysis::HotSpot>& spots, platform::TextEncoding encoding) {
  GridContents grid;
  // One header row plus one per spot, so an empty list still gives a grid with its headings.
  grid.Reset(5, static_cast<int>(spots.size()) + 1);
  const char* headers[] = {"Перегон", "Участников", "Ошибок, %", "90 %", "Медиана потерь"};
  for (int column = 0; column < 5; ++column) grid.SetText(column, 0, platform::FromUtf8(headers[column], encoding));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const analysis::HotSpot& spot = spots[i];
    const int row = static_cast<int>(i) + 1;
    // The leg's names are in the event's encoding already; the dash is converted.
    grid.SetText(0, row, spot.from + platform::FromUtf8(" – ", encoding) + spot.to);
    grid.SetText(1, row, std::to_string(spot.runners));
    grid.SetText(2, row, Percent(spot.rate));
    // The rounded percentage is also stored as the cell's place, the value from which
    // GridRowsAsHtml chooses a cell's colours; the other columns carry none.
    grid.SetPlace(2, row, static_cast<int>(std::lround(100 * spot.rate)));
    grid.SetText(3, row, Percent(spot.rateLow) + platform::FromUtf8("–", encoding) + Percent(spot.rateHigh));
    grid.SetText(4, row, analysis::FormatLoss(spot.medianLoss));
  }
  return grid;
}

}  // namespace tavrino
