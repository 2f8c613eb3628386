// csv_peak_memory FILE | --tiny MB: reads an OE/OS CSV export once with the format reader
// and prints, as one JSON object, the file's size, the peak resident memory of the process
// (getrusage) less the resident memory before the file was read, their ratio and the
// reader's answer. --tiny writes the worst case itself: MB megabytes of rows of two bytes,
// each of which would be a runner. Peak memory is a whole-process figure, so this runs as a
// process of its own for each file.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/process_memory.h"
#include "data/formats/file_bytes.h"
#include "data/formats/oe_csv_reader.h"

namespace bench {

int Main(int argc, char** argv) {
  const std::string usage = "usage: csv_peak_memory FILE | --tiny MB\n";
  if (argc < 2) {
    std::fputs(usage.c_str(), stderr);
    return 2;
  }
  const std::int64_t before = CurrentResidentBytes();
  std::string bytes;
  if (std::string(argv[1]) == "--tiny" && argc == 3) {
    const std::size_t size = std::strtoull(argv[2], nullptr, 10) << 20;
    bytes = "Stno;Surname;First name;Time;Short;Finish punch\n";
    bytes.reserve(size + 2);
    while (bytes.size() < size) bytes += "a\n";
  } else {
    formats::ReadError error;
    if (!formats::ReadFileBytes(argv[1], bytes, error)) {
      std::fprintf(stderr, "csv_peak_memory: cannot read %s\n", argv[1]);
      return 1;
    }
  }
  formats::Event event;
  formats::ReadError error;
  const bool read = formats::ReadOeCsv(bytes, event, error);
  std::size_t runners = 0;
  for (const formats::EventClass& eventClass : event.classes) runners += eventClass.runners.size();
  const std::int64_t peak = PeakResidentBytes() - before;
  const auto size = static_cast<std::int64_t>(bytes.size());
  const auto budget = static_cast<std::int64_t>(formats::OeCsvMemoryBudget(bytes.size()));
  std::printf(
      "{\"bytes\": %lld, \"read\": %s, \"failure\": %d, \"runners\": %zu, \"peak_rss_growth\": %lld, "
      "\"ratio_to_size\": %.2f, \"budget\": %lld, \"within_budget\": %s}\n",
      static_cast<long long>(size), read ? "true" : "false", static_cast<int>(error.failure), runners,
      static_cast<long long>(peak), static_cast<double>(peak) / static_cast<double>(size),
      static_cast<long long>(budget), peak <= budget ? "true" : "false");
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::Main(argc, argv); }
