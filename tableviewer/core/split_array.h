#pragma once
// One parsed runner line.

#include <cstddef>
#include <string>
#include <vector>

#include "tableviewer/core/split_time.h"

namespace tavrino {

/// A runner line cut into values: entry 0 is the name (Windows-1251 text), entry 1 the
/// result, entries 2, 3, ... the leg times in the order of the line.
struct SplitArray {
  std::string name;
  std::vector<SplitTime> times;   ///< entries 1, 2, ...: times[i] is entry i + 1
  std::string status;             ///< what stands in the result column instead of a time ("сн"), if anything
  std::string club;               ///< the runner's club, empty when the file names none
  bool outOfCompetition = false;  ///< runs outside the competition: shown with its times, never ranked
  /// The time after each leg as the file gives it (the first is the time after leg 1), where
  /// the file has cumulative times; empty to sum the legs. A missing time is MissingTime.
  std::vector<SplitTime> totals;

  /// Number of entries, the name included.
  std::size_t Size() const { return times.size() + 1; }
  /// Entry index (1 or more) as a time.
  SplitTime Time(std::size_t index) const { return times[index - 1]; }
};

}  // namespace tavrino
