// Virelka's theResultFile.Load over the generated files, in bytes per second. Every
// iteration is a whole Load, including the Clear of the model the previous one built,
// as a second Open in the program does. For the 100 MB file also a first Load (the
// previous model freed outside the timing), the model's size in fresh memory
// (allocated, written once and freed), and Load's reading without any model: the lines
// alone, and the lines with every field a runner line is read for.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "bench/bench_files.h"
#include "bench/model_size.h"
#include "window/model/in_place_fields.h"
#include "window/model/line_reader.h"
#include "window/model/result_file.h"
#include "window/model/runner_record.h"

namespace bench {

using virelka::ColumnView;
using virelka::HourMinSecInColumn;
using virelka::kMaxStoredSplits;
using virelka::LineReader;
using virelka::ReadPaddedLegTimes;
using virelka::RunnerRecord;
using virelka::theResultFile;

namespace {

// Loads the preset's file once per iteration; with clearBefore the previous model is
// freed outside the timing, as at a program's first Open.
void TimeLoads(benchmark::State& state, const char* preset, bool clearBefore) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  for (auto _ : state) {
    if (clearBefore) {
      state.PauseTiming();
      theResultFile.Clear();
      state.ResumeTiming();
    }
    if (theResultFile.Load(path.c_str()) != 0) {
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

void BM_Load(benchmark::State& state, const char* preset) { TimeLoads(state, preset, false); }
void BM_FirstLoad(benchmark::State& state, const char* preset) { TimeLoads(state, preset, true); }

void BM_FreshModelMemory(benchmark::State& state, const char* preset) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  if (theResultFile.Load(path.c_str()) != 0) {
    state.SkipWithError("Load did not return 0");
    return;
  }
  const auto bytes = static_cast<std::size_t>(bench::MeasureModel(theResultFile).bySize);
  theResultFile.Clear();
  for (auto _ : state) {
    // Value-initialised: every byte written, as the records are.
    auto memory = std::make_unique<char[]>(bytes);
    benchmark::DoNotOptimize(memory.get());
    benchmark::ClobberMemory();
  }
  state.counters["model_MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// The columns generate_qlx writes: "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36".
constexpr int kNameColumn = 1;
constexpr int kNameWidth = 26;
constexpr int kResultColumn = 27;
constexpr int kResultWidth = 8;
constexpr int kSplitsColumn = 36;

// Reads the file's lines as Load does; with fields, also every field of a runner line
// with the reader's own routines, into one scratch record instead of a model.
void TimeReading(benchmark::State& state, const char* preset, bool fields) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  RunnerRecord scratch{};
  for (auto _ : state) {
    LineReader reader;
    if (!reader.Open(path.c_str())) {
      state.SkipWithError("the file does not open");
      break;
    }
    std::int64_t legs = 0;
    std::string_view line;
    std::size_t textLength = 0;
    while (reader.Next(line, textLength)) {
      if (!fields || textLength < static_cast<std::size_t>(kSplitsColumn)) continue;
      const char* text = line.data();
      const char* end = text + textLength;
      scratch.SetName(ColumnView(text + kNameColumn - 1, end, kNameWidth));
      scratch.result = HourMinSecInColumn(text + kResultColumn - 1, end, kResultWidth);
      if (scratch.result == 0) continue;
      legs += ReadPaddedLegTimes(text + kSplitsColumn - 1, end, scratch.splits, kMaxStoredSplits);
    }
    benchmark::DoNotOptimize(legs);
    benchmark::DoNotOptimize(scratch);
  }
  state.SetBytesProcessed(state.iterations() * bench::FileBytes(path));
}

void BM_LinesOnly(benchmark::State& state, const char* preset) { TimeReading(state, preset, false); }
void BM_ReadingOnly(benchmark::State& state, const char* preset) { TimeReading(state, preset, true); }

BENCHMARK_CAPTURE(BM_Load, club, "club")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, championship, "championship")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, mass_start, "mass-start")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, stress, "stress")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLoad, stress, "stress")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshModelMemory, stress, "stress")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LinesOnly, stress, "stress")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadingOnly, stress, "stress")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench

BENCHMARK_MAIN();
