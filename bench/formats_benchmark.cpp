// The readers of the results formats against their floors: reading the 30 000-runner IOF
// XML 3.0 championship into Virelka's model beside pugixml alone parsing the same bytes,
// and the CSV export of the same event (its floor, wc -l, is measured outside: bench/README).

#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "bench/bench_files.h"
#include "data/formats/file_bytes.h"
#include "data/formats/oe_csv_reader.h"
#include "data/formats/read_event.h"
#include "window/model/event_import.h"
#include "window/model/result_file.h"

namespace bench {

using virelka::CResultFile;

namespace {

bool Prepare(benchmark::State& state, const char* name, std::string& bytes) {
  const std::string path = GeneratedFile(name);
  formats::ReadError error;
  if (path.empty() || !formats::ReadFileBytes(path.c_str(), bytes, error)) {
    state.SkipWithError(MissingGeneratedFile(name).c_str());
    return false;
  }
  state.SetBytesProcessed(0);
  return true;
}

// The floor: pugixml's parse of the bytes into its tree, with the copy it makes of them.
void BM_PugixmlParse(benchmark::State& state) {
  std::string bytes;
  if (!Prepare(state, "championship.xml", bytes)) return;
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The floor as the reader parses: a copy of the bytes parsed in place.
void BM_PugixmlParseInPlace(benchmark::State& state) {
  std::string bytes;
  if (!Prepare(state, "championship.xml", bytes)) return;
  for (auto _ : state) {
    std::string copy = bytes;
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer_inplace(copy.data(), copy.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The same bytes into Virelka's course catalogue: parse, read the event, fill the model.
void BM_ReadIntoVirelka(benchmark::State& state) {
  std::string bytes;
  if (!Prepare(state, "championship.xml", bytes)) return;
  std::size_t runners = 0;
  for (auto _ : state) {
    std::string copy = bytes;  // the reader parses in place
    formats::Event event;
    formats::Format format = formats::Format::kQlx;
    formats::ReadError error;
    formats::ReadEventBytes(copy, event, format, error);
    CResultFile results;
    virelka::ImportEvent(event, results);
    runners = 0;
    for (int c = 1; results.courses.Has(c); ++c) runners += results.courses.Item(c).runners.size();
    benchmark::DoNotOptimize(runners);
  }
  state.counters["runners"] = static_cast<double>(runners);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadCsv(benchmark::State& state) {
  std::string bytes;
  if (!Prepare(state, "championship.csv", bytes)) return;
  for (auto _ : state) {
    formats::Event event;
    formats::ReadError error;
    benchmark::DoNotOptimize(formats::ReadOeCsv(bytes, event, error));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoVirelka)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench

BENCHMARK_MAIN();
