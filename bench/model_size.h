#pragma once
// How many bytes Virelka's model of a loaded file takes, counted from its parts: the
// records, the vectors and strings that hold them, the index entries.

#include <cstdint>

#include "window/model/result_file.h"

namespace bench {

struct ModelBytes {
  std::int64_t records = 0;     ///< runners × sizeof(RunnerRecord)
  std::int64_t bySize = 0;      ///< everything, vectors counted by their size
  std::int64_t byCapacity = 0;  ///< everything, the runner vectors counted by capacity
  std::int64_t runners = 0;
};

/// The bytes of the loaded model of file.
ModelBytes MeasureModel(const virelka::CResultFile& file);

}  // namespace bench
