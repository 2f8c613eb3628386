#pragma once
// One course: every group that ran the same number of controls over the same length.

#include <cstdint>
#include <string>
#include <vector>

#include "window/model/course_key.h"
#include "window/model/group_list.h"
#include "window/model/record_pool.h"
#include "window/model/runner_record.h"

namespace virelka {

/// The index of a record's finish leg: the first slot (of 0 to 39) at which the running
/// sum of its leg times reaches its result, or which holds no positive time; -1 when all
/// 40 are positive and their sum stays below the result. SettleLegCount's measure.
std::int32_t FinishLegIndex(const RunnerRecord& record);

class CCourse {
 public:
  CCourse() = default;
  CCourse(const CCourse&) = default;
  CCourse(CCourse&&) noexcept = default;
  CCourse& operator=(const CCourse&) = default;
  CCourse& operator=(CCourse&&) noexcept = default;
  virtual ~CCourse() = default;

  /// Legs before the finish leg that the course shows; never above 40.
  std::int32_t legCount = 0;
  CourseKey key;
  PooledVector<RunnerRecord> runners;  ///< in file order; the memory comes from the shared record pool
  CGroupList groups;

  /// The group names in list order, joined by ", ".
  std::string Label() const;
  /// Lowers legCount to the largest finish-leg index of the runners (never raises it).
  void SettleLegCount();
};

}  // namespace virelka
