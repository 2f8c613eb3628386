// libFuzzer target: a file's bytes through Virelka's reader, comparison set and chart;
// and the same bytes as a line's leg times through every leg-time reader the processor
// runs, each against the plain one, in the plain and the padded form.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "window/model/leg_times.h"
#include "fuzz/virelka_pipeline.h"

namespace {

constexpr int kCapacity = 40;

// The input up to its first NUL as one line's leg times, from the offset its first byte
// picks; a fault aborts.
void CompareLegTimeReaders(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t offset = data[0] % 64;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  text.resize(std::strlen(text.c_str()));
  // Exactly the text and its NUL, so that the sanitizer sees a read past it; padded, the
  // room after it holds bytes that would read as leg times.
  std::vector<char> plainBlock(offset + text.size() + 1);
  std::vector<char> paddedBlock(offset + text.size() + 1 + virelka::kLegTimePadding, '7');
  for (std::vector<char>* block : {&plainBlock, &paddedBlock}) {
    std::memset(block->data(), ' ', offset);
    std::memcpy(block->data() + offset, text.c_str(), text.size() + 1);
  }
  std::int32_t expected[kCapacity + 1] = {};
  const int expectedCount = virelka::ReadLegTimesWith(virelka::LegTimeReader::kScalar, plainBlock.data(),
                                                      plainBlock.data() + offset + text.size(), expected, kCapacity);
  for (const virelka::LegTimeReader reader : {virelka::LegTimeReader::kSse2, virelka::LegTimeReader::kAvx2}) {
    if (!virelka::LegTimeReaderAvailable(reader)) continue;
    for (const bool padded : {false, true}) {
      std::vector<char>& block = padded ? paddedBlock : plainBlock;
      const char* end = block.data() + offset + text.size();
      std::int32_t slots[kCapacity + 1] = {};
      const int count = padded ? virelka::ReadPaddedLegTimesWith(reader, block.data(), end, slots, kCapacity)
                               : virelka::ReadLegTimesWith(reader, block.data(), end, slots, kCapacity);
      if (count != expectedCount || std::memcmp(slots, expected, sizeof slots) != 0) {
        std::fprintf(stderr, "fuzz_virelka_reader: the %s leg-time reader%s differs from the plain one\n",
                     virelka::LegTimeReaderName(reader), padded ? " (padded)" : "");
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::VirelkaRun run =
      fuzzing::RunVirelkaPipeline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!run.violation.empty()) {
    std::fprintf(stderr, "fuzz_virelka_reader: %s (Load returned %d)\n", run.violation.c_str(), run.loadResult);
    std::abort();
  }
  CompareLegTimeReaders(data, size);
  return 0;
}
