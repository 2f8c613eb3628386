// The validation of the loss estimate on simulated races whose truth is known: our rule and
// five published ones (loss_rules.h), recall of the injected mistakes, false alarms on the
// other legs, the error of the estimated losses and the coverage of our intervals; then the
// clock check on races with and without a control whose clock is off. Deterministic: its own
// random numbers (splitmix64) from fixed seeds. Prints Markdown tables.
// Two rows know the truth (each runner's pace and each leg's length in time) and so show the
// best any estimate could do on these races. The one setting chosen from the figures (the
// thresholds of the best threshold rule) is chosen on a separate set of races, the tuning
// seeds, and only then measured on the reported ones.
//
// The races are drawn from figures measured on real results files (real_race_figures.h), and
// a second set from the sample file, measured here by the same fit.
//
// analysis_validation [--tune] [SAMPLE.qlx]   (default: examples/regional_event.qlx of the source tree)
//   --tune   print the loss tables of the tuning races as well
// analysis_validation --measure FILE SOURCE WHAT ...
//   print real_race_figures.cpp for the files (bench/real_race_figures.py runs it)

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/loss_rules.h"
#include "bench/race_measure.h"
#include "bench/real_race_figures.h"
#include "bench/splitmix_random.h"
#include "data/analysis/leg_analysis.h"
#include "data/analysis/timing_checks.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_losses.h"

namespace bench {
namespace {

/// What a race is drawn from, measured on results files.
struct RaceModel {
  std::vector<double> paces;       ///< 1 ÷ index of the complete runners
  std::vector<double> legSeconds;  ///< the references of every leg of every group
  /// Quantiles of the fast side's residual sizes ÷ its spread (RealRaceFigures).
  std::vector<double> fastQuantiles;
  double spread = 0.06;        ///< the field's ordinary spread of log(time ÷ expected)
  double robustSpread = 0.06;  ///< the robust spread of all its residuals, mistakes among them
  /// The ordinary spread drawn from fastQuantiles with a random sign, not from a normal.
  bool realResiduals = false;
  bool generatorMistakes = false;  ///< mistakes of 30 to 300 s, as make_samples.py draws them
  double mistakeRate = 0.07;       ///< share of legs that lose 15 % and 20 s against the fit
  int groups = 0;
  int runners = 0;
};

constexpr int kQuantiles = 200;  // of the fast side's residual sizes, stored for the real files

/// The measurement of results files: the model and the residuals behind it.
struct FileMeasure {
  RaceModel model;
  long legs = 0;         ///< known legs of the complete runners
  long clear = 0;        ///< of them, clear mistakes
  double spreadSum = 0;  ///< fast-side spreads × residuals
  double robustSum = 0;  ///< robust spreads × residuals
  double spreadWeight = 0;
  std::vector<double> scaled;  ///< every residual ÷ its group's fast-side spread
  std::vector<double> sizes;   ///< the fast side's residual sizes ÷ that spread

