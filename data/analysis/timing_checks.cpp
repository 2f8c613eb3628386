#include "data/analysis/timing_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace analysis {
namespace {

struct Point {
  double pace;
  double time;
};

struct LineFit {
  bool ok = false;
  double intercept = 0;
  double variance = 0;  ///< of the intercept
  int points = 0;
};

// Weighted least squares of time = slope × pace + intercept, the weight 1 ÷ pace² (the
// spread of a leg grows with the runner's time on it).
LineFit Fit(const std::vector<Point>& points, const std::vector<bool>& keep) {
  double sw = 0, sa = 0, saa = 0, sy = 0, say = 0;
  int n = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    const double w = 1 / (points[i].pace * points[i].pace);
    sw += w;
    sa += w * points[i].pace;
    saa += w * points[i].pace * points[i].pace;
    sy += w * points[i].time;
    say += w * points[i].pace * points[i].time;
    ++n;
  }
  LineFit fit;
  const double det = sw * saa - sa * sa;
  if (n < kMinClockRunners || !(det > 1e-12 * sw * saa)) return fit;
  const double slope = (sw * say - sa * sy) / det;
  fit.intercept = (saa * sy - sa * say) / det;
  double squares = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    const double residual = points[i].time - slope * points[i].pace - fit.intercept;
    squares += residual * residual / (points[i].pace * points[i].pace);
  }
  fit.variance = squares / (n - 2) * saa / det;
  fit.points = n;
  fit.ok = true;
  return fit;
}

// The fit, then again without the points more than three robust spreads off the line.
LineFit RobustFit(const std::vector<Point>& points) {
  std::vector<bool> keep(points.size(), true);
  const LineFit first = Fit(points, keep);
  if (!first.ok) return first;
  double sw = 0, sa = 0, saa = 0, sy = 0, say = 0;
  for (const Point& p : points) {
    const double w = 1 / (p.pace * p.pace);
    sw += w;
    sa += w * p.pace;
    saa += w * p.pace * p.pace;
    sy += w * p.time;
    say += w * p.pace * p.time;
  }
  const double slope = (sw * say - sa * sy) / (sw * saa - sa * sa);
  std::vector<double> scaled(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    scaled[i] = std::fabs(points[i].time - slope * points[i].pace - first.intercept) / points[i].pace;
  }
  std::vector<double> sorted = scaled;
  const double spread = kMadToSpread * Median(sorted).value_or(0);
  if (!(spread > 0)) return first;
  for (std::size_t i = 0; i < points.size(); ++i) keep[i] = scaled[i] <= 3 * spread;
  const LineFit second = Fit(points, keep);
  return second.ok ? second : first;
}

std::optional<double> Time(const RunnerLegs& runner, std::size_t leg) {
  if (leg >= runner.legs.size() || !runner.legs[leg] || !(*runner.legs[leg] > 0)) return std::nullopt;
  return runner.legs[leg];
}

bool Clean(const LegLoss& leg) { return leg.known && !leg.mistake && !leg.uncertain; }

// The ratio reference ÷ time of a runner's leg where the leg is clean, 0 elsewhere.
double Ratio(const RunnerLegs& runner, const RunnerLoss& loss, const LossAnalysis& analysis, std::size_t leg) {
  if (leg >= loss.legs.size() || !Clean(loss.legs[leg])) return 0;
  return *analysis.references[leg].time / *Time(runner, leg);
}

// Each runner's ratios reference ÷ time over its clean legs, sorted, with the place of each
// leg's ratio among them (npos for a leg that is not clean), so that the median without any
// two legs is found without sorting again.
struct SortedRatios {
  std::vector<double> sorted;
  std::vector<std::size_t> place;
};

constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

SortedRatios RatiosOf(const RunnerLegs& runner, const RunnerLoss& loss, const LossAnalysis& analysis) {
  const std::size_t legs = analysis.references.size();
  std::vector<std::pair<double, std::size_t>> ratios;
  for (std::size_t leg = 0; leg < legs; ++leg) {
    if (const double ratio = Ratio(runner, loss, analysis, leg); ratio > 0) ratios.emplace_back(ratio, leg);
  }
  std::sort(ratios.begin(), ratios.end());
  SortedRatios out;
  out.place.assign(legs, kNoPlace);
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    out.sorted.push_back(ratios[i].first);
    out.place[ratios[i].second] = i;
  }
  return out;
}

