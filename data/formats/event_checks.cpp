#include "data/formats/event_checks.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace formats {
namespace {

// The codes of a controlCodes text, one a control ("31;32;" gives 31 and 32).
std::vector<std::string_view> CodesOf(std::string_view text) {
  std::vector<std::string_view> codes;
  std::size_t begin = 0;
  for (std::size_t end = text.find(';'); end != std::string_view::npos; end = text.find(';', begin)) {
    codes.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return codes;
}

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

// A control punched twice in a row, as a live export gives a radio control's second punch:
// one code twice in a row is no leg of any course, so the repeat is dropped, its time kept
// only where the first has none.
void DropRepeatedPunches(EventClass& eventClass, Event& event) {
  int repeated = 0;
  for (Runner& runner : eventClass.runners) {
    const std::vector<std::string_view> codes = CodesOf(runner.controlCodes);
    if (codes.size() != runner.punches.size() || codes.size() < 2) continue;
    bool any = false;
    for (std::size_t k = 1; k < codes.size() && !any; ++k) any = !codes[k].empty() && codes[k] == codes[k - 1];
    if (!any) continue;
    const bool fractions = runner.punchFractions.size() == runner.punches.size();
    std::string kept;
    std::size_t to = 0;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      if (to > 0 && !codes[k].empty() && codes[k] == codes[k - 1]) {
        if (runner.punches[to - 1] == kMissingPunch) {
          runner.punches[to - 1] = runner.punches[k];
          if (fractions) runner.punchFractions[to - 1] = runner.punchFractions[k];
        }
        continue;
      }
      runner.punches[to] = runner.punches[k];
      if (fractions) runner.punchFractions[to] = runner.punchFractions[k];
      ++to;
      kept += codes[k];
      kept += ';';
    }
    runner.punches.resize(to);
    if (fractions) runner.punchFractions.resize(to);
    runner.controlCodes.assign(kept);
    ++repeated;
  }
  if (repeated > 0) event.notes.push_back({NoteKind::kRepeatedPunchesDropped, eventClass.name, {}, {}, repeated});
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

// Whether the codes are numbers, each above the one before.
bool AscendingNumbers(const std::vector<std::string_view>& codes) {
  long previous = -1;
  for (const std::string_view code : codes) {
    if (code.empty() || code.size() > 6 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    const long number = std::stol(std::string(code));
    if (number <= previous) return false;
    previous = number;
  }
  return true;
}

// Whether the runner's times run backwards (or stand still) between two known punches
// taken in order.
bool RunsBackwards(const Runner& runner, const std::vector<std::size_t>& order) {
  std::int32_t previous = kMissingPunch;
  for (const std::size_t k : order) {
    const std::int32_t punch = runner.punches[k];
    if (punch == kMissingPunch) continue;
    if (previous != kMissingPunch && punch <= previous) return true;
    previous = punch;
  }
  return false;
}

// Controls listed by their codes rather than in the course's order, as a speaker export of
// the radio controls lists them. Where every runner of the class lists the same codes in
// ascending order, most runners' times run backwards between them and at most one in ten in
// the order of the controls' median times, the controls are put in that order. A control
// clock that is off runs some legs backwards too, but it does not put a class's codes in
// ascending order besides.
void OrderControlsByTime(EventClass& eventClass, Event& event) {
  if (eventClass.runners.size() < 2) return;
  const std::string_view listed = eventClass.runners.front().controlCodes;
  const std::vector<std::string_view> codes = CodesOf(listed);
  const std::size_t size = codes.size();
  if (size < 2 || !AscendingNumbers(codes)) return;
  for (const Runner& runner : eventClass.runners) {
    if (std::string_view(runner.controlCodes) != listed || runner.punches.size() != size) return;
  }
  std::vector<std::int32_t> median(size);
  for (std::size_t k = 0; k < size; ++k) {
    std::vector<std::int32_t> times;
    for (const Runner& runner : eventClass.runners) {
      if (runner.punches[k] != kMissingPunch) times.push_back(runner.punches[k]);
    }
    if (times.empty()) return;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    median[k] = times[times.size() / 2];
  }
  std::vector<std::size_t> listedOrder(size);
  std::iota(listedOrder.begin(), listedOrder.end(), 0);
  std::vector<std::size_t> order = listedOrder;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return median[a] < median[b]; });
  if (order == listedOrder) return;
  std::size_t timed = 0, backwardsListed = 0, backwardsOrdered = 0;
  for (const Runner& runner : eventClass.runners) {
    if (std::count_if(runner.punches.begin(), runner.punches.end(), [](std::int32_t p) { return p != kMissingPunch; }) <
        2)
      continue;
    ++timed;
    backwardsListed += RunsBackwards(runner, listedOrder);
    backwardsOrdered += RunsBackwards(runner, order);
  }
  if (backwardsListed * 2 <= timed || backwardsOrdered * 10 > timed) return;
  std::string ordered, shown;
  for (const std::size_t k : order) {
    ordered += codes[k];
    ordered += ';';
    if (!shown.empty()) shown += ", ";
    shown += codes[k];
  }
  for (Runner& runner : eventClass.runners) {
    std::vector<std::int32_t> punches(size);
    for (std::size_t i = 0; i < size; ++i) punches[i] = runner.punches[order[i]];
    std::copy(punches.begin(), punches.end(), runner.punches.begin());
    if (runner.punchFractions.size() == size) {
      std::vector<std::int8_t> fractions(size);
      for (std::size_t i = 0; i < size; ++i) fractions[i] = runner.punchFractions[order[i]];
      std::copy(fractions.begin(), fractions.end(), runner.punchFractions.begin());
    }
    runner.controlCodes.assign(ordered);
  }
  event.notes.push_back(
      {NoteKind::kControlsOrderedByTime, eventClass.name, {}, shown, static_cast<int>(eventClass.runners.size())});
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
  // A valid status without a time is a runner still out: live exports write them so.
  for (EventClass& eventClass : event.classes) {
    int withoutTime = 0;
    for (Runner& runner : eventClass.runners) {
      if (!runner.ok || runner.result > 0) continue;
      runner.ok = false;
      runner.status = RunnerStatus::kOther;
      ++withoutTime;
    }
    if (withoutTime > 0) event.notes.push_back({NoteKind::kOkWithoutTime, eventClass.name, {}, {}, withoutTime});
  }
  // A list whose runners have neither a time, a punch nor a final status (a live result list
  // before the first finish, a start list exported as results: every runner still to run)
  // holds nothing to compare.
  const bool anyResult = std::any_of(event.classes.begin(), event.classes.end(), [](const EventClass& eventClass) {
    return std::any_of(eventClass.runners.begin(), eventClass.runners.end(), [](const Runner& runner) {
      return runner.ok || runner.status != RunnerStatus::kOther || runner.result > 0 ||
             std::any_of(runner.punches.begin(), runner.punches.end(),
                         [](std::int32_t punch) { return punch != kMissingPunch; });
    });
  });
  if (!anyResult) {
    error.failure = ReadFailure::kNotResults;
    error.detail = "no runner has a time, a punch or a final status: a start list";
    return false;
  }
  for (EventClass& eventClass : event.classes) {
    DropRepeatedPunches(eventClass, event);
    DropFinishUnit(eventClass, event);
    OrderControlsByTime(eventClass, event);
    CountOddTimes(eventClass, event);
    DropVariantNamesOfOneCourse(eventClass, event);
  }
  return true;
}

}  // namespace formats
