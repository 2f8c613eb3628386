// The loss analysis of the 5 000-runner course of mass-start.qlx (40 controls): references,
// indexes, losses and marks of every runner, from Virelka's records and from Tavrino's table.

#include <benchmark/benchmark.h>

#include "bench/bench_files.h"
#include "data/analysis/leg_analysis.h"
#include "data/analysis/timing_checks.h"
#include "window/model/result_file.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_losses.h"
#include "window/comparison/runner_losses.h"

namespace bench {

using virelka::CCourse;
using virelka::CResultFile;

namespace {

// Loading happens once, ahead of the loop, so the measured time covers AnalyseRecords alone. The
// checks run left to right: an empty path never reaches Load, and course 1 is looked up only after
// a zero return from Load.
void BM_AnalysisVirelkaCourse5000(benchmark::State& state) {
  const std::string path = BenchFile("mass-start");
  CResultFile results;
  if (path.empty() || results.Load(path.c_str()) != 0 || !results.courses.Has(1)) {
    state.SkipWithError(MissingFileMessage("mass-start").c_str());
    return;
  }
  const CCourse& course = results.courses.Item(1);
  for (auto _ : state) {
    analysis::LossAnalysis result = virelka::AnalyseRecords(course.runners, course.legCount);
    // The result is otherwise unused, so DoNotOptimize keeps the compiler from dropping the work
    // being timed.
    benchmark::DoNotOptimize(result);
  }
  state.counters["runners"] = static_cast<double>(course.runners.size());
}
BENCHMARK(BM_AnalysisVirelkaCourse5000)->Unit(benchmark::kMillisecond);

void BM_AnalysisTavrinoGroup5000(benchmark::State& state) {
  const std::string path = BenchFile("mass-start");
  // An empty path gives a default-built outcome instead of a load attempt, so both cases go
  // through the one test below.
  const tavrino::LoadOutcome outcome = path.empty() ? tavrino::LoadOutcome{} : tavrino::LoadEventFile(path);
  if (outcome.status != tavrino::LoadOutcome::Status::kLoaded || outcome.event.GroupTables.empty()) {
    state.SkipWithError(MissingFileMessage("mass-start").c_str());
    return;
  }
  // This refers into outcome, which has to outlive the loop; front() needs the non-empty check
  // above.
  const tavrino::GroupTable& table = outcome.event.GroupTables.front();
  for (auto _ : state) {
    analysis::LossAnalysis result = tavrino::AnalyseGroupTable(table);
    benchmark::DoNotOptimize(result);
  }
  state.counters["runners"] = table.RunnerCount();
}
BENCHMARK(BM_AnalysisTavrinoGroup5000)->Unit(benchmark::kMillisecond);

// What Tavrino does for a 300-runner group when the losses view or the hot spots are asked
// for: the analysis with its intervals, then the clock check of the same runners.
void BM_AnalysisTavrinoGroup300(benchmark::State& state) {
  const std::string path = BenchFile("mass-start-300");
  const tavrino::LoadOutcome outcome = path.empty() ? tavrino::LoadOutcome{} : tavrino::LoadEventFile(path);
  if (outcome.status != tavrino::LoadOutcome::Status::kLoaded || outcome.event.GroupTables.empty()) {
    state.SkipWithError(MissingFileMessage("mass-start-300").c_str());
    return;
  }
  const tavrino::GroupTable& table = outcome.event.GroupTables.front();
  std::vector<analysis::RunnerLegs> input;
  for (int row = 1; row < table.RowCount(); ++row) input.push_back(tavrino::LegsOfRow(table, row));
  for (auto _ : state) {
    analysis::LossAnalysis result = analysis::AnalyseLosses(input, table.controls + 1);
    std::vector<analysis::ClockOffset> offsets = analysis::FindClockOffsets(input, result);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(offsets);
  }
  state.counters["runners"] = table.RunnerCount();
}
BENCHMARK(BM_AnalysisTavrinoGroup300)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench

BENCHMARK_MAIN();
