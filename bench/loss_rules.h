#pragma once
// Five published time-loss rules of split tools, written from their definitions, for the
// validation of our loss estimate (analysis_validation.cpp). Every runner of the input has
// all legs (a simulated race). Each rule gives per runner and leg an estimated loss in
// seconds and whether it flags a mistake there.

#include <string>
#include <vector>

namespace bench {

/// Leg times of the runners, runner-major: times[r][leg], seconds, all positive.
using RaceTimes = std::vector<std::vector<double>>;

/// One rule's verdict on every leg of every runner.
struct RuleOutcome {
  std::vector<std::vector<double>> loss;
  std::vector<std::vector<bool>> mistake;
};

/// A: reference = the fastest split of the leg; the runner's index = median over legs of own
/// ÷ fastest; loss = split − fastest × index; a mistake when the loss is at least 20 s.
RuleOutcome RuleA(const RaceTimes& times);

/// B: reference = median of the fastest 25 % (at least 3); the runner's normal index = the
/// reference-weighted mean of reference ÷ split; loss = max(0, split − reference ÷ index).
/// Second pass: the splits of the legs that lost 20 s or more replaced by their predictions,
/// references and indexes taken again, the losses of the real splits against them; a mistake
/// when the second pass's loss is at least 20 s.
RuleOutcome RuleB(const RaceTimes& times);

/// C: baseline per leg = the best time below 5 runners, the mean of the best two below 12,
/// else the mean of places 2 to n ÷ 6 + 1; expected = baseline × the runner's total without
/// mistakes ÷ the baselines' total over the same legs, in three passes; a mistake when the
/// loss exceeds 1 % of the runner's total, 10 % of the expected leg and 20 s.
RuleOutcome RuleC(const RaceTimes& times);

/// D: ideal = the mean of the 5 fastest (all when fewer); the leg's index = ideal ÷ split;
/// error-free = split × (the leg's index ÷ the runner's median index); a mistake when
/// split ÷ error-free > 1.2 and the difference > 10 s.
RuleOutcome RuleD(const RaceTimes& times);

/// E: reference = the fastest split; a mistake when own ÷ reference exceeds 1.2 × the runner's
/// mean ratio, the mean taken again without the mistakes, twice; loss = split − reference ×
/// the final mean ratio (0 when negative).
RuleOutcome RuleE(const RaceTimes& times);

}  // namespace bench
