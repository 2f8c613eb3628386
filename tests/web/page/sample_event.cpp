/*
 * Builds one event in memory, with no file read, so that callers get the same classes, runners and
 * note on every call. A helper fills each runner's record and numbers its punches with control
 * codes; the event then takes the finished classes by move. Punches are times since the start, not
 * leg times, and -1 stands where a control has no punch.
 */
#include "tests/web/page/sample_event.h"

#include <string>
#include <vector>

namespace web {
namespace {

formats::Runner MakeRunner(std::string name, std::string club, std::vector<std::int32_t> punches, std::int32_t result,
                           formats::RunnerStatus status, std::int32_t start, std::string variant = {}) {
  formats::Runner runner;
  runner.name = name;
  runner.club = club;
  runner.punches.assign(punches.begin(), punches.end());
  runner.result = result;
  runner.status = status;
  // Derived from the status, so the flag and the status cannot disagree in a sample runner.
  runner.ok = status == formats::RunnerStatus::kOk;
  runner.startClock = start;
  runner.courseVariant = variant;
  // Codes go by position from 31: punches {300, 700, 1000} get 31, 32 and 33. A -1 punch still
  // gets its code, which keeps codes and punches the same length.
  for (std::size_t i = 0; i < punches.size(); ++i) formats::AddControlCode(runner, std::to_string(31 + i));
  return runner;
}

}  // namespace

formats::Event SampleEvent() {
  using formats::RunnerStatus;
  formats::Event event;
  event.title = "Spring <Cup> & \"Sprint\"";
  formats::EventClass men;
  men.name = "Men 21";
  men.controls = 3;
  men.length = 4200;
  const std::int32_t ten = 10 * 3600;
  men.runners.push_back(MakeRunner("Berg Ola", "OK Nord", {300, 700, 1000}, 1200, RunnerStatus::kOk, ten));
  men.runners.push_back(MakeRunner("Kask Mart", "Tartu SK", {320, 640, 1100}, 1260, RunnerStatus::kOk, ten + 120));
  men.runners.push_back(MakeRunner(kScriptName, kClubName, {310, 900, 1200}, 1400, RunnerStatus::kOk, ten + 240));
  // Control 2 has no punch, so the result is 0 and the status says why.
  men.runners.push_back(MakeRunner(kImageName, "OK Nord", {330, -1, 1150}, 0, RunnerStatus::kMissingPunch, ten + 60));
  formats::Runner guest = MakeRunner("Tamm Jaan", "OK Nord", {305, 660, 980}, 1190, RunnerStatus::kOk, ten + 180);
  guest.notCompeting = true;
  men.runners.push_back(guest);
  event.classes.push_back(std::move(men));

  formats::EventClass women;
  women.name = "Women 21";
  women.length = 3000;
  // Variant A runners carry two punches and variant B three, so this class sets no common control
  // count.
  women.runners.push_back(MakeRunner("Lind Eva", "OK Nord", {200, 500}, 700, RunnerStatus::kOk, -1, "A"));
  women.runners.push_back(MakeRunner("Ots Kai", "Tartu SK", {250, 450, 800}, 950, RunnerStatus::kOk, -1, "B"));
  women.runners.push_back(MakeRunner("Saar Liis", "OK Nord", {210, 520}, 760, RunnerStatus::kOk, -1, "A"));
  women.runners.push_back(MakeRunner("Mets Anu", "", {}, 0, RunnerStatus::kDidNotStart, -1, "B"));
  event.classes.push_back(std::move(women));

  formats::EventClass relay;
  relay.name = "Relay 1";
  relay.controls = 2;
  relay.runners.push_back(MakeRunner("Ilves Toomas", "Tartu SK", {400, 800}, 1000, RunnerStatus::kOk, ten));
  relay.runners.push_back(MakeRunner("Rebane Peeter", "OK Nord", {420, -1}, 0, RunnerStatus::kDidNotFinish, ten));
  event.classes.push_back(std::move(relay));
  event.notes.push_back(formats::Note{formats::NoteKind::kOther, "Men 21", kScriptName, "<i>odd</i> & more", 1});
  return event;
}

}  // namespace web
