/*
 * Estimates, in five different ways, how much time each runner lost on each leg and whether that
 * counts as a mistake. The rules share one course: sort or scan a leg's column of times for a
 * reference, compare the runner's row with the references to get a personal pace factor, then take
 * the split minus the scaled reference, cut off at 0. No state is kept between calls. Rows must be
 * of equal length and times positive, since splits and references are divided by. With no runners
 * there are no legs either, so the result is empty.
 */
#include "bench/loss_rules.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace bench {
namespace {

// Takes its values by copy, so sorting leaves the caller's leg order alone. An even count averages
// the middle two: 1, 1.2, 1.4, 2 gives 1.3.
double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> Column(const RaceTimes& times, std::size_t leg) {
  std::vector<double> column;
  column.reserve(times.size());
  for (const std::vector<double>& runner : times) column.push_back(runner[leg]);
  return column;
}

// The first runner's row sets the leg count for the whole race; a shorter row later would be read
// past its end.
std::size_t Legs(const RaceTimes& times) { return times.empty() ? 0 : times.front().size(); }

// Sizes both tables in advance, because the rules assign by index and never append.
RuleOutcome Empty(const RaceTimes& times) {
  RuleOutcome out;
  out.loss.assign(times.size(), std::vector<double>(Legs(times), 0));
  out.mistake.assign(times.size(), std::vector<bool>(Legs(times), false));
  return out;
}

std::vector<double> Fastest(const RaceTimes& times) {
  std::vector<double> fastest(Legs(times));
  for (std::size_t leg = 0; leg < fastest.size(); ++leg) {
    const std::vector<double> column = Column(times, leg);
    // The column cannot be empty here: without runners the leg count is 0 and the loop does not
    // run.
    fastest[leg] = *std::min_element(column.begin(), column.end());
  }
  return fastest;
}

}  // namespace

RuleOutcome RuleA(const RaceTimes& times) {
  RuleOutcome out = Empty(times);
  const std::vector<double> fastest = Fastest(times);
  for (std::size_t r = 0; r < times.size(); ++r) {
    std::vector<double> ratios;
    for (std::size_t leg = 0; leg < fastest.size(); ++leg) ratios.push_back(times[r][leg] / fastest[leg]);
    // A median keeps a few bad legs from raising the index and so hiding their own loss.
    const double index = MedianOf(ratios);
    for (std::size_t leg = 0; leg < fastest.size(); ++leg) {
      const double loss = times[r][leg] - fastest[leg] * index;
      out.loss[r][leg] = std::max(0.0, loss);
      out.mistake[r][leg] = loss >= 20;
    }
  }
  return out;
}

namespace {

// One pass of B over times (possibly with predictions in place of the splits): the
// references and each runner's predicted time of every leg.
std::vector<std::vector<double>> PredictB(const RaceTimes& times) {
  const std::size_t legs = Legs(times);
  std::vector<double> reference(legs);
  for (std::size_t leg = 0; leg < legs; ++leg) {
    std::vector<double> column = Column(times, leg);
    std::sort(column.begin(), column.end());
    // A quarter rounded down, at least 3, but capped at the field so the range below stays inside
    // the column: 20 runners give 5, 8 give 3, 2 give 2.
    const std::size_t count = std::min(column.size(), std::max<std::size_t>(3, column.size() / 4));
    reference[leg] = MedianOf(std::vector<double>(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(count)));
  }
  std::vector<std::vector<double>> predicted(times.size(), std::vector<double>(legs));
  for (std::size_t r = 0; r < times.size(); ++r) {
    double weighted = 0;
    double weights = 0;
    for (std::size_t leg = 0; leg < legs; ++leg) {
      // A higher index means a faster runner, hence the division by it below. References 100 and
      // 200 with splits 125 and 200 give (80 + 200) / 300 = 0.933, so the predictions are 107.1
      // and 214.3.
      weighted += reference[leg] * (reference[leg] / times[r][leg]);
      weights += reference[leg];
    }
    const double index = weighted / weights;
    for (std::size_t leg = 0; leg < legs; ++leg) predicted[r][leg] = reference[leg] / index;
  }
  return predicted;
}

}  // namespace

RuleOutcome RuleB(const RaceTimes& times) {
  RuleOutcome out = Empty(times);
  const std::vector<std::vector<double>> first = PredictB(times);
  RaceTimes cleaned = times;
  for (std::size_t r = 0; r < times.size(); ++r) {
    for (std::size_t leg = 0; leg < Legs(times); ++leg) {
      // Without the replacement a big loss would lower the runner's own index, and so lengthen the
      // predictions it is measured against. The real splits stay in times for the final losses.
      if (times[r][leg] - first[r][leg] >= 20) cleaned[r][leg] = first[r][leg];
    }
  }
  const std::vector<std::vector<double>> second = PredictB(cleaned);
  for (std::size_t r = 0; r < times.size(); ++r) {
    for (std::size_t leg = 0; leg < Legs(times); ++leg) {
      const double loss = std::max(0.0, times[r][leg] - second[r][leg]);
      out.loss[r][leg] = loss;
      out.mistake[r][leg] = loss >= 20;
    }
  }
  return out;
}

