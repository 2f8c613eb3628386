#pragma once
// The estimate of time lost on each leg: a reference time per leg from the fastest runners,
// a performance index per runner, the loss against the time the runner's own pace gives, and
// a 90 % interval for each loss from the spread of the field and of the runner's own legs.
// Plain seconds in, plain numbers out, so every program can feed it its own records.

#include <optional>
#include <vector>

namespace analysis {

/// The reference of a leg is the mean of this share of the complete runners' times (the fastest).
inline constexpr int kReferenceDivisor = 4;
/// A loss passes the thresholds when it is at least this share of the expected time ...
inline constexpr double kMistakeShare = 0.10;
/// ... and at least this many seconds.
inline constexpr double kMistakeMinSeconds = 15.0;
/// A reference resting on fewer runners than this is marked uncertain (its intervals are wide).
inline constexpr int kMinReferenceRunners = 3;
/// A runner with fewer usable legs than this is marked uncertain (its intervals are wide).
inline constexpr int kMinUsableLegs = 3;

/// The share of the true losses the interval of a loss is meant to hold.
inline constexpr double kIntervalLevel = 0.90;
/// The standard normal quantile of (1 + kIntervalLevel) / 2: the interval's half-width in spreads.
inline constexpr double kIntervalZ = 1.6448536269514722;
/// The ordinary leg-to-leg spread of log(time ÷ expected) assumed before the field is seen,
/// and how many legs' worth of weight that assumption carries against the field's own spread.
inline constexpr double kPriorSpread = 0.06;
inline constexpr double kPriorLegs = 24;
/// How many legs' worth of weight the field's spread carries against a runner's own.
inline constexpr double kRunnerPriorLegs = 8;
/// The median of |x| of a normal variable is this many standard deviations.
inline constexpr double kMadToSpread = 1.482602218505602;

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

/// One leg of one runner; the numbers are set only when known is true. The doubles come
/// first and the flags last so that a leg takes 40 bytes (a group's legs are most of an
/// analysis' memory).
struct LegLoss {
  double expected = 0;  ///< reference ÷ the runner's final index
  double loss = 0;      ///< time − expected when positive, else 0
  double low = 0;       ///< lower end of the loss's interval (kIntervalLevel), 0 or more
  double high = 0;      ///< upper end of the loss's interval, loss or more
  /// The spread of log(time ÷ expected) the interval was drawn with (drawn in double; kept
  /// as a float, as nothing shows it to more places).
  float spread = 0;
  bool known = false;  ///< the runner has a time and the leg a reference
  /// A certain mistake: the interval's lower end passes the thresholds (PassesThresholds).
  bool mistake = false;
  /// An uncertain mistake: the loss passes the thresholds but the interval's lower end does not.
  bool uncertain = false;
};

/// One runner's outcome.
struct RunnerLoss {
  std::optional<double> index;  ///< nothing when no leg is usable
  int usableLegs = 0;           ///< legs with both a time and a reference
  bool uncertain = true;        ///< usableLegs < kMinUsableLegs
  std::vector<LegLoss> legs;    ///< one per leg of the input
  double totalLoss = 0;         ///< sum of the losses on the legs that are mistakes
  double totalLow = 0;          ///< sum of the lower ends on those legs
  double totalHigh = 0;         ///< sum of the upper ends on those legs
  int mistakes = 0;             ///< number of legs that are (certain) mistakes
  int uncertainMistakes = 0;    ///< number of legs that are uncertain mistakes
};

/// The numbers the intervals were drawn with (docs/analysis.md, "How sure a loss is").
struct IntervalModel {
  double level = kIntervalLevel;
  double z = kIntervalZ;
  int residuals = 0;                  ///< legs of the field the spread was measured on
  double measuredSpread = 0;          ///< kMadToSpread × median |log(time ÷ expected)| over them
  double fieldSpread = kPriorSpread;  ///< measuredSpread weighed with kPriorSpread
};

/// The whole analysis of one set of runners.
struct LossAnalysis {
  std::vector<LegReference> references;  ///< one per leg
  std::vector<RunnerLoss> runners;       ///< in input order
  IntervalModel model;
};

/// Alternatives to the estimate for the validation harness to measure (bench/); the defaults
/// are the estimate every program uses.
struct LossOptions {
  /// Rounds of fitting each leg's time on every complete runner after the fastest quarter has
  /// set it: the geometric mean of time × index over the legs whose loss does not pass the
  /// thresholds, the indexes taken again after each round; 0 keeps the fastest quarter.
  int fitRounds = 0;
  /// How many legs' worth of weight the field's spread carries against a runner's own.
  double runnerPriorLegs = kRunnerPriorLegs;
  /// The field's spread measured on the fast side alone (the residuals below 0, each exact 0
  /// counted half), which mistakes cannot widen; false: on every residual.
  bool fastSideField = false;
  /// The same for each runner's own spread.
  bool fastSideRunner = false;
};

/// Whether a loss of this many seconds on a leg of this expected time is large enough for a
/// mistake: at least kMistakeShare of the expected time and at least kMistakeMinSeconds.
bool PassesThresholds(double loss, double expected);

/// Analyses runners over legCount legs (a runner's legs beyond its list count as unknown,
/// beyond legCount are ignored). Runners with incomplete splits get losses on the legs they
/// have, against the references of the complete runners. Every known loss gets its interval;
/// a leg is a mistake when the interval's lower end passes the thresholds. The same input
/// always gives the same output (no random numbers).
LossAnalysis AnalyseLosses(const std::vector<RunnerLegs>& runners, int legCount, const LossOptions& options = {});

/// The reference of one leg from the complete runners' times on it (order does not matter).
LegReference ReferenceOf(std::vector<double> times);

/// The median of values (the mean of the two middle ones for an even count); nothing when empty.
std::optional<double> Median(std::vector<double> values);

}  // namespace analysis
