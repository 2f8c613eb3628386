// Virelka's theResultFile.Load over the generated files, in bytes per second. Every
// iteration is a whole Load, including the Clear of the model the previous one built,
// as a second Open in the program does.

#include <benchmark/benchmark.h>

#include "bench/bench_files.h"
#include "bench/model_size.h"
#include "data/result_file.h"

namespace {

void BM_Load(benchmark::State& state, const char* preset) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  for (auto _ : state) {
    const int status = theResultFile.Load(path.c_str());
    if (status != 0) {
      state.SkipWithError("Load did not return 0");
      break;
    }
    benchmark::DoNotOptimize(theResultFile.courses.Count());
  }
  state.SetBytesProcessed(state.iterations() * bench::FileBytes(path));
  const bench::ModelBytes model = bench::MeasureModel(theResultFile);
  state.counters["runners"] = static_cast<double>(model.runners);
  state.counters["model_MB"] = static_cast<double>(model.bySize) / 1e6;
  theResultFile.Clear();
}

BENCHMARK_CAPTURE(BM_Load, club, "club")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, championship, "championship")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, mass_start, "mass-start")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, stress, "stress")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
