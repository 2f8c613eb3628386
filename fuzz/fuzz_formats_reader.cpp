// libFuzzer target: a file's bytes through the IOF XML and OE/OS CSV readers into both
// programs' models and the QLX writer.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/formats_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::FormatsRun run =
      fuzzing::RunFormatsPipeline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!run.violation.empty()) {
    std::fprintf(stderr, "fuzz_formats_reader: %s\n", run.violation.c_str());
    std::abort();
  }
  return 0;
}