RuleOutcome RuleC(const RaceTimes& times) {
  RuleOutcome out = Empty(times);
  const std::size_t legs = Legs(times);
  const std::size_t n = times.size();
  std::vector<double> baseline(legs);
  for (std::size_t leg = 0; leg < legs; ++leg) {
    std::vector<double> column = Column(times, leg);
    std::sort(column.begin(), column.end());
    if (n < 5) {
      baseline[leg] = column[0];
    } else if (n < 12) {
      baseline[leg] = (column[0] + column[1]) / 2;
    } else {
      // places 2 to n / 6 + 1, 1-based
      const std::size_t last = n / 6 + 1;
      double sum = 0;
      for (std::size_t place = 2; place <= last; ++place) sum += column[place - 1];
      // From 12 runners on, last is at least 3, so the divisor is at least 2. With 30 runners last
      // is 6 and places 2 to 6 are averaged; the very best time is left out.
      baseline[leg] = sum / static_cast<double>(last - 1);
    }
  }
  for (std::size_t r = 0; r < n; ++r) {
    std::vector<bool> mistake(legs, false);
    const double total = std::accumulate(times[r].begin(), times[r].end(), 0.0);
    std::vector<double> expected(legs);
    // Each pass totals only the legs the previous one left unflagged, then judges every leg
    // afresh. Baselines 100, 200, 100 and splits 110, 220, 180: the first pass expects 127.5 on
    // leg 3 and flags it, the second scales by 330 / 300 and expects 110, a loss of 70.
    for (int pass = 0; pass < 3; ++pass) {
      double own = 0;
      double base = 0;
      for (std::size_t leg = 0; leg < legs; ++leg) {
        if (mistake[leg]) continue;
        own += times[r][leg];
        base += baseline[leg];
      }
      // Stops before a division by zero when no leg counts, as in a race without legs.
      if (!(base > 0)) break;
      for (std::size_t leg = 0; leg < legs; ++leg) {
        expected[leg] = baseline[leg] * own / base;
        const double loss = times[r][leg] - expected[leg];
        // All three limits must be exceeded; a loss of exactly 20 is not flagged here, unlike in A
        // and B. The total includes the mistakes.
        mistake[leg] = loss > 0.01 * total && loss > 0.10 * expected[leg] && loss > 20;
      }
    }
    for (std::size_t leg = 0; leg < legs; ++leg) {
      out.loss[r][leg] = std::max(0.0, times[r][leg] - expected[leg]);
      out.mistake[r][leg] = mistake[leg];
    }
  }
  return out;
}

RuleOutcome RuleD(const RaceTimes& times) {
  RuleOutcome out = Empty(times);
  const std::size_t legs = Legs(times);
  std::vector<double> ideal(legs);
  for (std::size_t leg = 0; leg < legs; ++leg) {
    std::vector<double> column = Column(times, leg);
    std::sort(column.begin(), column.end());
    const std::size_t count = std::min<std::size_t>(5, column.size());
    ideal[leg] = std::accumulate(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(count), 0.0) /
                 static_cast<double>(count);
  }
  for (std::size_t r = 0; r < times.size(); ++r) {
    std::vector<double> indexes(legs);
    for (std::size_t leg = 0; leg < legs; ++leg) indexes[leg] = ideal[leg] / times[r][leg];
    const double median = MedianOf(indexes);
    for (std::size_t leg = 0; leg < legs; ++leg) {
      // The split cancels out, leaving ideal / median: an ideal of 100 and a median index of 0.8
      // give 125, whatever the runner took.
      const double errorFree = times[r][leg] * (indexes[leg] / median);
      out.loss[r][leg] = std::max(0.0, times[r][leg] - errorFree);
      // The second condition spares short legs: 40 against 31 is a ratio of 1.29 but only 9 s.
      out.mistake[r][leg] = times[r][leg] / errorFree > 1.2 && times[r][leg] - errorFree > 10;
    }
  }
  return out;
}

RuleOutcome RuleE(const RaceTimes& times) {
  RuleOutcome out = Empty(times);
  const std::vector<double> fastest = Fastest(times);
  const std::size_t legs = fastest.size();
  for (std::size_t r = 0; r < times.size(); ++r) {
    std::vector<double> ratio(legs);
    for (std::size_t leg = 0; leg < legs; ++leg) ratio[leg] = times[r][leg] / fastest[leg];
    std::vector<bool> mistake(legs, false);
    double mean = 0;
    for (int pass = 0; pass < 3; ++pass) {
      double sum = 0;
      int count = 0;
      for (std::size_t leg = 0; leg < legs; ++leg) {
        if (mistake[leg]) continue;
        sum += ratio[leg];
        ++count;
      }
      if (count == 0) break;
      mean = sum / count;
      // Dropping a flagged leg lowers the mean and can bring another over the limit. Ratios 1, 1,
      // 1, 1.3, 2 have the mean 1.26 and flag only the 2; the next mean, 1.075, flags 1.3 as well,
      // and the last is 1.
      for (std::size_t leg = 0; leg < legs; ++leg) mistake[leg] = ratio[leg] > 1.2 * mean;
    }
    for (std::size_t leg = 0; leg < legs; ++leg) {
      out.loss[r][leg] = std::max(0.0, times[r][leg] - fastest[leg] * mean);
      out.mistake[r][leg] = mistake[leg];
    }
  }
  return out;
}

}  // namespace bench
