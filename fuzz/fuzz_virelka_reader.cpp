// libFuzzer target: a file's bytes through Virelka's reader, comparison set and chart.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/virelka_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::VirelkaRun run =
      fuzzing::RunVirelkaPipeline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!run.violation.empty()) {
    std::fprintf(stderr, "fuzz_virelka_reader: %s (Load returned %d)\n", run.violation.c_str(), run.loadResult);
    std::abort();
  }
  return 0;
}
