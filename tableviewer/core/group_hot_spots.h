#pragma once
// The field's hot spots over Tavrino's groups: every leg of every group, pooled over the
// groups that run it, with its mistake rate, and the grid that shows one group's legs.

#include <string>
#include <vector>

#include "data/analysis/hot_spots.h"
#include "data/analysis/leg_analysis.h"
#include "data/formats/notes.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/grid_contents.h"

namespace tavrino {

/// Where a leg of a group runs: with the course's control codes, from one code to the next
/// ("S" for the start, "F" for the finish), the same leg on every course; without them, the
/// course (the group's controls and length as written) and the positions ("S", "1", …, "F").
struct LegName {
  std::string course;  ///< empty where the codes name the leg; in the event's encoding
  std::string from;
  std::string to;
};

/// The parts of an event the hot spots need, wherever they are kept (LoadedEvent's fields).
struct EventGroups {
  const std::vector<GroupInfo>& groups;
  const std::vector<GroupTable>& tables;
  const std::vector<std::vector<std::string>>& codes;  ///< LoadedEvent::ControlCodes
};

inline EventGroups GroupsOf(const LoadedEvent& event) { return {event.Groups, event.GroupTables, event.ControlCodes}; }

/// The names of the C + 1 legs of group (0-based) of event.
std::vector<LegName> GroupLegNames(const EventGroups& event, std::size_t group);

/// Every leg of event pooled over the groups that run it (analyses holds each group's
/// analysis, in group order), the highest mistake rate first.
std::vector<analysis::HotSpot> EventHotSpots(const EventGroups& event,
                                             const std::vector<analysis::LossAnalysis>& analyses);

/// The same with every group's own analysis.
std::vector<analysis::HotSpot> EventHotSpots(const EventGroups& event);

/// Of spots (EventHotSpots), the legs that group runs, in the same order.
std::vector<analysis::HotSpot> GroupHotSpots(const EventGroups& event, std::size_t group,
                                             const std::vector<analysis::HotSpot>& spots);

/// The hot spots of group's legs, pooled over the whole event (EventHotSpots, then GroupHotSpots).
std::vector<analysis::HotSpot> GroupHotSpots(const EventGroups& event, std::size_t group);

/// The notes (UTF-8) on the controls of table's course whose clock looks off
/// (analysis::FindClockOffsets), the control named by its place on the course ("3") or, with
/// codes (one per control), by its code; className is put before each.
std::vector<std::string> ClockNotes(const GroupTable& table, const std::string& className,
                                    formats::NoteLanguage language, const std::vector<std::string>& codes = {});

/// The grid of a group's hot spots: a header row ("Перегон", "Участников", "Ошибок",
/// "90 %", "Медиана потерь"), then one row per leg: "31 – 32", the runners, the mistake
/// rate in per cent, its interval ("12–30 %") and the median loss ("+0:07"). The rate's
/// cell carries the rate in whole per cent as its place (for the colours). Texts in encoding.
GridContents FillHotSpotGrid(const std::vector<analysis::HotSpot>& spots, platform::TextEncoding encoding);

}  // namespace tavrino
