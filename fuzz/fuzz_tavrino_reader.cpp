// libFuzzer target: a file's bytes through Tavrino's reading, tables and grid texts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/tavrino_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::TavrinoRun run =
      fuzzing::RunTavrinoPipeline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!run.violation.empty()) {
    std::fprintf(stderr, "fuzz_tavrino_reader: %s\n", run.violation.c_str());
    std::abort();
  }
  return 0;
}
