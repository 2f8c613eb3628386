#pragma once
// The checks every event read from a results file of another format than QLX goes
// through, whatever its format: what the formats' exports get wrong is repaired or told
// in the event's notes, never passed on in silence.

#include "data/formats/event.h"
#include "data/formats/read_error.h"

namespace formats {

/// Checks event as read from a file and repairs what the rules repair, each with a note:
/// - a class without runners is not a class of the event;
/// - a runner whose status is valid but who has no time (a live export's runner still out)
///   has no result yet;
/// - a control punched twice in a row (one code twice, which no course has) is one control:
///   the repeat is dropped, its time kept only where the first has none;
/// - a control that every finisher of a class punches exactly at their finish time is the
///   finish unit recorded as a control: its punches and codes are dropped, and it does not
///   count in the class's controls;
/// - legs of 0 s or less between controls are counted (LegTimes takes them as unknown);
/// - results that are not the finish less the start are counted: where the file gives the
///   start and finish clocks, a result more than a second off them (IsAdjusted), else one at
///   or below the last punch (the finish leg 0 s or less);
/// - runners with a valid result but missing punches are counted;
/// - controls listed by their codes rather than in the course's order (every runner of the
///   class lists the same codes, ascending; most runners' times run backwards between them,
///   nearly none in the order of the controls' median times) are put in that order;
/// - course variant names that do not tell the courses apart (one sequence of controls
///   under two names) are dropped, so that the runners are told apart by their controls.
/// False with error filled when the event holds no runner at all (kNoRunners), or no runner
/// with a time, a punch or a final status (kNotResults: a start list exported as results).
bool CheckEvent(Event& event, ReadError& error);

}  // namespace formats
