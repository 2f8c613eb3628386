// load_peak_memory FILE: loads FILE once with theResultFile.Load and prints, as one JSON
// object, the peak resident memory of the process (getrusage), the resident memory just
// before the Load, and the size of the model the Load built. Peak memory is a
// whole-process figure, so this runs as a process of its own for each file. It also
// prints the page faults of the Load and its wall-clock time: the Load in a fresh process,
// the very first one, whose memory the system has not handed out before.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/model_size.h"
#include "bench/process_memory.h"
#include "window/model/result_file.h"

namespace bench {

using virelka::theResultFile;

namespace {

std::int64_t PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::int64_t>(usage.ru_minflt + usage.ru_majflt);
}

}  // namespace

int Main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: load_peak_memory FILE\n");
    return 2;
  }
  const std::int64_t before = CurrentResidentBytes();
  const std::int64_t faultsBefore = PageFaults();
  const auto start = std::chrono::steady_clock::now();
  const int status = theResultFile.Load(argv[1]);
  const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::int64_t faults = PageFaults() - faultsBefore;
  const std::int64_t peak = PeakResidentBytes();
  if (status != 0) {
    std::fprintf(stderr, "load_peak_memory: Load returned %d\n", status);
    return 1;
  }
  const bench::ModelBytes model = bench::MeasureModel(theResultFile);
  std::printf(
      "{\"runners\": %lld, \"rss_before\": %lld, \"peak_rss\": %lld, \"model_records\": %lld, "
      "\"model_by_size\": %lld, \"model_by_capacity\": %lld, \"ratio_peak_to_model\": %.3f, "
      "\"ratio_growth_to_model\": %.3f, \"load_page_faults\": %lld, \"load_ms\": %.1f}\n",
      static_cast<long long>(model.runners), static_cast<long long>(before), static_cast<long long>(peak),
      static_cast<long long>(model.records), static_cast<long long>(model.bySize),
      static_cast<long long>(model.byCapacity), static_cast<double>(peak) / static_cast<double>(model.bySize),
      static_cast<double>(peak - before) / static_cast<double>(model.bySize), static_cast<long long>(faults), loadMs);
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::Main(argc, argv); }
