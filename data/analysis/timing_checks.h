#pragma once
// Checks of the timing behind the leg times: a control whose clock is off makes every
// runner's leg into it longer by the same seconds and the leg out of it shorter by as many.
// Such a control is found and its offset estimated, never corrected: the caller reports it.

#include <vector>

#include "data/analysis/leg_analysis.h"

namespace analysis {

/// An offset is reported when its estimate is at least this many seconds ...
inline constexpr double kMinClockOffset = 2.0;
/// ... and at least this many standard errors away from 0.
inline constexpr double kClockOffsetSignificance = 5.0;
/// A control is looked at only with at least this many runners who ran both of its legs cleanly.
inline constexpr int kMinClockRunners = 20;

/// One control whose clock looks off.
struct ClockOffset {
  int control = 0;           ///< 0-based: the control that ends leg `control` and starts leg control + 1
  double seconds = 0;        ///< the estimate: > 0 the legs into it are longer (its clock is fast), < 0 slow
  double standardError = 0;  ///< of the estimate, seconds
  int runners = 0;           ///< runners the estimate rests on
};

/// The controls of analysed runners (AnalyseLosses(runners, ...) gave analysis) whose clock
/// looks off, in course order; none on a race whose clocks agree. The estimate's precision
/// is the field's: about the spread of a leg in seconds over the square root of the runners,
/// times the ratio of the paces' mean to their spread (docs/analysis.md).
///
/// The time of a leg is the runner's pace (1 ÷ index) times the leg's length in time, plus
/// the clock's offset at its end, less the offset at its start. Across runners of different
/// paces (taken from their other legs), a leg's time therefore runs on a line whose value at
/// pace 0 is the offset difference; a weighted straight-line fit of each leg's times on the
/// paces gives it (the points beyond three spreads, the mistakes among them, dropped once). The offset of a control is half the difference of the values of its two
/// legs, which cancels what both legs share (the seconds a punch takes); one control off
/// also moves each neighbour's by half as much the other way, so the most certain offset is
/// taken out first and the others looked at again.
std::vector<ClockOffset> FindClockOffsets(const std::vector<RunnerLegs>& runners, const LossAnalysis& analysis);

}  // namespace analysis
