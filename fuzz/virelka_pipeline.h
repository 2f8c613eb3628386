#pragma once
// Virelka's whole road of one file, without a window: the reader into theResultFile,
// then per course the comparison set with "! Ideal" and the chart's layout and
// painting into a recording context. Shared by the fuzzer and the regression tests.

#include <string>
#include <string_view>

namespace fuzzing {

struct VirelkaRun {
  int loadResult = 0;      ///< what theResultFile.Load returned
  int courses = 0;         ///< courses in the catalogue afterwards
  int firstLegCount = -1;  ///< legCount of course 1; -1 without a course
  int firstRunners = 0;    ///< runners of course 1
  std::string violation;   ///< the first broken promise of the model or the chart; empty when none
};

/// Loads the file at path into theResultFile and takes its courses through the comparison
/// set and the chart in both modes, checking what the model and the chart promise on the
/// way. theResultFile is cleared again afterwards.
VirelkaRun RunVirelkaPipelineOnFile(const char* path);

/// The same for a file holding bytes (kept in memory, not on disk).
VirelkaRun RunVirelkaPipeline(std::string_view bytes);

}  // namespace fuzzing
