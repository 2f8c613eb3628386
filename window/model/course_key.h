#pragma once

#include <compare>
#include <cstdint>

namespace virelka {

/// Identifies a course: number of controls, then length in metres, compared as signed integers.
struct CourseKey {
  std::int32_t controls = 0;
  std::int32_t length = 0;

  friend auto operator<=>(const CourseKey&, const CourseKey&) = default;
};

}  // namespace virelka
