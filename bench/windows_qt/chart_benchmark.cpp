// Virelka's chart and its comparison set over the mass-start course (5 000 runners,
// 40 controls, the largest a course gets): building the set with "! Ideal", and the
// chart's Layout + Paint into the recording device context and into a QImage.
//
// "Layout + Paint" forgets the layout first, as a new load or a resize does; "Paint"
// reuses the cached layout, as every other repaint does.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "bench/bench_files.h"
#include "chart/plot/split_plot.h"
#include "window/model/result_file.h"
#include "platform/core/recording_dc.h"
#include "platform/paint_qt/qpainter_dc.h"
#include "window/comparison/comparison_set.h"

namespace bench {

using virelka::BuildComparisonSet;
using virelka::CCourse;
using virelka::ChartSize;
using virelka::CResultFile;
using virelka::GroupNamesOfSlots;
using virelka::GroupSlotNames;
using virelka::GroupSlotStates;
using virelka::PickerEntry;
using virelka::RunnerPickerEntries;
using virelka::RunnerRecord;
using virelka::SplitPlot;

namespace {

// The mass-start course loaded once for all benchmarks of this file.
const CCourse* MassStartCourse() {
  static CResultFile file;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::string path = bench::BenchFile("mass-start");
    if (path.empty() || file.Load(path.c_str()) != 0) return nullptr;
  }
  return file.courses.Has(1) ? &file.courses.Item(1) : nullptr;
}

GroupSlotStates FirstGroupOn() {
  GroupSlotStates on{};
  on[0] = 1;
  return on;
}

void BM_BuildComparisonSet(benchmark::State& state) {
  const CCourse* course = MassStartCourse();
  if (course == nullptr) {
    state.SkipWithError(bench::MissingFileMessage("mass-start").c_str());
    return;
  }
  const GroupSlotNames names = GroupNamesOfSlots(*course);
  for (auto _ : state) {
    std::vector<RunnerRecord> set = BuildComparisonSet(*course, FirstGroupOn(), names);
    benchmark::DoNotOptimize(set.data());
  }
  state.counters["runners"] = static_cast<double>(course->runners.size());
}
BENCHMARK(BM_BuildComparisonSet)->Unit(benchmark::kMillisecond);

// The set and the texts of the three runner pickers, as one group toggle computes them.
void BM_BuildComparisonSetAndPickers(benchmark::State& state) {
  const CCourse* course = MassStartCourse();
  if (course == nullptr) {
    state.SkipWithError(bench::MissingFileMessage("mass-start").c_str());
    return;
  }
  const GroupSlotNames names = GroupNamesOfSlots(*course);
  for (auto _ : state) {
    std::vector<RunnerRecord> set = BuildComparisonSet(*course, FirstGroupOn(), names);
    std::vector<PickerEntry> entries = RunnerPickerEntries(set);
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_BuildComparisonSetAndPickers)->Unit(benchmark::kMillisecond);

// A plot holding "! Ideal" and the two runners after it, as after picking them.
struct LoadedPlot {
  std::vector<RunnerRecord> set;
  SplitPlot plot;
  bool ok = false;

  LoadedPlot() {
    const CCourse* course = MassStartCourse();
    if (course == nullptr) return;
    set = BuildComparisonSet(*course, FirstGroupOn(), GroupNamesOfSlots(*course));
    if (set.size() < 3) return;
    plot.SetRunners(course, &set[0], &set[1], &set[2]);
    ok = true;
  }
};

enum class Surface { kRecording, kImage };
enum class Relayout { kEveryTime, kCached };

// Arguments: client width and height. 471 x 310 is the chart of a window at its
// opening (minimum) size, 1000 x 600 an enlarged window, 1900 x 950 a maximised one
// on a full-HD screen.
void BM_Chart(benchmark::State& state, Surface surface, Relayout relayout, bool cumulative) {
  LoadedPlot loaded;
  if (!loaded.ok) {
    state.SkipWithError(bench::MissingFileMessage("mass-start").c_str());
    return;
  }
  const ChartSize size{static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1))};
  platform::RecordingDC recording;
  QImage image(size.width, size.height, QImage::Format_RGB32);
  std::size_t ops = 0;
  for (auto _ : state) {
    if (relayout == Relayout::kEveryTime) loaded.plot.layoutSize = ChartSize{};
    if (surface == Surface::kRecording) {
      recording.ClearOps();
      loaded.plot.Layout(recording, size);
      loaded.plot.Paint(recording, cumulative);
      ops = recording.Ops().size();
    } else {
      QPainter painter(&image);
      platform::QPainterDC dc(painter);
      loaded.plot.Layout(dc, size);
      loaded.plot.Paint(dc, cumulative);
    }
    benchmark::ClobberMemory();
  }
  if (surface == Surface::kRecording) state.counters["ops"] = static_cast<double>(ops);
}

void ChartSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"})->Args({471, 310})->Args({1000, 600})->Args({1900, 950})->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_Chart, recording_layout_paint_cumulative, Surface::kRecording, Relayout::kEveryTime, true)
    ->Apply(ChartSizes);
BENCHMARK_CAPTURE(BM_Chart, recording_layout_paint_each_leg, Surface::kRecording, Relayout::kEveryTime, false)
    ->Apply(ChartSizes);
BENCHMARK_CAPTURE(BM_Chart, image_layout_paint_cumulative, Surface::kImage, Relayout::kEveryTime, true)
    ->Apply(ChartSizes);
BENCHMARK_CAPTURE(BM_Chart, image_layout_paint_each_leg, Surface::kImage, Relayout::kEveryTime, false)
    ->Apply(ChartSizes);
BENCHMARK_CAPTURE(BM_Chart, image_paint_cumulative, Surface::kImage, Relayout::kCached, true)->Apply(ChartSizes);
BENCHMARK_CAPTURE(BM_Chart, image_paint_each_leg, Surface::kImage, Relayout::kCached, false)->Apply(ChartSizes);

}  // namespace

// Painting into a QImage measures text, which needs a GUI application (headless here).

}  // namespace bench
