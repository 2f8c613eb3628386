#pragma once
// The IOF XML result lists: version 3.0 and version 2.0.3.

#include <pugixml.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats/event.h"
#include "data/formats/read_error.h"

namespace formats {

/// Fills event from the root element of an IOF XML 3.0 ResultList. Classes keep their
/// file order; a relay class gives one class per leg. False with error filled when the
/// document cannot be taken as a result list.
bool ReadIof3ResultList(pugi::xml_node root, Event& event, ReadError& error);

/// The same for IOF XML 2.0.3.
bool ReadIof2ResultList(pugi::xml_node root, Event& event, ReadError& error);

/// Sets runner's status, ok and notCompeting from a status word of either version ("OK",
/// "MissingPunch" or "MisPunch", "NotCompeting", ...). Call it once the punches and the
/// result are read: a runner outside the competition keeps a valid result when its time is
/// given and no punch is missing.
void SetIofStatus(std::string_view word, Runner& runner);

/// Makes room in runner for the punches of result's SplitTime children.
void ReserveIofPunches(pugi::xml_node result, Runner& runner);

/// Appends one control's punch to runner: the time (kMissingPunch when there is none), the
/// tenths its text gives and the control's code. SettleIofTenths ends the list.
void AddIofPunch(std::optional<std::int32_t> time, std::string_view text, std::string_view code, Runner& runner);

/// Drops the punches' tenths when none of them gives any; else a punch without them has 0.
void SettleIofTenths(Runner& runner);

/// The seconds after midnight of a clock text or of the time of an XML date-time
/// ("2026-05-12T10:04:30+02:00" gives 36270, as the clock there read); kNoClock when the
/// text does not read so.
std::int32_t ClockOfDay(std::string_view text);

/// A relay runner with the number of its leg.
struct LegRunner {
  long leg = 0;
  Runner runner;
};

/// What the teams of a relay class held that gave no runner or was repaired, for its notes.
struct TeamCounts {
  int empty = 0;          ///< members without a name and without a result
  int notRead = 0;        ///< results without a person
  int fromTeamStart = 0;  ///< members whose times the file counts from the team's start
};

/// Makes a relay member's times count from its own leg start where the file counts them
/// from the team's start: the result when it passes own (the member's finish less its start,
/// 0 when not known), the punches when one lies past the result and offset (the leg's start
/// after the team's, 0 when not known) brings every punch into it. Counts the member in
/// counts when anything changed.
void CountFromLegStart(Runner& runner, std::int32_t own, std::int32_t offset, TeamCounts& counts);

/// The race of a multi-race event whose results are read: its number and the text that ends
/// the names of its classes (" (2)"). Number 0 and no suffix for a file of one race, whose
/// results are all read.
struct RaceRead {
  long number = 0;
  std::string suffix;
  std::string id;  ///< IOF 2.0.3: the race's EventRaceId ("" for the results outside any RaceResult)
};

/// Reads the members of one TeamResult who ran race into runners, counting what it skips or
/// repairs.
using TeamReader = void (*)(pugi::xml_node team, const RaceRead& race, std::vector<LegRunner>& runners,
                            TeamCounts& counts, std::pmr::memory_resource* storage);

/// The TeamResults of a ClassResult, each read by readTeam, as the classes
/// "<className>-<leg><race suffix>" of event in the order of the legs, with the notes of what
/// was skipped or repaired.
void ReadRelayClass(pugi::xml_node classResult, const std::string& className, const RaceRead& race, TeamReader readTeam,
                    Event& event);

}  // namespace formats
