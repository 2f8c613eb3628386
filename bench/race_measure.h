#pragma once
// The validation's measurement of a results file's group, kept apart from the estimate under
// test (data/analysis) so that a change of the estimate cannot change the races it is judged on.

#include <vector>

#include "data/analysis/leg_analysis.h"

namespace bench {

// The measurement of a group that the races are drawn from. It is fixed here, apart from the
// estimate under test, so that a change of the estimate cannot change the races it is
// judged on: each leg's time the mean of the fastest quarter of the complete runners, each
// runner's index the median of reference ÷ time, taken again without the legs that lose 10 %
// and 15 s; the residuals are log(time × index ÷ reference).
struct GroupMeasure {
  std::vector<double> references;  ///< nothing measured where a leg has no complete runner: 0
  std::vector<double> paces;       ///< 1 ÷ index of the complete runners
  std::vector<double> residuals;   ///< of every known leg of every runner with an index
  long legs = 0;                   ///< known legs of the complete runners
  long clear = 0;                  ///< of them, legs that lose 15 % and 20 s (a clear mistake)
};

/// Measures one group of legCount legs.
GroupMeasure MeasureGroup(const std::vector<analysis::RunnerLegs>& runners, int legCount);

}  // namespace bench