  void Finish() {
    if (spreadWeight > 0) model.spread = spreadSum / spreadWeight;
    if (spreadWeight > 0) model.robustSpread = robustSum / spreadWeight;
    if (legs > 0) model.mistakeRate = static_cast<double>(clear) / static_cast<double>(legs);
    model.fastQuantiles = Quantiles(sizes, kQuantiles);
  }
};

// Measures the groups of at least minRunners runners of the file at path into out; false
// when the file cannot be read.
bool MeasureFile(const std::string& path, int minRunners, FileMeasure& out) {
  const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(path);
  if (outcome.status != tavrino::LoadOutcome::Status::kLoaded) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  RaceModel& model = out.model;
  for (const tavrino::GroupTable& table : outcome.event.GroupTables) {
    if (table.RunnerCount() < minRunners || table.entryCount == 0) continue;
    std::vector<analysis::RunnerLegs> input;
    for (int row = 1; row < table.RowCount(); ++row) input.push_back(tavrino::LegsOfRow(table, row));
    const GroupMeasure group = MeasureGroup(input, table.controls + 1);
    ++model.groups;
    for (const double reference : group.references) {
      if (reference > 0) model.legSeconds.push_back(reference);
    }
    model.runners += static_cast<int>(group.paces.size());
    model.paces.insert(model.paces.end(), group.paces.begin(), group.paces.end());
    out.legs += group.legs;
    out.clear += group.clear;
    const double spread = FastSideSpread(group.residuals);
    const double residuals = static_cast<double>(group.residuals.size());
    out.spreadSum += spread * residuals;
    out.robustSum += RobustSpread(group.residuals) * residuals;
    out.spreadWeight += residuals;
    if (!(spread > 0)) continue;
    for (const double residual : group.residuals) out.scaled.push_back(residual / spread);
    const std::vector<double> sizes = FastSideSizes(group.residuals, spread);
    out.sizes.insert(out.sizes.end(), sizes.begin(), sizes.end());
  }
  out.Finish();
  return true;
}

RaceModel FromFigures(const RealRaceFigures& figures) {
  RaceModel model;
  model.paces.assign(figures.paces.begin(), figures.paces.end());
  model.legSeconds.assign(figures.legSeconds.begin(), figures.legSeconds.end());
  model.fastQuantiles.assign(figures.fastQuantiles.begin(), figures.fastQuantiles.end());
  model.spread = figures.spread;
  model.robustSpread = figures.robustSpread;
  model.mistakeRate = figures.mistakeRate;
  for (const RealRaceSource& source : figures.sources) {
    model.groups += source.groups;
    model.runners += source.runners;
  }
  return model;
}

void PrintList(const char* name, const std::vector<double>& values, const char* format) {
  std::printf("constexpr double %s[] = {", name);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::printf(i % 10 == 0 ? "\n    " : " ");
    std::printf(format, values[i]);
    std::printf(",");
  }
  std::printf("\n};\n\n");
}

// --measure FILE SOURCE WHAT ...: measures each file (groups of 15 runners or more) and prints
// real_race_figures.cpp for them.
int PrintFigures(int argc, char** argv) {
  if (argc == 0 || argc % 3 != 0) {
    std::fprintf(stderr, "usage: analysis_validation --measure FILE SOURCE WHAT [FILE SOURCE WHAT ...]\n");
    return 2;
  }
  FileMeasure all;
  std::string sources;
  for (int i = 0; i < argc; i += 3) {
    // all pools every file: the spread weighted by residuals, the mistake rate over every leg
    FileMeasure one;
    if (!MeasureFile(argv[i], 15, one) || !MeasureFile(argv[i], 15, all)) return 1;
    const ResidualTail tail = TailOf(one.scaled, 1);
    char line[512];
    std::snprintf(line, sizeof line, "    {\"%s\", \"%s\", %d, %d, %ld, %ld, %.4f, %.4f, %.4f, %.4f, %.4f, %.4f},\n",
                  argv[i + 1], argv[i + 2], one.model.groups, one.model.runners, one.legs, one.clear, one.model.spread,
                  one.model.robustSpread, tail.slow2, tail.slow3, tail.fast2, tail.fast3);
    sources += line;
  }
  std::printf(
      "// Generated by bench/real_race_figures.py from real results files (see real_race_figures.h and\n"
      "// docs/analysis.md); do not edit.\n#include \"bench/real_race_figures.h\"\n\nnamespace bench {\nnamespace "
      "{\n\n// source, what, groups, complete runners, legs, clear mistakes, the fast side's spread, the\n// robust spread of all "
      "residuals, tails (2 and 3 fast-side spreads slow, fast)\nconstexpr RealRaceSource kSources[] = {\n%s};\n\n",
      sources.c_str());
  PrintList("kPaces", all.model.paces, "%.4f");
  PrintList("kLegSeconds", all.model.legSeconds, "%.1f");
  PrintList("kFastQuantiles", all.model.fastQuantiles, "%.4f");
  std::printf(
      "}  // namespace\n\nconst RealRaceFigures& RealRaces() {\n  static const RealRaceFigures figures{kSources, "
      "kPaces, kLegSeconds, kFastQuantiles, %.4f, %.4f, %.4f};\n  return figures;\n}\n\n}  // namespace bench\n",
      all.model.spread, all.model.robustSpread, all.model.mistakeRate);
  return 0;
}

double Normal(Random& random) {
  const double u = std::max(random.Unit(), 1e-300);
  return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * random.Unit());
}

// The size of a residual of the real files' fast side, in spreads: between two neighbouring
// stored quantiles, at a uniform place.
double Drawn(Random& random, const std::vector<double>& quantiles) {
  const double at = random.Unit() * static_cast<double>(quantiles.size() - 1);
  const std::size_t low = static_cast<std::size_t>(at);
  const std::size_t high = std::min(low + 1, quantiles.size() - 1);
  return quantiles[low] + (at - static_cast<double>(low)) * (quantiles[high] - quantiles[low]);
}

template <typename T>
const T& Pick(Random& random, const std::vector<T>& values) {
  return values[static_cast<std::size_t>(random.Below(static_cast<int>(values.size())))];
}

/// A simulated race: the times and the truth behind them.
struct Race {
  RaceTimes times;
  std::vector<std::vector<double>> expected;  ///< pace × the leg's length: the clean time's median
  std::vector<std::vector<double>> injected;  ///< seconds added to each leg
  std::vector<std::vector<bool>> mistake;     ///< a clear mistake was injected (else a slip or nothing)
};

constexpr double kClearShare = 0.15;   // a clear mistake is at least 15 % of the clean leg ...
constexpr double kClearSeconds = 20;   // ... and at least 20 s
constexpr double kLargestShare = 1.0;  // and at most the clean leg again (then the 20 s floor)
constexpr double kSlipChance = 0.15;   // a slip: below every rule's threshold (10 % and 10 s)

