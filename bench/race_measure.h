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
  std::vector<double> ordinary;    ///< residuals of those known legs that are no clear mistake
};

/// Measures one group of legCount legs.
GroupMeasure MeasureGroup(const std::vector<analysis::RunnerLegs>& runners, int legCount);

/// The robust spread of residuals: kMadToSpread × the median of |r| (0 for none).
double RobustSpread(const std::vector<double>& residuals);

/// The spread of the fast side alone, free of mistakes (they only make legs slower): the same
/// robust spread of the residuals below 0, each exact 0 counted half on this side. For an even
/// spread around 0 it is the robust spread of all of them.
double FastSideSpread(const std::vector<double>& residuals);

/// The sizes of the fast side's residuals ÷ spread (−r for r < 0, half the exact zeros as 0).
std::vector<double> FastSideSizes(const std::vector<double>& residuals, double spread);

/// How long the tails of residuals are against a normal spread: the shares of them at least
/// two and three spreads slower (r ≥ 2 s, r ≥ 3 s) and faster (r ≤ −2 s, r ≤ −3 s). A normal
/// residual gives 2.3 % and 0.13 % on each side.
struct ResidualTail {
  double slow2 = 0;
  double slow3 = 0;
  double fast2 = 0;
  double fast3 = 0;
};
ResidualTail TailOf(const std::vector<double>& residuals, double spread);

/// count quantiles of values at the probabilities (i + 0.5) ÷ count, i = 0 … count − 1, each
/// between the two nearest order statistics; empty for no values.
std::vector<double> Quantiles(std::vector<double> values, int count);

}  // namespace bench
