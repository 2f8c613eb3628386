#pragma once
// Helpers of the format readers' tests: an event read from bytes that must read, and a
// runner's punches as a plain vector to compare with the values a test expects.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/formats/event.h"
#include "data/formats/read_event.h"

namespace testing_support {

/// The event of bytes, which must read, and in the format expected.
inline formats::Event ReadAs(const std::string& bytes, formats::Format expected) {
  std::string copy = bytes;
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  EXPECT_TRUE(formats::ReadEventBytes(copy, event, format, error)) << error.detail;
  EXPECT_EQ(format, expected);
  return event;
}

inline std::vector<std::int32_t> PunchesOf(const formats::Runner& runner) {
  return {runner.punches.begin(), runner.punches.end()};
}

}  // namespace testing_support
