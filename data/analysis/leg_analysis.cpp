#include "data/analysis/leg_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace analysis {
namespace {

std::optional<double> UsableTime(const RunnerLegs& runner, int leg) {
  if (static_cast<std::size_t>(leg) >= runner.legs.size()) return std::nullopt;
  const std::optional<double>& time = runner.legs[static_cast<std::size_t>(leg)];
  if (!time || !(*time > 0) || !std::isfinite(*time)) return std::nullopt;
  return time;
}

// The median of values, which it reorders; nothing when empty.
std::optional<double> MedianInPlace(std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // The lower middle value is the largest of those before the upper one.
  return (*std::max_element(values.begin(), middle) + *middle) / 2;
}

// The index over the usable legs, leaving out those whose loss passed the thresholds in skip
// (when given). ratios is scratch space, kept by the caller so that thousands of runners
// reuse one buffer.
std::optional<double> IndexOver(const RunnerLegs& runner, const std::vector<LegReference>& references,
                                const std::vector<LegLoss>* skip, std::vector<double>& ratios) {
  ratios.clear();
  for (std::size_t leg = 0; leg < references.size(); ++leg) {
    const std::optional<double> time = UsableTime(runner, static_cast<int>(leg));
    if (!time || !references[leg].time) continue;
    if (skip && (*skip)[leg].uncertain) continue;
    ratios.push_back(*references[leg].time / *time);
  }
  return MedianInPlace(ratios);
}

// The point estimate of every leg against index. A leg whose loss passes the thresholds is
// flagged in uncertain for now; the intervals decide later which of them are certain.
int Estimate(const RunnerLegs& runner, const std::vector<LegReference>& references, double index, RunnerLoss& out) {
  int passing = 0;
  for (std::size_t leg = 0; leg < references.size(); ++leg) {
    LegLoss& cell = out.legs[leg];
    cell = LegLoss{};
    const std::optional<double> time = UsableTime(runner, static_cast<int>(leg));
    if (!time || !references[leg].time) continue;
    cell.known = true;
    cell.expected = *references[leg].time / index;
    cell.loss = std::max(0.0, *time - cell.expected);
    cell.uncertain = PassesThresholds(cell.loss, cell.expected);
    if (cell.uncertain) ++passing;
  }
  return passing;
}

// The point estimate of one runner; returns how many legs the final index was taken over.
int AnalyseRunner(const RunnerLegs& runner, const std::vector<LegReference>& references, std::vector<double>& scratch,
                  RunnerLoss& out) {
  out.legs.resize(references.size());
  // The first index takes a ratio of every usable leg: their count comes with it.
  out.index = IndexOver(runner, references, nullptr, scratch);
  out.usableLegs = static_cast<int>(scratch.size());
  out.uncertain = out.usableLegs < kMinUsableLegs;
  if (!out.index) return 0;
  if (Estimate(runner, references, *out.index, out) == 0) return out.usableLegs;
  // Mistakes pull the median toward a slower pace; the index is taken again without the legs
  // whose loss passes the thresholds, once, so the estimate settles rather than chasing its
  // own marks. At least half of the legs lose nothing against the median, so some leg
  // always remains.
  if (const std::optional<double> again = IndexOver(runner, references, &out.legs, scratch)) {
    const int over = static_cast<int>(scratch.size());
    out.index = again;
    Estimate(runner, references, *out.index, out);
    return over;
  }
  return out.usableLegs;
}

double LogResidual(const RunnerLegs& runner, std::size_t leg, const LegLoss& cell) {
  return std::log(*UsableTime(runner, static_cast<int>(leg)) / cell.expected);
}

// kMadToSpread × the median of |values| (which it overwrites), 0 when empty.
double RobustSpread(std::vector<double>& values) {
  for (double& value : values) value = std::fabs(value);
  return kMadToSpread * MedianInPlace(values).value_or(0);
}

// The robust spread of the fast side of values (which it overwrites): of the values below 0,
// each exact 0 counted half; 0 when none.
double FastSideSpread(std::vector<double>& values) {
  std::size_t kept = 0;
  std::size_t zeros = 0;
  for (const double value : values) {
    if (value < 0) values[kept++] = -value;
    zeros += value == 0;
  }
  values.resize(kept);
  values.insert(values.end(), zeros / 2, 0.0);
  return kMadToSpread * MedianInPlace(values).value_or(0);
}

// The field's spread of log(time ÷ expected) over every known leg, weighed with the prior;
// each runner's own robust spread goes to own on the way.
IntervalModel FieldModel(const std::vector<RunnerLegs>& runners, const LossAnalysis& result,
                         std::vector<double>& scratch, std::vector<double>& own, const LossOptions& options) {
  IntervalModel model;
  scratch.clear();
  scratch.reserve(runners.size() * result.references.size());
  own.assign(runners.size(), 0);
  std::vector<double> runner;
  for (std::size_t r = 0; r < runners.size(); ++r) {
    const RunnerLoss& loss = result.runners[r];
    runner.clear();
    for (std::size_t leg = 0; leg < loss.legs.size(); ++leg) {
      if (loss.legs[leg].known) runner.push_back(LogResidual(runners[r], leg, loss.legs[leg]));
    }
    scratch.insert(scratch.end(), runner.begin(), runner.end());
    own[r] = options.fastSideRunner ? FastSideSpread(runner) : RobustSpread(runner);
  }
  model.residuals = static_cast<int>(scratch.size());
  model.measuredSpread = options.fastSideField ? FastSideSpread(scratch) : RobustSpread(scratch);
  const double n = model.residuals;
  model.fieldSpread = std::sqrt(
      (n * model.measuredSpread * model.measuredSpread + kPriorLegs * kPriorSpread * kPriorSpread) / (n + kPriorLegs));
  return model;
}

// One round of the fit of every leg's time (LossOptions::fitRounds): each complete runner's
// time brought to index 1 (time × index), the geometric mean over those runners, leaving out
// the legs whose loss passes the thresholds (flagged in uncertain by Estimate); fitted gets
// how many runners each time rests on. A leg none of them is left on keeps its time.
void FitReferences(const std::vector<RunnerLegs>& runners, LossAnalysis& result, std::vector<int>& fitted) {
  for (std::size_t leg = 0; leg < result.references.size(); ++leg) {
    double sum = 0;
    int count = 0;
    for (std::size_t r = 0; r < runners.size(); ++r) {
      const RunnerLoss& runner = result.runners[r];
      if (!runners[r].complete || !runner.index) continue;
      const LegLoss& cell = runner.legs[leg];
      if (!cell.known || cell.uncertain) continue;
      sum += std::log(*UsableTime(runners[r], static_cast<int>(leg)) * *runner.index);
      ++count;
    }
    if (count == 0) continue;
    result.references[leg].time = std::exp(sum / count);
    fitted[leg] = count;
  }
}

// The intervals of one runner's legs, and from them the certain and uncertain mistakes.
void Intervals(const RunnerLegs& input, const std::vector<int>& referenceRunners, const IntervalModel& model,
               int indexLegs, double own, double runnerPriorLegs, RunnerLoss& out) {
  const double legs = static_cast<double>(out.usableLegs);
  const double field2 = model.fieldSpread * model.fieldSpread;
  // The runner's own spread, weighed with the field's: a handful of legs says little alone.
  const double runner2 = (legs * own * own + runnerPriorLegs * field2) / (legs + runnerPriorLegs);
  // A median of n values varies about π/2 times as much as their mean.
  const double index2 = runner2 * (std::numbers::pi / 2) / std::max(1, indexLegs);
  for (std::size_t leg = 0; leg < out.legs.size(); ++leg) {
    LegLoss& cell = out.legs[leg];
    if (!cell.known) continue;
    const double reference2 = field2 / std::max(1, referenceRunners[leg]);
    const double spread = std::sqrt(runner2 + index2 + reference2);
    cell.spread = static_cast<float>(spread);
    const double actual = *UsableTime(input, static_cast<int>(leg));
    const double step = std::exp(model.z * spread);
    cell.low = std::max(0.0, actual - cell.expected * step);
    cell.high = std::max(0.0, actual - cell.expected / step);
    cell.mistake = PassesThresholds(cell.low, cell.expected);
    cell.uncertain = !cell.mistake && PassesThresholds(cell.loss, cell.expected);
    if (cell.mistake) {
      out.totalLoss += cell.loss;
      out.totalLow += cell.low;
      out.totalHigh += cell.high;
      ++out.mistakes;
    } else if (cell.uncertain) {
      ++out.uncertainMistakes;
    }
  }
}

}  // namespace