Race Simulate(const RaceModel& model, int runners, int controls, std::uint64_t seed) {
  Random random(seed);
  const int legs = controls + 1;
  std::vector<double> difficulty(static_cast<std::size_t>(legs));
  for (double& seconds : difficulty) seconds = Pick(random, model.legSeconds) * random.Uniform(0.8, 1.25);
  const double mistakeChance = std::clamp(model.mistakeRate, 0.02, 0.2);
  Race race;
  for (int r = 0; r < runners; ++r) {
    const double pace = Pick(random, model.paces);
    std::vector<double> times;
    std::vector<double> expected;
    std::vector<double> injected;
    std::vector<bool> mistakes;
    for (int leg = 0; leg < legs; ++leg) {
      const double residual =
          model.realResiduals ? (random.Chance(0.5) ? 1 : -1) * Drawn(random, model.fastQuantiles) : Normal(random);
      const double clean = pace * difficulty[static_cast<std::size_t>(leg)] * std::exp(model.spread * residual);
      double added = 0;
      bool mistake = false;
      if (random.Chance(mistakeChance)) {
        const double share = std::exp(random.Uniform(std::log(kClearShare), std::log(kLargestShare)));
        added = model.generatorMistakes ? random.Uniform(30, 300) : std::max(share * clean, kClearSeconds);
        mistake = true;
      } else if (random.Chance(kSlipChance)) {
        added = random.Uniform(0, std::min(0.1 * clean, 10.0));
      }
      const double time = std::max(1.0, std::round(clean + added));
      times.push_back(time);
      expected.push_back(pace * difficulty[static_cast<std::size_t>(leg)]);
      injected.push_back(mistake ? added : 0);
      mistakes.push_back(mistake);
    }
    race.times.push_back(std::move(times));
    race.expected.push_back(std::move(expected));
    race.injected.push_back(std::move(injected));
    race.mistake.push_back(std::move(mistakes));
  }
  return race;
}

struct Tally {
  long mistakes = 0;
  long found = 0;
  long others = 0;
  long falseAlarms = 0;
  long covered = 0;
  std::vector<double> errors;

