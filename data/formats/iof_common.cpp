// What the two IOF XML versions share: status words, clock times, relay legs as classes.

#include <algorithm>
#include <map>
#include <string>

#include "data/formats/clock_text.h"
#include "data/formats/iof_readers.h"
#include "data/formats/text_decoding.h"
#include "data/formats/xml_document.h"

namespace formats {

void SetIofStatus(std::string_view word, Runner& runner) {
  struct Word {
    std::string_view text;
    RunnerStatus status;
  };
  // Version 3.0's words, then the spellings version 2.0.3 has of its own.
  static constexpr Word kWords[] = {
      {"OK", RunnerStatus::kOk},
      {"MissingPunch", RunnerStatus::kMissingPunch},
      {"MisPunch", RunnerStatus::kMissingPunch},
      {"DidNotFinish", RunnerStatus::kDidNotFinish},
      {"Disqualified", RunnerStatus::kDisqualified},
      {"DidNotStart", RunnerStatus::kDidNotStart},
      {"DidNotEnter", RunnerStatus::kDidNotStart},
      {"Cancelled", RunnerStatus::kDidNotStart},
      {"OverTime", RunnerStatus::kOverTime},
      {"SportingWithdrawal", RunnerStatus::kOther},
      {"SportWithdr", RunnerStatus::kOther},
      {"Finished", RunnerStatus::kOther},
      {"Active", RunnerStatus::kOther},
      {"Inactive", RunnerStatus::kOther},
      {"Moved", RunnerStatus::kOther},
      {"MovedUp", RunnerStatus::kOther},
  };
  word = TrimBlanks(word);
  runner.notCompeting = word == "NotCompeting";
  runner.status = RunnerStatus::kOther;
  if (runner.notCompeting) {
    // The word says only that the runner is outside the competition; the result is valid
    // when it is complete.
    const bool missing = std::find(runner.punches.begin(), runner.punches.end(), kMissingPunch) != runner.punches.end();
    if (runner.result > 0 && !missing) {
      runner.status = RunnerStatus::kOk;
    } else if (missing) {
      runner.status = RunnerStatus::kMissingPunch;
    }
  } else {
    for (const Word& known : kWords) {
      if (known.text == word) {
        runner.status = known.status;
        break;
      }
    }
  }
  runner.ok = runner.status == RunnerStatus::kOk;
}

void ReserveIofPunches(pugi::xml_node result, Runner& runner) {
  const std::size_t splits = CountChildren(result, "SplitTime");
  runner.punches.reserve(splits);
  runner.punchFractions.reserve(splits);
}

void AddIofPunch(std::optional<std::int32_t> time, std::string_view text, std::string_view code, Runner& runner) {
  runner.punches.push_back(time ? *time : kMissingPunch);
  runner.punchFractions.push_back(time ? TenthsOf(text) : -1);
  AddControlCode(runner, code);
}

void SettleIofTenths(Runner& runner) {
  auto& tenths = runner.punchFractions;
  if (std::all_of(tenths.begin(), tenths.end(), [](std::int8_t t) { return t < 0; })) {
    tenths.clear();
    return;
  }
  for (std::int8_t& t : tenths) t = std::max<std::int8_t>(t, 0);
}

std::int32_t ClockOfDay(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t tee = text.find('T');
  if (tee != std::string_view::npos) text.remove_prefix(tee + 1);
  // The zone after the time ("+02:00", "-05:00", "Z") is left out: the clock there is wanted.
  const std::size_t zone = text.find_first_of("+-Z");
  if (zone != std::string_view::npos) text = text.substr(0, zone);
  const auto seconds = ReadClockText(text);
  if (!seconds || std::count(text.begin(), text.end(), ':') != 2) return kNoClock;
  return *seconds % 86400;
}

namespace {

void AddLegClasses(const std::string& className, const std::string& suffix, std::vector<LegRunner>& runners,
                   Event& event) {
  std::map<long, EventClass> legs;
  for (LegRunner& legRunner : runners) legs[legRunner.leg].runners.push_back(std::move(legRunner.runner));
  for (auto& [leg, legClass] : legs) {
    legClass.name = className + "-" + std::to_string(leg) + suffix;
    // A leg's length is its first runner's where the file gives one (forked legs keep each
    // runner's own).
    for (const Runner& runner : legClass.runners) {
      if (runner.courseLength > 0) {
        legClass.length = runner.courseLength;
        break;
      }
    }
    event.classes.push_back(std::move(legClass));
  }
}

void AddTeamNotes(const std::string& className, const TeamCounts& counts, Event& event) {
  if (counts.empty > 0) event.notes.push_back({NoteKind::kEmptyMemberSkipped, className, {}, {}, counts.empty});
  if (counts.notRead > 0) {
    event.notes.push_back({NoteKind::kMembersNotRead, className, {}, "a result without a person", counts.notRead});
  }
  if (counts.fromTeamStart > 0) {
    event.notes.push_back({NoteKind::kTimesFromTeamStart, className, {}, {}, counts.fromTeamStart});
  }
}

}  // namespace

void CountFromLegStart(Runner& runner, std::int32_t own, std::int32_t offset, TeamCounts& counts) {
  bool changed = false;
  std::int32_t latest = 0;
  for (const std::int32_t punch : runner.punches) latest = std::max(latest, punch);
  // Whether every punch lies past from and within result counted from there.
  const auto fitsFrom = [&](std::int32_t from, std::int32_t result) {
    return std::all_of(runner.punches.begin(), runner.punches.end(), [&](std::int32_t punch) {
      return punch == kMissingPunch || (punch > from && punch - from <= result);
    });
  };
  const auto shift = [&](std::int32_t by) {
    for (std::int32_t& punch : runner.punches) {
      if (punch != kMissingPunch) punch -= by;
    }
  };
  bool shifted = false;
  if (own > 0 && runner.result > own + 1) {
    // The leg's own time replaces a longer result where the punches agree with it: as they
    // stand, counted from the team's start, or counted from where the file's time counts
    // (its time and punches both from one earlier moment, as a program writes that counts a
    // runner of a restart from the restart but gives the changeover as the start). Where
    // they agree with none, the file's time stands, adjusted.
    const std::int32_t earlier = runner.result - own;
    if (latest <= own || (offset > 0 && fitsFrom(offset, own))) {
      runner.result = own;
    } else if (latest > 0 && fitsFrom(earlier, own)) {
      shift(earlier);
      shifted = true;
      runner.result = own;
    }
    if (runner.result == own) {
      runner.resultFraction = -1;
      changed = true;
    }
  }
  if (!shifted && offset > 0 && runner.result > 0 && latest > runner.result && fitsFrom(offset, runner.result)) {
    shift(offset);
    changed = true;
  }
  if (changed) ++counts.fromTeamStart;
  SetAdjustment(runner, own);
}

void ReadRelayClass(pugi::xml_node classResult, const std::string& className, const RaceRead& race, TeamReader readTeam,
                    Event& event) {
  std::vector<LegRunner> runners;
  TeamCounts counts;
  for (pugi::xml_node team = classResult.child("TeamResult"); team; team = team.next_sibling("TeamResult")) {
    readTeam(team, race, runners, counts, event.Storage());
  }
  AddLegClasses(className, race.suffix, runners, event);
  AddTeamNotes(className + race.suffix, counts, event);
}

}  // namespace formats
