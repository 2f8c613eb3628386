#pragma once
// A runner's punches as a plain vector, to compare with the values a test expects.

#include <cstdint>
#include <vector>

#include "data/formats/event.h"

namespace testing_support {

inline std::vector<std::int32_t> PunchesOf(const formats::Runner& runner) {
  return {runner.punches.begin(), runner.punches.end()};
}

}  // namespace testing_support