  void Add(const Race& race, const RuleOutcome& outcome) {
    for (std::size_t r = 0; r < race.times.size(); ++r) {
      for (std::size_t leg = 0; leg < race.times[r].size(); ++leg) {
        if (race.mistake[r][leg]) {
          ++mistakes;
          if (outcome.mistake[r][leg]) ++found;
          errors.push_back(std::fabs(outcome.loss[r][leg] - race.injected[r][leg]));
        } else {
          ++others;
          if (outcome.mistake[r][leg]) ++falseAlarms;
        }
      }
    }
  }
  double Recall() const { return mistakes ? static_cast<double>(found) / mistakes : 0; }
  double FalseAlarms() const { return others ? static_cast<double>(falseAlarms) / others : 0; }
  double MedianError() const {
    std::vector<double> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
};

// The analysis's input of a race: a leg of 0 s or less (a clock offset can make one) is
// unknown, and its runner's splits incomplete.
std::vector<analysis::RunnerLegs> InputOf(const RaceTimes& race) {
  std::vector<analysis::RunnerLegs> input;
  for (const std::vector<double>& times : race) {
    analysis::RunnerLegs legs;
    legs.complete = true;
    for (const double time : times) {
      if (time > 0) {
        legs.legs.emplace_back(time);
      } else {
        legs.legs.emplace_back();
        legs.complete = false;
      }
    }
    input.push_back(std::move(legs));
  }
  return input;
}

// Our estimate: certain mistakes in the outcome, certain and uncertain ones in any.
RuleOutcome Ours(const Race& race, long& covered, RuleOutcome& any, const analysis::LossOptions& options = {}) {
  const std::vector<analysis::RunnerLegs> input = InputOf(race.times);
  const analysis::LossAnalysis result =
      analysis::AnalyseLosses(input, static_cast<int>(race.times.front().size()), options);
  RuleOutcome out;
  any = RuleOutcome();
  for (std::size_t r = 0; r < race.times.size(); ++r) {
    std::vector<double> loss;
    std::vector<bool> mistake;
    std::vector<bool> flagged;
    for (std::size_t leg = 0; leg < race.times[r].size(); ++leg) {
      const analysis::LegLoss& cell = result.runners[r].legs[leg];
      loss.push_back(cell.loss);
      mistake.push_back(cell.mistake);
      flagged.push_back(cell.mistake || cell.uncertain);
      if (race.mistake[r][leg] && cell.low <= race.injected[r][leg] && race.injected[r][leg] <= cell.high) ++covered;
    }
    any.loss.push_back(loss);
    any.mistake.push_back(std::move(flagged));
    out.loss.push_back(std::move(loss));
    out.mistake.push_back(std::move(mistake));
  }
  return out;
}

// A rule that knows the truth: the loss against the clean time's median (pace × the leg's
// length), and flagged(time, expected, runner, leg) for the mistakes.
template <typename Flag>
RuleOutcome KnowingTheTruth(const Race& race, Flag flagged) {
  RuleOutcome out;
  for (std::size_t r = 0; r < race.times.size(); ++r) {
    std::vector<double> loss;
    std::vector<bool> mistake;
    for (std::size_t leg = 0; leg < race.times[r].size(); ++leg) {
      const double time = race.times[r][leg];
      const double expected = race.expected[r][leg];
      loss.push_back(std::max(0.0, time - expected));
      mistake.push_back(flagged(time, expected, r, leg));
    }
    out.loss.push_back(std::move(loss));
    out.mistake.push_back(std::move(mistake));
  }
  return out;
}

// With the truth known: a leg is flagged when it is at least share longer than its clean
// median time and at least seconds longer. The best such rule is the ceiling of every rule
// that, like all of ours and A-E, judges a leg by how much longer it is than expected.
RuleOutcome KnownThreshold(const Race& race, double share, double seconds) {
  return KnowingTheTruth(race, [&](double time, double expected, std::size_t, std::size_t) {
    return time >= (1 + share) * expected && time - expected >= seconds;
  });
}

// With the truth known, our own rule: the clean time lies, at 90 %, within its median
// × e^(±z σ) (σ the simulation's own spread), and a leg is a mistake when the lower end of its
// loss passes the thresholds. No estimate of pace and reference can give a narrower honest
// interval, so this is the ceiling of our rule's recall.
RuleOutcome KnownInterval(const Race& race, double spread, long& covered) {
  const double step = std::exp(analysis::kIntervalZ * spread);
  return KnowingTheTruth(race, [&](double time, double expected, std::size_t r, std::size_t leg) {
    const double low = std::max(0.0, time - expected * step);
    const double high = std::max(0.0, time - expected / step);
    if (race.mistake[r][leg] && low <= race.injected[r][leg] && race.injected[r][leg] <= high) ++covered;
    return analysis::PassesThresholds(low, expected);
  });
}

constexpr int kRules = 10;
constexpr int kKnownInterval = 9;

struct Band {
  const char* name;
  std::vector<int> runners;
};

const Band kBands[] = {
    {"5-12 runners", {5, 8, 12}}, {"20-50 runners", {20, 35, 50}}, {"80-300 runners", {80, 150, 300}}};
constexpr int kControls[] = {8, 12, 16, 20, 25, 30};
constexpr int kRacesPerCell = 12;
// The tuning races: the same grid from other seeds.
constexpr std::uint64_t kTuningSalt = 0x5EEDF0CA11B4A7EDull;

// Calls visit(band, race) for every race of the grid, of the reported or of the tuning seeds.
template <typename Visit>
void ForEachRace(const RaceModel& model, bool tuning, Visit visit) {
  for (int b = 0; b < 3; ++b) {
    for (const int runners : kBands[b].runners) {
      for (const int count : kControls) {
        for (int k = 0; k < kRacesPerCell; ++k) {
          const std::uint64_t seed = 1000003ull * static_cast<std::uint64_t>(runners) + 1009ull * count + k;
          visit(b, Simulate(model, runners, count, tuning ? seed ^ kTuningSalt : seed));
        }
      }
    }
  }
}

struct Threshold {
  double share = 0.2;
  double seconds = 15;
};

struct Thresholds {
  Threshold fewAlarms;  ///< the most mistakes found with no more false alarms than the fewest of A-E
  Threshold manyFound;  ///< the fewest false alarms with as many mistakes found as the most of A-E
};

// The threshold rules with the truth known, chosen on the tuning races.
Thresholds ChooseThresholds(const RaceModel& model) {
  struct Leg {
    double ratio;
    double seconds;
    bool mistake;
  };
  std::vector<Leg> legs;
  Tally rules[5];
  ForEachRace(model, true, [&](int, const Race& race) {
    const RuleOutcome outcomes[5] = {RuleA(race.times), RuleB(race.times), RuleC(race.times), RuleD(race.times),
                                     RuleE(race.times)};
    for (int rule = 0; rule < 5; ++rule) rules[rule].Add(race, outcomes[rule]);
    for (std::size_t r = 0; r < race.times.size(); ++r) {
      for (std::size_t leg = 0; leg < race.times[r].size(); ++leg) {
        const double expected = race.expected[r][leg];
        legs.push_back({race.times[r][leg] / expected, race.times[r][leg] - expected, race.mistake[r][leg]});
      }
    }
  });
  double fewest = 1;
  double most = 0;
  for (const Tally& t : rules) {
    fewest = std::min(fewest, t.FalseAlarms());
    most = std::max(most, t.Recall());
  }
  Thresholds best;
  double bestRecall = -1;
  double bestAlarms = 2;
  for (int step = 0; step <= 60; ++step) {
    const double share = 0.10 + 0.005 * step;
    for (const double seconds : {10.0, 15.0, 20.0, 25.0, 30.0}) {
      long mistakes = 0;
      long found = 0;
      long others = 0;
      long alarms = 0;
      for (const Leg& leg : legs) {
        const bool flagged = leg.ratio >= 1 + share && leg.seconds >= seconds;
        if (leg.mistake) {
          ++mistakes;
          found += flagged;
        } else {
          ++others;
          alarms += flagged;
        }
      }
      const double recall = static_cast<double>(found) / static_cast<double>(std::max(1L, mistakes));
      const double rate = static_cast<double>(alarms) / static_cast<double>(std::max(1L, others));
      if (rate <= fewest && recall > bestRecall) {
        bestRecall = recall;
        best.fewAlarms = {share, seconds};
      }
      if (recall >= most && rate < bestAlarms) {
        bestAlarms = rate;
        best.manyFound = {share, seconds};
      }
    }
  }
  return best;
}

/// One row of the table of what the races are drawn with.
struct SettingRow {
  Tally ours;
  Tally rules[5];
  Tally known;     ///< truth known, fewest alarms
  Tally interval;  ///< truth known, our interval rule
  Threshold threshold;
};

SettingRow LossTables(const RaceModel& model, const char* what, bool tuning, const Thresholds& thresholds) {
  const Threshold& threshold = thresholds.fewAlarms;
  char knownName[96];
  std::snprintf(knownName, sizeof knownName, "truth known, fewest alarms (%.1f %% and %.0f s)", 100 * threshold.share,
                threshold.seconds);
  char manyName[96];
  std::snprintf(manyName, sizeof manyName, "truth known, most found (%.1f %% and %.0f s)",
                100 * thresholds.manyFound.share, thresholds.manyFound.seconds);
  const std::string names[kRules] = {"ours",
                                     "A",
                                     "B",
                                     "C",
                                     "D",
                                     "E",
                                     "ours, uncertain ones too",
                                     knownName,
                                     manyName,
                                     "truth known, our interval rule"};
  Tally all[kRules];
  Tally byBand[3][kRules];
  int races = 0;
  ForEachRace(model, tuning, [&](int b, const Race& race) {
    ++races;
    long covered = 0;
    long coveredKnown = 0;
    RuleOutcome any;
    const RuleOutcome ours = Ours(race, covered, any);
    const RuleOutcome outcomes[kRules] = {
        ours,
        RuleA(race.times),
        RuleB(race.times),
        RuleC(race.times),
        RuleD(race.times),
        RuleE(race.times),
        any,
        KnownThreshold(race, threshold.share, threshold.seconds),
        KnownThreshold(race, thresholds.manyFound.share, thresholds.manyFound.seconds),
        KnownInterval(race, model.spread, coveredKnown)};
    for (int rule = 0; rule < kRules; ++rule) {
      all[rule].Add(race, outcomes[rule]);
      byBand[b][rule].Add(race, outcomes[rule]);
    }
    all[0].covered += covered;
    byBand[b][0].covered += covered;
    all[kKnownInterval].covered += coveredKnown;
    byBand[b][kKnownInterval].covered += coveredKnown;
  });
  std::printf(
      "%s, %s races: %d (runners 5, 8, 12, 20, 35, 50, 80, 150, 300 × controls 8, 12, 16, 20, 25, 30 × %d "
      "seeds); %ld injected mistakes, %ld other legs.\n\n",
      what, tuning ? "tuning" : "reported", races, kRacesPerCell, all[0].mistakes, all[0].others);
  std::printf(
      "| rule | recall | false alarms | median loss error | 90 %% interval coverage |\n|---|---|---|---|---|\n");
  for (int rule = 0; rule < kRules; ++rule) {
    const Tally& t = all[rule];
    if (rule == 0 || rule == kKnownInterval) {
      std::printf("| %s | %.1f %% | %.2f %% | %.1f s | %.1f %% |\n", names[rule].c_str(), 100 * t.Recall(),
                  100 * t.FalseAlarms(), t.MedianError(),
                  100.0 * static_cast<double>(t.covered) / static_cast<double>(t.mistakes));
    } else {
      std::printf("| %s | %.1f %% | %.2f %% | %.1f s | — |\n", names[rule].c_str(), 100 * t.Recall(),
                  100 * t.FalseAlarms(), t.MedianError());
    }
  }
  std::printf("\nBy field size (recall / false alarms):\n\n| field |");
  for (int rule = 0; rule < kRules; ++rule) std::printf(" %s |", names[rule].c_str());
  std::printf(" ours: coverage |\n|---|");
  for (int rule = 0; rule <= kRules; ++rule) std::printf("---|");
  std::printf("\n");
  for (int b = 0; b < 3; ++b) {
    std::printf("| %s |", kBands[b].name);
    for (int rule = 0; rule < kRules; ++rule) {
      std::printf(" %.1f / %.2f %% |", 100 * byBand[b][rule].Recall(), 100 * byBand[b][rule].FalseAlarms());
    }
    std::printf(" %.1f %% |\n",
                100.0 * static_cast<double>(byBand[b][0].covered) / static_cast<double>(byBand[b][0].mistakes));
  }
  std::printf("\n");
  SettingRow row;
  row.ours = all[0];
  for (int rule = 0; rule < 5; ++rule) row.rules[rule] = all[rule + 1];
  row.known = all[7];
  row.interval = all[kKnownInterval];
  row.threshold = threshold;
  return row;
}

void PrintSettingRow(const char* name, const SettingRow& row) {
  int most = 0;
  int fewest = 0;
  for (int rule = 1; rule < 5; ++rule) {
    if (row.rules[rule].Recall() > row.rules[most].Recall()) most = rule;
    if (row.rules[rule].FalseAlarms() < row.rules[fewest].FalseAlarms()) fewest = rule;
  }
  std::printf("| %s |", name);
  std::printf(" %.1f / %.2f %% |", 100 * row.ours.Recall(), 100 * row.ours.FalseAlarms());
  for (const int rule : {most, fewest}) {
    std::printf(" %c: %.1f / %.2f %% |", "ABCDE"[rule], 100 * row.rules[rule].Recall(),
                100 * row.rules[rule].FalseAlarms());
  }
  std::printf(" %.1f / %.2f %% (%.1f %%, %.0f s) |", 100 * row.known.Recall(), 100 * row.known.FalseAlarms(),
              100 * row.threshold.share, row.threshold.seconds);
  std::printf(" %.1f / %.2f %% | %.1f %% |\n", 100 * row.interval.Recall(), 100 * row.interval.FalseAlarms(),
              100.0 * static_cast<double>(row.ours.covered) / static_cast<double>(row.ours.mistakes));
}

// Runs work(i) for every i below count on up to four threads at once. Each work(i) reads only
// shared constant data and writes only its own result, and every race draws its own numbers
// from its own seed, so the results are the same as in turn, only sooner.
template <typename Work>
void InParallel(int count, Work work) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < std::min(count, 4); ++t) {
    threads.emplace_back([&] {
      for (int i = next++; i < count; i = next++) work(i);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// How the figures move with what the races are drawn with: the smallest spread of a real file
// (normal), the real files' (normal, and drawn from the sizes of the files' own fast-side residuals, their tail
// included), the robust spread of all the real residuals (their mistakes among them, so
// counted twice: the hardest reading), and the sample generator's mistakes (30 to 300 s) in
// place of the clear mistakes from 15 % and 20 s. measuredRow: the loss tables' own row of the
// measured races, not run again.
void SpreadTable(const RaceModel& measured, double smallestSpread, const SettingRow& measuredRow) {
  std::printf(
      "What the races are drawn with (real files' paces and legs, reported seeds; the truth-known threshold chosen "
      "on the tuning seeds of each): recall / false alarms\n\n| races | ours | A-E, most found | A-E, fewest alarms "
      "| truth known, fewest alarms | truth known, our interval rule | ours: coverage |\n|---|---|---|---|---|---|---|\n");
  struct Setting {
    double spread;
    bool realResiduals;
    bool generatorMistakes;
  };
  const Setting settings[] = {Setting{smallestSpread, false, false}, Setting{measured.spread, false, false},
                              Setting{measured.spread, true, false}, Setting{measured.robustSpread, false, false},
                              Setting{measured.spread, false, true}};
  constexpr int kSettings = static_cast<int>(std::size(settings));
  SettingRow rows[kSettings];
  InParallel(kSettings, [&](int i) {
    const Setting& setting = settings[i];
    if (setting.spread == measured.spread && !setting.realResiduals && !setting.generatorMistakes) {
      rows[i] = measuredRow;
      return;
    }
    RaceModel model = measured;
    model.spread = setting.spread;
    model.realResiduals = setting.realResiduals;
    model.generatorMistakes = setting.generatorMistakes;
    SettingRow& row = rows[i];
    row.threshold = ChooseThresholds(model).fewAlarms;
    ForEachRace(model, false, [&](int, const Race& race) {
      long covered = 0;
      long ignored = 0;
      RuleOutcome any;
      row.ours.Add(race, Ours(race, covered, any));
      row.ours.covered += covered;
      const RuleOutcome outcomes[5] = {RuleA(race.times), RuleB(race.times), RuleC(race.times), RuleD(race.times),
                                       RuleE(race.times)};
      for (int rule = 0; rule < 5; ++rule) row.rules[rule].Add(race, outcomes[rule]);
      row.known.Add(race, KnownThreshold(race, row.threshold.share, row.threshold.seconds));
      row.interval.Add(race, KnownInterval(race, setting.spread, ignored));
    });
  });
  for (int i = 0; i < kSettings; ++i) {
    const Setting& setting = settings[i];
    char name[128];
    std::snprintf(name, sizeof name, "spread %.3f%s, %s", setting.spread,
                  setting.realResiduals ? " (the files' own residuals)" : "",
                  setting.generatorMistakes ? "mistakes of 30-300 s" : "mistakes from 15 % and 20 s");
    PrintSettingRow(name, rows[i]);
  }
  std::printf("\n");
}

// Alternatives to our estimate (analysis::LossOptions), measured on the tuning races only: a
// choice among them is made there, never on the reported races.
void VariantTable(const RaceModel& model, const char* what) {
  struct Variant {
    const char* name;
    analysis::LossOptions options;
  };
  const Variant variants[] = {
      {"today's", {}},
      {"leg times fitted on every complete runner, 1 round", {1, analysis::kRunnerPriorLegs}},
      {"leg times fitted on every complete runner, 2 rounds", {2, analysis::kRunnerPriorLegs}},
      {"runner's spread against the field's worth 24 legs", {0, 24}},
      {"runner's spread against the field's worth 48 legs", {0, 48}},
      {"runner's spread against the field's worth 128 legs", {0, 128}},
      {"the field's spread only", {0, 1e9}},
      {"fitted, 2 rounds, and the field's spread worth 48 legs", {2, 48}},
      {"the field's spread on the fast side", {0, analysis::kRunnerPriorLegs, true, false}},
      {"the field's and each runner's spread on the fast side", {0, analysis::kRunnerPriorLegs, true, true}},
      {"the field's spread on the fast side, worth 24 legs", {0, 24, true, false}},
      {"the field's spread on the fast side, worth 48 legs", {0, 48, true, false}},
  };
  std::printf(
      "Variants of ours on the %s tuning races:\n\n| variant | recall | false alarms | median loss error | 90 %% "
      "interval coverage | 5-12 runners: recall / false alarms / coverage |\n|---|---|---|---|---|---|\n",
      what);
  constexpr int kVariants = static_cast<int>(std::size(variants));
  Tally all[kVariants];
  Tally small[kVariants];
  InParallel(kVariants, [&](int i) {
    ForEachRace(model, true, [&](int band, const Race& race) {
      long covered = 0;
      RuleOutcome any;
      const RuleOutcome outcome = Ours(race, covered, any, variants[i].options);
      all[i].Add(race, outcome);
      all[i].covered += covered;
      if (band != 0) return;
      small[i].Add(race, outcome);
      small[i].covered += covered;
    });
  });
  for (int i = 0; i < kVariants; ++i) {
    const Tally& t = all[i];
    std::printf("| %s | %.1f %% | %.2f %% | %.1f s | %.1f %% | %.1f / %.2f / %.1f %% |\n", variants[i].name,
                100 * t.Recall(), 100 * t.FalseAlarms(), t.MedianError(),
                100.0 * static_cast<double>(t.covered) / static_cast<double>(t.mistakes), 100 * small[i].Recall(),
                100 * small[i].FalseAlarms(),
                100.0 * static_cast<double>(small[i].covered) / static_cast<double>(small[i].mistakes));
  }
  std::printf("\n");
}

void ClockTable(const RaceModel& model, const char* what) {
  const int fields[] = {20, 50, 100, 300};
  const double offsets[] = {3, 5, 8, 12, 20, 40};
  constexpr int kRaces = 20;
  constexpr int kControls = 15;
  std::printf(
      "\nClock check, %s (%.3f), %d controls, %d races per cell (offset of one control, random sign and "
      "control): found at the right control / estimate within 1 s / median error\n\n| runners |",
      what, model.spread, kControls, kRaces);
  for (const double d : offsets) std::printf(" %.0f s |", d);
  std::printf(" clean races with a note |\n|---|");
  for (std::size_t i = 0; i <= std::size(offsets); ++i) std::printf("---|");
  std::printf("\n");
  for (const int runners : fields) {
    std::printf("| %d |", runners);
    for (const double d : offsets) {
      int found = 0;
      int close = 0;
      std::vector<double> errors;
      for (int k = 0; k < kRaces; ++k) {
        Random pick(77 + static_cast<std::uint64_t>(k) * 31 + static_cast<std::uint64_t>(runners));
        Race race = Simulate(model, runners, kControls, 5000 + static_cast<std::uint64_t>(k) * 7 + runners);
        const int control = pick.Below(kControls);
        const double seconds = pick.Chance(0.5) ? d : -d;
        // A leg the offset takes to 0 s or less reads as unknown, as a backwards split does.
        for (std::vector<double>& times : race.times) {
          times[static_cast<std::size_t>(control)] += seconds;
          times[static_cast<std::size_t>(control) + 1] -= seconds;
        }
        const std::vector<analysis::RunnerLegs> input = InputOf(race.times);
        const auto offsetsFound = analysis::FindClockOffsets(input, analysis::AnalyseLosses(input, kControls + 1));
        for (const analysis::ClockOffset& offset : offsetsFound) {
          if (offset.control != control) continue;
          ++found;
          errors.push_back(std::fabs(offset.seconds - seconds));
          if (std::fabs(offset.seconds - seconds) <= 1) ++close;
        }
      }
      std::sort(errors.begin(), errors.end());
      if (errors.empty()) {
        std::printf(" %d / %d / – |", found, close);
      } else {
        std::printf(" %d / %d / %.1f s |", found, close, errors[errors.size() / 2]);
      }
    }
    int noisy = 0;
    constexpr int kClean = 100;
    for (int k = 0; k < kClean; ++k) {
      const Race race = Simulate(model, runners, kControls, 90000 + static_cast<std::uint64_t>(k) * 13 + runners);
      const std::vector<analysis::RunnerLegs> input = InputOf(race.times);
      if (!analysis::FindClockOffsets(input, analysis::AnalyseLosses(input, kControls + 1)).empty()) ++noisy;
    }
    std::printf(" %d of %d |\n", noisy, kClean);
  }
}

}  // namespace
}  // namespace bench

namespace bench {
namespace {

void Describe(const char* name, const RaceModel& model) {
  std::vector<double> paces = model.paces;
  std::sort(paces.begin(), paces.end());
  std::vector<double> legs = model.legSeconds;
  std::sort(legs.begin(), legs.end());
  if (paces.empty() || legs.empty()) return;
  std::printf(
      "%s: %d groups, %d complete runners; paces (1 / index) %.2f to %.2f (median %.2f); %zu legs of %.0f to %.0f s "
      "(median %.0f s); spread of log(time / expected) %.3f; clear mistakes (15 %% and 20 s) on %.1f %% of the "
      "legs.\n\n",
      name, model.groups, model.runners, paces.front(), paces.back(), paces[paces.size() / 2], legs.size(),
      legs.front(), legs.back(), legs[legs.size() / 2], model.spread, 100 * model.mistakeRate);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--measure") return bench::PrintFigures(argc - 2, argv + 2);
  bool tuning = false;
  std::string path = VIRELKA_VALIDATION_SAMPLE;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--tune") {
      tuning = true;
    } else {
      path = argv[i];
    }
  }
  const bench::RealRaceFigures& figures = bench::RealRaces();
  const bench::RaceModel real = bench::FromFigures(figures);
  std::printf("The real files (stored figures, bench/real_race_figures.cpp):\n\n");
  std::printf(
      "| source | what | groups | complete runners | legs | clear mistakes | spread (fast side) | robust spread of all "
      "| 2 / 3 spreads slow | 2 / 3 spreads fast |\n|---|---|---|---|---|---|---|---|---|---|\n");
  for (const bench::RealRaceSource& source : figures.sources) {
    std::printf("| %s | %s | %d | %d | %ld | %.1f %% | %.3f | %.3f | %.2f / %.2f %% | %.2f / %.2f %% |\n",
                source.source, source.what, source.groups, source.runners, source.legs,
                100.0 * static_cast<double>(source.clear) / static_cast<double>(source.legs), source.spread,
                source.robustSpread, 100 * source.slow2, 100 * source.slow3, 100 * source.fast2, 100 * source.fast3);
  }
  std::printf("\n");
  bench::Describe("Real files", real);
  bench::FileMeasure sample;
  if (!bench::MeasureFile(path, 5, sample)) return 1;
  bench::Describe(path.c_str(), sample.model);
  const bench::Thresholds thresholds = bench::ChooseThresholds(real);
  if (tuning) bench::LossTables(real, "Real files", true, thresholds);
  const bench::SettingRow realRow = bench::LossTables(real, "Real files", false, thresholds);
  const bench::Thresholds sampleThresholds = bench::ChooseThresholds(sample.model);
  if (tuning) bench::LossTables(sample.model, "Sample file", true, sampleThresholds);
  bench::LossTables(sample.model, "Sample file", false, sampleThresholds);
  double smallest = real.spread;
  for (const bench::RealRaceSource& source : figures.sources) smallest = std::min(smallest, source.spread);
  bench::SpreadTable(real, smallest, realRow);
  bench::VariantTable(real, "real files'");
  bench::ClockTable(real, "the real files' spread");
  bench::RaceModel even = real;
  even.spread = 0.01;
  bench::ClockTable(even, "a spread of 1 %");
  return 0;
}
