#pragma once
// The IOF XML result lists: version 3.0 and version 2.0.3.

#include <pugixml.hpp>
#include <optional>
#include <string_view>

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

/// The runners of one team in the order of their legs, each with its leg number, made into
/// the classes "<className>-<leg>" of event, in the order of the legs.
struct LegRunner {
  long leg = 0;
  Runner runner;
};
void AddLegClasses(const std::string& className, std::vector<LegRunner>& runners, Event& event);

/// Makes a relay member's punches count from its own leg start where the file counts them
/// from the team's start: when a punch lies past the member's own time and offset (the leg
/// start after the team's start) brings every punch into it.
void CountFromLegStart(Runner& runner, std::int32_t offset);

}  // namespace formats
