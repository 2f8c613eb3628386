#include "data/formats/event.h"

#include <algorithm>

#include "data/formats/text_decoding.h"

namespace formats {

void JoinName(std::string_view family, std::string_view given, std::pmr::string& name) {
  family = TrimBlanks(family);
  given = TrimBlanks(given);
  const bool both = !family.empty() && !given.empty();
  // The bytes are written straight into name once it has its final size, so family and given must
  // not point into name.
  name.resize(family.size() + given.size() + (both ? 1 : 0));
  char* out = std::copy(family.begin(), family.end(), name.data());
  if (both) *out++ = ' ';
  std::copy(given.begin(), given.end(), out);
}

std::vector<std::int32_t> LegTimes(const Runner& runner) {
  const std::size_t controls = runner.punches.size();
  std::vector<std::int32_t> legs(controls + 1, kUnknownLeg);
  std::int32_t previous = 0;
  for (std::size_t i = 0; i <= controls; ++i) {
    const std::int32_t next = i < controls ? runner.punches[i] : (runner.result > 0 ? runner.result : kMissingPunch);
    // A leg of 0 s or less is no time anyone ran: unknown, as one beside a missing punch.
    if (previous != kMissingPunch && next != kMissingPunch && next > previous) legs[i] = next - previous;
    previous = next;
  }
  // An adjusted result holds a penalty or a credit that belongs to no leg: result less the
  // last punch would rank it as running time. The clocks' own finish leg would be the time
  // run, but then the legs no longer add up to the result both programs show beside them
  // and rank by, so the leg is left unknown (with a note) rather than given either way.
  if (IsAdjusted(runner)) legs.back() = kUnknownLeg;
  return legs;
}

int ControlCount(const EventClass& eventClass) {
  if (eventClass.controls >= 0) return eventClass.controls;
  std::size_t most = 0;
  for (const Runner& runner : eventClass.runners) most = std::max(most, runner.punches.size());
  return static_cast<int>(most);
}

std::string KilometreText(std::int32_t metres) {
  std::string rest = std::to_string(metres % 1000);
  rest.insert(0, 3 - rest.size(), '0');
  return std::to_string(metres / 1000) + "." + rest;
}

std::int32_t CourseLength(const EventClass& eventClass, const Runner& runner) {
  return runner.courseLength > 0 ? runner.courseLength : eventClass.length;
}

}  // namespace formats