// The median of ratios.sorted without the ratios of legs a and b (those that are there);
// nothing when fewer than 3 remain.
std::optional<double> MedianWithout(const SortedRatios& ratios, std::size_t a, std::size_t b) {
  std::size_t first = ratios.place[a];
  std::size_t second = ratios.place[b];
  if (first > second) std::swap(first, second);
  const std::size_t removed = (first != kNoPlace) + (second != kNoPlace);
  const std::size_t n = ratios.sorted.size() - removed;
  if (n < 3) return std::nullopt;
  // The i-th of the values left: the places removed are skipped in order.
  const auto at = [&](std::size_t i) {
    if (i >= first) ++i;
    if (i >= second) ++i;
    return ratios.sorted[i];
  };
  return n % 2 == 1 ? at(n / 2) : (at(n / 2 - 1) + at(n / 2)) / 2;
}

}  // namespace

std::vector<ClockOffset> FindClockOffsets(const std::vector<RunnerLegs>& runners, const LossAnalysis& analysis) {
  const std::size_t legs = analysis.references.size();
  // Per control: the lines of its two legs against the runners' paces taken from their other
  // clean legs (a pace that took in either leg would move with the offset it is to find).
  std::vector<ClockOffset> estimates;
  std::vector<Point> in;
  std::vector<Point> out;
  std::vector<SortedRatios> ratios(std::min(runners.size(), analysis.runners.size()));
  for (std::size_t r = 0; r < ratios.size(); ++r) {
    const RunnerLoss& loss = analysis.runners[r];
    if (loss.index && loss.legs.size() >= legs) ratios[r] = RatiosOf(runners[r], loss, analysis);
  }
  for (std::size_t control = 0; control + 1 < legs; ++control) {
    in.clear();
    out.clear();
    for (std::size_t r = 0; r < ratios.size(); ++r) {
      const RunnerLoss& loss = analysis.runners[r];
      if (ratios[r].place.empty()) continue;
      // Both legs as they are: which of them pass the thresholds depends on the references,
      // which the offset moves too; the fit's own trimming drops the mistakes.
      if (!loss.legs[control].known || !loss.legs[control + 1].known) continue;
      const std::optional<double> index = MedianWithout(ratios[r], control, control + 1);
      if (!index) continue;
      const double pace = 1 / *index;
      in.push_back({pace, *Time(runners[r], control)});
      out.push_back({pace, *Time(runners[r], control + 1)});
    }
    const LineFit fitIn = RobustFit(in);
    const LineFit fitOut = RobustFit(out);
    ClockOffset offset;
    offset.control = static_cast<int>(control);
    if (fitIn.ok && fitOut.ok) {
      offset.seconds = (fitIn.intercept - fitOut.intercept) / 2;
      offset.standardError = std::sqrt(fitIn.variance + fitOut.variance) / 2;
      offset.runners = std::min(fitIn.points, fitOut.points);
    }
    estimates.push_back(offset);
  }
  // One control off by d moves its own estimate by d and each neighbour's by −d ÷ 2: the most
  // certain offset is taken first, its share taken out of its neighbours' estimates, and the
  // rest looked at again, until none is left that the numbers bear out.
  std::vector<ClockOffset> found;
  std::vector<bool> taken(estimates.size(), false);
  while (true) {
    std::size_t best = estimates.size();
    double bestScore = 0;
    for (std::size_t c = 0; c < estimates.size(); ++c) {
      const ClockOffset& offset = estimates[c];
      if (taken[c] || offset.runners == 0) continue;
      // The echo of a neighbour's offset (half of it, the other way) is not an offset of its own.
      const auto echo = [&](std::size_t n) {
        return n < estimates.size() && !taken[n] && estimates[n].seconds * offset.seconds < 0 &&
               std::fabs(estimates[n].seconds) >= 1.5 * std::fabs(offset.seconds);
      };
      if ((c > 0 && echo(c - 1)) || echo(c + 1)) continue;
      const double score = std::fabs(offset.seconds) / std::max(offset.standardError, 1e-9);
      if (std::fabs(offset.seconds) >= kMinClockOffset && score >= kClockOffsetSignificance && score > bestScore) {
        best = c;
        bestScore = score;
      }
    }
    if (best == estimates.size()) break;
    taken[best] = true;
    const double d = estimates[best].seconds;
    if (best > 0) estimates[best - 1].seconds += d / 2;
    if (best + 1 < estimates.size()) estimates[best + 1].seconds += d / 2;
    found.push_back(estimates[best]);
  }
  std::sort(found.begin(), found.end(),
            [](const ClockOffset& a, const ClockOffset& b) { return a.control < b.control; });
  return found;
}

}  // namespace analysis
