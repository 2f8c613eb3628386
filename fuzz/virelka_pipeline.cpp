#include "fuzz/virelka_pipeline.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "chart/plot/split_plot.h"
#include "window/model/result_file.h"
#include "fuzz/memory_file.h"
#include "platform/core/recording_dc.h"
#include "window/comparison/chart_assembly.h"
#include "window/comparison/comparison_set.h"

namespace fuzzing {

using virelka::AnalyseChart;
using virelka::AssembleChart;
using virelka::BehindReference;
using virelka::BuildComparisonSet;
using virelka::CCourse;
using virelka::CHART_HIT_TIME;
using virelka::ChartHit;
using virelka::ChartMode;
using virelka::ChartRunners;
using virelka::ChartSize;
using virelka::GroupSlotNames;
using virelka::GroupSlotStates;
using virelka::kIdealRunnerName;
using virelka::kMaxStoredSplits;
using virelka::kSplitSlots;
using virelka::RunnerPickerEntries;
using virelka::RunnerRecord;
using virelka::SplitPlot;
using virelka::theResultFile;

namespace {

// A full-sized client and one too small for any plot (its right edge lies left of the
// plot's left edge), so both the usual and the degenerate layouts are drawn.
constexpr ChartSize kClientSizes[] = {{640, 480}, {50, 30}};

bool IsTerminatedText(const char* text, std::size_t capacity) { return std::memchr(text, '\0', capacity) != nullptr; }

std::string CheckRecord(const RunnerRecord& record, bool ideal) {
  if (!IsTerminatedText(record.group, sizeof record.group) || !IsTerminatedText(record.name, sizeof record.name)) {
    return "a record's text is not terminated";
  }
  if (!ideal) {
    if (record.Name().empty()) return "a runner without a name was accepted";
    if (record.result == 0) return "a runner without a result was accepted";
    // Leg times stop at the first 0 that is not an unknown leg, and a file line stores at
    // most 40 of them.
    bool ended = false;
    for (int k = 0; k < kSplitSlots; ++k) {
      if (record.splits[k] == 0 && record.LegKnown(k))
        ended = true;
      else if (ended || k >= kMaxStoredSplits)
        return "a leg time after the end of the leg times";
    }
  } else {
    for (int k = 0; k < kSplitSlots; ++k) {
      if (record.splits[k] < 0) return "\"! Ideal\" has a negative leg";
    }
  }
  return {};
}

std::string CheckCourse(const CCourse& course) {
  if (course.legCount < 0 || course.legCount > kMaxStoredSplits) return "a leg count outside 0 … 40";
  if (course.key.controls < 0 || course.key.length < 0) return "a negative course key";
  if (course.runners.empty()) return "a course without runners";
  for (const RunnerRecord& runner : course.runners) {
    if (std::string violation = CheckRecord(runner, false); !violation.empty()) return violation;
  }
  return {};
}

std::string DrawChart(const CCourse& course, const std::vector<RunnerRecord>& set, int a, int b, int c,
                      std::initializer_list<ChartSize> sizes) {
  const ChartRunners chosen = ChooseChartRunners(set, a, b, c);
  SplitPlot plot;
  std::optional<analysis::LossAnalysis> losses;
  // The reference of the behind mode as after a load.
  AssembleChart(plot, &course, chosen, AnalyseChart(set, course.legCount, chosen, BehindReference::kIdeal, losses));
  platform::RecordingDC dc;
  for (const ChartSize size : sizes) {
    if (!plot.Layout(dc, size)) return "no layout for a usable client size";
    for (const ChartMode mode : {ChartMode::kCumulative, ChartMode::kEachLeg, ChartMode::kBehind}) {
      if (!plot.PaintMode(dc, mode)) return "no painting after a layout";
      // A few points across the client and one pixel beyond its edges.
      for (std::int32_t y = -1; y <= size.height; y += size.height / 4 + 1) {
        for (std::int32_t x = -1; x <= size.width; x += size.width / 4 + 1) {
          ChartHit hit;
          plot.HitTest(platform::Point{x, y}, hit);
          if ((hit.flags & CHART_HIT_TIME) != 0 && hit.seconds < 0) return "a negative time under the cursor";
        }
      }
      dc.ClearOps();
    }
  }
  return {};
}

std::string CheckSet(const std::vector<RunnerRecord>& set) {
  if (set.empty()) return {};
  if (set.front().Name() != kIdealRunnerName || set.size() < 2) return "a set without \"! Ideal\" and a runner";
  if (std::string violation = CheckRecord(set.front(), true); !violation.empty()) return violation;
  if (RunnerPickerEntries(set).size() != set.size() + 1) return "picker entries do not match the set";
  return {};
}

// The chart is drawn for the first and the last course only: a file of thousands of
// one-runner courses would otherwise spend the fuzzer's time on painting alone.
std::string TakeCourse(const CCourse& course, bool drawn) {
  if (std::string violation = CheckCourse(course); !violation.empty()) return violation;
  const GroupSlotNames names = GroupNamesOfSlots(course);
  if (!drawn) {
    GroupSlotStates allOn{};
    allOn.fill(1);
    return CheckSet(BuildComparisonSet(course, allOn, names));
  }
  // After a load only the first group is on; toggling every group on takes all runners.
  GroupSlotStates firstOnly{};
  firstOnly[0] = 1;
  GroupSlotStates allOn{};
  allOn.fill(1);
  // As after a load: the first group on, the first three entries of the set on the chart.
  // Then every group on, the last two entries drawn, also into a client too small for a plot.
  const std::vector<RunnerRecord> first = BuildComparisonSet(course, firstOnly, names);
  if (std::string violation = CheckSet(first); !violation.empty()) return violation;
  if (std::string violation = DrawChart(course, first, 1, 2, 3, {kClientSizes[0]}); !violation.empty())
    return violation;
  const std::vector<RunnerRecord> all = BuildComparisonSet(course, allOn, names);
  if (std::string violation = CheckSet(all); !violation.empty()) return violation;
  const int last = static_cast<int>(all.size());
  if (std::string violation = DrawChart(course, all, last, last - 1, 0, {kClientSizes[0], kClientSizes[1]});
      !violation.empty()) {
    return violation;
  }
  return {};
}

}  // namespace

VirelkaRun RunVirelkaPipeline(std::string_view bytes) {
  static MemoryFile file;
  if (!file.Assign(bytes)) return VirelkaRun{0, 0, -1, 0, "the input could not be put into a memory file"};
  return RunVirelkaPipelineOnFile(file.Path().c_str());
}

VirelkaRun RunVirelkaPipelineOnFile(const char* path) {
  VirelkaRun run;
  run.loadResult = theResultFile.Load(path);
  run.courses = theResultFile.courses.Count();
  if (theResultFile.courses.Has(1)) {
    run.firstLegCount = theResultFile.courses.Item(1).legCount;
    run.firstRunners = static_cast<int>(theResultFile.courses.Item(1).runners.size());
  }
  if (run.loadResult < -1) {
    run.violation = "Load returned a result below -1";
  } else if (run.loadResult != 0 && (run.courses != 0 || !theResultFile.title.empty() || !theResultFile.path.empty() ||
                                     theResultFile.loaded)) {
    run.violation = "a failed load left something of the file";
  } else if (run.loadResult == 0 && !theResultFile.loaded) {
    run.violation = "a good load is not marked as loaded";
  }
  for (int i = 1; run.violation.empty() && theResultFile.courses.Has(i); ++i) {
    run.violation = TakeCourse(theResultFile.courses.Item(i), i == 1 || i == run.courses);
  }
  // The comparison set and the chart also meet the model left by a failed load.
  if (run.violation.empty() && !theResultFile.courses.Has(1)) {
    SplitPlot plot;
    plot.SetRunners(nullptr, nullptr, nullptr, nullptr);
    platform::RecordingDC dc;
    if (!plot.Layout(dc, kClientSizes[0]) || !plot.Paint(dc, true)) run.violation = "the empty chart does not paint";
  }
  theResultFile.Clear();
  return run;
}

}  // namespace fuzzing
