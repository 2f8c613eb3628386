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
  std::vector<SplitTime> times;  ///< entries 1, 2, ...: times[i] is entry i + 1
  std::string status;            ///< what stands in the result column instead of a time ("сн"), if anything

  /// Number of entries, the name included.
  std::size_t Size() const { return times.size() + 1; }
  /// Entry index (1 or more) as a time.
  SplitTime Time(std::size_t index) const { return times[index - 1]; }
};

}  // namespace tavrino
