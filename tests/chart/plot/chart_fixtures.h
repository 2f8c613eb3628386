#pragma once
// Runner records and courses for the chart's tests.

#include <initializer_list>
#include <string>
#include <vector>

#include "chart/plot/plot_listing.h"
#include "chart/plot/split_plot.h"
#include "window/model/course.h"
#include "window/model/runner_record.h"
#include "platform/core/recording_dc.h"

namespace virelka {

namespace chart_testing {

/// A record with the given result and leg times in slots 0, 1, …
inline RunnerRecord Runner(std::int32_t result, std::initializer_list<std::int32_t> splits,
                           const std::string& name = "runner") {
  RunnerRecord record;
  record.Clear();
  record.SetName(name);
  record.result = result;
  int slot = 0;
  for (std::int32_t split : splits) record.splits[slot++] = split;
  return record;
}

/// A course that shows legCount legs before the finish.
inline CCourse Course(std::int32_t legCount) {
  CCourse course;
  course.legCount = legCount;
  course.key.controls = legCount;
  return course;
}

/// The lines of a listing that start with prefix and end with suffix.
inline std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix,
                                         const std::string& suffix = "") {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0 && line.size() >= suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      found.push_back(line);
    }
  }
  return found;
}

/// The drawing done with the pen of slot selected, up to the next pen.
inline std::vector<std::string> RunnerLines(const SplitPlot& plot, const platform::RecordingDC& dc, int slot) {
  std::vector<std::string> lines;
  bool inRunner = false;
  for (const platform::DrawOp& op : dc.Ops()) {
    if (op.kind == platform::DrawOpKind::kSelectPen) inRunner = op.pen == plot.runnerPens[slot];
    if (inRunner && platform::IsDrawing(op.kind)) lines.push_back(DescribeDrawing(plot, op));
  }
  return lines;
}

}  // namespace chart_testing

}  // namespace virelka