bool PassesThresholds(double loss, double expected) {
  return loss >= kMistakeShare * expected && loss >= kMistakeMinSeconds;
}

std::optional<double> Median(std::vector<double> values) { return MedianInPlace(values); }

LegReference ReferenceOf(std::vector<double> times) {
  LegReference reference;
  reference.candidates = static_cast<int>(times.size());
  if (times.empty()) return reference;
  const std::size_t count = std::max<std::size_t>(1, times.size() / kReferenceDivisor);
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(count - 1), times.end());
  // nth_element leaves the count fastest in front, in some order; ties at the cut are equal
  // values, so whichever of them is taken gives the same mean.
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += times[i];
  reference.time = sum / static_cast<double>(count);
  reference.runners = static_cast<int>(count);
  reference.uncertain = reference.runners < kMinReferenceRunners;
  return reference;
}

LossAnalysis AnalyseLosses(const std::vector<RunnerLegs>& runners, int legCount, const LossOptions& options) {
  LossAnalysis result;
  const int legs = std::max(0, legCount);
  result.references.reserve(static_cast<std::size_t>(legs));
  std::vector<double> times;
  times.reserve(runners.size());
  for (int leg = 0; leg < legs; ++leg) {
    times.clear();
    for (const RunnerLegs& runner : runners) {
      if (!runner.complete) continue;
      if (const std::optional<double> time = UsableTime(runner, leg)) times.push_back(*time);
    }
    result.references.push_back(ReferenceOf(times));
  }
  result.runners.resize(runners.size());
  std::vector<int> indexLegs(runners.size());
  for (std::size_t r = 0; r < runners.size(); ++r) {
    indexLegs[r] = AnalyseRunner(runners[r], result.references, times, result.runners[r]);
  }
  // How many runners each reference rests on, for the intervals.
  std::vector<int> referenceRunners;
  referenceRunners.reserve(result.references.size());
  for (const LegReference& reference : result.references) referenceRunners.push_back(reference.runners);
  for (int round = 0; round < options.fitRounds; ++round) {
    FitReferences(runners, result, referenceRunners);
    for (std::size_t r = 0; r < runners.size(); ++r) {
      indexLegs[r] = AnalyseRunner(runners[r], result.references, times, result.runners[r]);
    }
  }
  std::vector<double> own;
  result.model = FieldModel(runners, result, times, own, options);
  for (std::size_t r = 0; r < runners.size(); ++r) {
    Intervals(runners[r], referenceRunners, result.model, indexLegs[r], own[r], options.runnerPriorLegs,
              result.runners[r]);
  }
  return result;
}

}  // namespace analysis
