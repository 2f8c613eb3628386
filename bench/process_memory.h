#pragma once
// The process's resident memory, for the peak-memory harnesses (Linux).

#include <sys/resource.h>

#include <cstdint>
#include <fstream>

namespace bench {

/// The peak resident memory of the process so far, in bytes.
inline std::int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // Linux reports KiB
}

/// The resident memory of the process now, in bytes.
inline std::int64_t CurrentResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0;
  std::int64_t resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

}  // namespace bench
