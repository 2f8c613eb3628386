#pragma once
// The figures the loss validation draws its races from, measured on real results files by
// the validation's own fit (race_measure.h) and stored as numbers only (no names): the files
// themselves are not in the repository. bench/real_race_figures.py re-derives
// real_race_figures.cpp from the files where they are present.

#include <span>

namespace bench {

/// One real results file and what the fit measured on it (groups of 15 runners or more).
struct RealRaceSource {
  const char* source;  ///< repository/path@commit
  const char* what;
  int groups;
  int runners;          ///< complete runners
  long legs;            ///< their known legs
  long clear;           ///< of them, legs that lose 15 % and 20 s against the fit
  double spread;        ///< of the fast side of log(time ÷ expected), weighted by legs
  double robustSpread;  ///< the robust spread of all the residuals, mistakes among them
  double slow2;         ///< share of residuals at least 2 spreads (the fast side's) slow (normal: 2.3 %)
  double slow3;         ///< at least 3 spreads slow (normal: 0.13 %)
  double fast2;         ///< at least 2 spreads fast
  double fast3;         ///< at least 3 spreads fast
};

struct RealRaceFigures {
  std::span<const RealRaceSource> sources;
  std::span<const double> paces;       ///< 1 ÷ index of every complete runner
  std::span<const double> legSeconds;  ///< every leg's reference
  /// Quantiles of the fast side's residual sizes ÷ its group's fast-side spread, at (i + 0.5) ÷
  /// n: the shape of the ordinary leg-to-leg spread, its tail included, free of mistakes.
  std::span<const double> fastQuantiles;
  double spread;        ///< the fast side's, over all the sources, weighted by residuals
  double robustSpread;  ///< of all the residuals, over all the sources
  double mistakeRate;   ///< clear ÷ legs over all the sources
};

/// The stored figures (real_race_figures.cpp).
const RealRaceFigures& RealRaces();

}  // namespace bench
