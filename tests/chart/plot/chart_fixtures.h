#pragma once
// Runner records and courses for the chart's tests.

#include <initializer_list>
#include <string>

#include "data/model/course.h"
#include "data/model/runner_record.h"

namespace virelka {

namespace chart_testing {

/// A record with the given result and leg times in slots 0, 1, …
inline RunnerRecord Runner(std::int32_t result, std::initializer_list<std::int32_t> splits,
                           const std::string& name = "runner") {
  RunnerRecord record;
  record.Clear();
  record.SetName(name);
  record.result = result;
  int slot = 0;
  for (std::int32_t split : splits) record.splits[slot++] = split;
  return record;
}

/// A course that shows legCount legs before the finish.
inline CCourse Course(std::int32_t legCount) {
  CCourse course;
  course.legCount = legCount;
  course.key.controls = legCount;
  return course;
}

}  // namespace chart_testing

}  // namespace virelka
