#pragma once
// The estimate of time lost on each leg: a reference time per leg from the fastest runners,
// a performance index per runner, and the loss against the time the runner's own pace gives.
// Plain seconds in, plain numbers out, so every program can feed it its own records.

#include <optional>
#include <vector>

namespace analysis {

/// The reference of a leg is the mean of this share of the complete runners' times (the fastest).
inline constexpr int kReferenceDivisor = 4;
/// A leg is a mistake when its loss is at least this share of the expected time ...
inline constexpr double kMistakeShare = 0.10;
/// ... and at least this many seconds.
inline constexpr double kMistakeMinSeconds = 15.0;
/// A reference resting on fewer runners than this makes its losses uncertain.
inline constexpr int kMinReferenceRunners = 3;
/// A runner with fewer usable legs than this has uncertain losses throughout.
inline constexpr int kMinUsableLegs = 3;

/// One runner's input: the time of every leg in seconds (nothing where it is not known; a
/// time of 0 or less counts as not known) and whether the runner's splits are complete.
struct RunnerLegs {
  std::vector<std::optional<double>> legs;
  bool complete = false;
};

/// The reference of one leg.
struct LegReference {
  std::optional<double> time;  ///< seconds; nothing when no complete runner has the leg
  int runners = 0;             ///< how many times the mean was taken over
  int candidates = 0;          ///< complete runners with a time on the leg
  bool uncertain = true;       ///< runners < kMinReferenceRunners
};

/// One leg of one runner; the numbers are set only when known is true.
struct LegLoss {
  bool known = false;      ///< the runner has a time and the leg a reference
  double expected = 0;     ///< reference ÷ the runner's final index
  double loss = 0;         ///< time − expected when positive, else 0
  bool mistake = false;    ///< loss ≥ kMistakeShare × expected and loss ≥ kMistakeMinSeconds
  bool uncertain = false;  ///< the leg's reference or the runner's index is uncertain
};

/// One runner's outcome.
struct RunnerLoss {
  std::optional<double> index;  ///< nothing when no leg is usable
  int usableLegs = 0;           ///< legs with both a time and a reference
  bool uncertain = true;        ///< usableLegs < kMinUsableLegs
  std::vector<LegLoss> legs;    ///< one per leg of the input
  double totalLoss = 0;         ///< sum of the losses on the legs that are mistakes
  int mistakes = 0;             ///< number of legs that are mistakes
};

/// The whole analysis of one set of runners.
struct LossAnalysis {
  std::vector<LegReference> references;  ///< one per leg
  std::vector<RunnerLoss> runners;       ///< in input order
};

/// Analyses runners over legCount legs (a runner's legs beyond its list count as unknown,
/// beyond legCount are ignored). Runners with incomplete splits get losses on the legs they
/// have, against the references of the complete runners.
LossAnalysis AnalyseLosses(const std::vector<RunnerLegs>& runners, int legCount);

/// The reference of one leg from the complete runners' times on it (order does not matter).
LegReference ReferenceOf(std::vector<double> times);

/// The median of values (the mean of the two middle ones for an even count); nothing when empty.
std::optional<double> Median(std::vector<double> values);

}  // namespace analysis
