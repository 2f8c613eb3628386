#include "data/formats/event_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace formats {
namespace {

// The code of a runner's last control ("F1" of "31;32;F1;"); empty when the file gives none.
std::string_view LastCode(const Runner& runner) {
  std::string_view codes = runner.controlCodes;
  if (!codes.ends_with(';')) return {};
  codes.remove_suffix(1);
  const std::size_t cut = codes.rfind(';');
  return cut == std::string_view::npos ? codes : codes.substr(cut + 1);
}

bool HasFinished(const Runner& runner) { return runner.result > 0; }

// A finisher whose last punch is at the finish time itself: the finish clock's where the
// result is adjusted. Whole seconds: a file may give the result in tenths and the unit's
// punch without them.
bool PunchesAtFinish(const Runner& runner) {
  const std::int32_t finish = runner.result - runner.adjustment;
  return !runner.punches.empty() && runner.punches.back() == finish;
}

void DropLastControl(Runner& runner) {
  if (runner.punchFractions.size() == runner.punches.size()) runner.punchFractions.pop_back();
  runner.punches.pop_back();
  if (runner.controlCodes.ends_with(';')) {
    runner.controlCodes.pop_back();
    const std::size_t cut = runner.controlCodes.rfind(';');
    runner.controlCodes.resize(cut == std::string::npos ? 0 : cut + 1);
  }
}

// The finish unit recorded as a control: every finisher's last punch, at the finish time,
// of one code (or, where the file gives no codes, at one place of the course).
void DropFinishUnit(EventClass& eventClass, Event& event) {
  bool any = false;
  std::string code;
  std::size_t place = 0;
  for (const Runner& runner : eventClass.runners) {
    if (!HasFinished(runner)) continue;
    if (!PunchesAtFinish(runner)) return;
    const std::string_view last = LastCode(runner);
    if (!any) {
      code = last;
      place = runner.punches.size();
      any = true;
    } else if (last != code || (code.empty() && runner.punches.size() != place)) {
      return;
    }
  }
  if (!any) return;
  int dropped = 0;
  for (Runner& runner : eventClass.runners) {
    if (runner.punches.empty()) continue;
    if (code.empty() ? runner.punches.size() == place : LastCode(runner) == code) {
      DropLastControl(runner);
      ++dropped;
    }
  }
  if (eventClass.controls == static_cast<int>(place)) --eventClass.controls;
  event.notes.push_back({NoteKind::kFinishUnitDropped, eventClass.name, {}, code.empty() ? "?" : code, dropped});
}

// The notes of the legs of 0 s or less, of results that are not the finish less the start
// and of valid results with punches missing.
void CountOddTimes(const EventClass& eventClass, Event& event) {
  int backwards = 0;
  int notFinishLessStart = 0;
  int okWithMissing = 0;
  for (const Runner& runner : eventClass.runners) {
    bool missing = false;
    std::int32_t previous = 0;
    for (const std::int32_t punch : runner.punches) {
      if (punch == kMissingPunch) {
        missing = true;
      } else if (previous != kMissingPunch && punch <= previous) {
        ++backwards;
      }
      previous = punch;
    }
    // Besides an adjusted result, one at or below the last punch is taken as not the finish
    // less the start where the file gives no start clock; where it does, the clocks did not
    // find the result off, and the finish leg is a backwards one.
    const bool finishBackwards = previous != kMissingPunch && runner.result <= previous;
    if (HasFinished(runner)) {
      if (IsAdjusted(runner) || (finishBackwards && runner.startClock == kNoClock)) {
        ++notFinishLessStart;
      } else if (finishBackwards) {
        ++backwards;
      }
    }
    if (runner.ok && missing) ++okWithMissing;
  }
  const std::string& name = eventClass.name;
  if (backwards > 0) event.notes.push_back({NoteKind::kBackwardsSplit, name, {}, {}, backwards});
  if (notFinishLessStart > 0) {
    event.notes.push_back({NoteKind::kResultNotFinishMinusStart, name, {}, {}, notFinishLessStart});
  }
  if (okWithMissing > 0) event.notes.push_back({NoteKind::kOkWithMissingPunches, name, {}, {}, okWithMissing});
}

// Course variant names that do not tell courses apart: one sequence of controls under two
// names, as a program writes that names every team's leg of a relay its own course, or
// names each forking of a course whose forked controls it does not give. The names are
// dropped; the runners are then told apart by their controls. Runners without codes count
// only where no runner of the class has any.
void DropVariantNamesOfOneCourse(EventClass& eventClass, Event& event) {
  const bool anyCodes = std::any_of(eventClass.runners.begin(), eventClass.runners.end(), [](const Runner& runner) {
    return !runner.courseVariant.empty() && !runner.controlCodes.empty();
  });
  std::map<std::string_view, std::string_view> nameOfCodes;
  std::set<std::string_view> names;
  bool apart = true;
  for (const Runner& runner : eventClass.runners) {
    if (runner.courseVariant.empty()) continue;
    names.insert(runner.courseVariant);
    if (anyCodes && runner.controlCodes.empty()) continue;
    const auto [it, inserted] = nameOfCodes.emplace(runner.controlCodes, runner.courseVariant);
    if (!inserted && it->second != std::string_view(runner.courseVariant)) apart = false;
  }
  if (apart || names.size() < 2) return;
  const int count = static_cast<int>(names.size());
  for (Runner& runner : eventClass.runners) runner.courseVariant.clear();
  event.notes.push_back({NoteKind::kVariantNamesDropped, eventClass.name, {}, {}, count});
}

}  // namespace

bool CheckEvent(Event& event, ReadError& error) {
  std::erase_if(event.classes, [](const EventClass& eventClass) { return eventClass.runners.empty(); });
  if (event.classes.empty()) {
    error.failure = ReadFailure::kNoRunners;
    return false;
  }
  for (EventClass& eventClass : event.classes) {
    DropFinishUnit(eventClass, event);
    CountOddTimes(eventClass, event);
    DropVariantNamesOfOneCourse(eventClass, event);
  }
  return true;
}

}  // namespace formats
