#pragma once
// The field's hot spots: for each leg (from one control to the next), pooled over every
// course that runs it, how many runners ran it, how many of them made a mistake there (with
// an interval for the rate) and their median loss.

#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "data/analysis/leg_analysis.h"

namespace analysis {

/// One leg of the field.
struct HotSpot {
  std::string course;  ///< where the controls alone do not name the leg, the caller's name of its course
  std::string from;    ///< the control the leg starts at (a code, or the caller's name for the start)
  std::string to;      ///< the control it ends at
  int runners = 0;     ///< runners with a known loss on the leg
  int mistakes = 0;    ///< of them, with a (certain) mistake there
  double rate = 0;     ///< mistakes ÷ runners
  double rateLow = 0;  ///< the rate's interval (Wilson score, kIntervalLevel)
  double rateHigh = 0;
  double medianLoss = 0;  ///< the median of the runners' losses there, seconds
};

/// The rate's interval of mistakes out of runners (Wilson score at kIntervalLevel); 0 to 1
/// for no runners.
std::pair<double, double> RateInterval(int mistakes, int runners);

/// Collects the legs of analysed runners and pools them by (from, to).
class HotSpotTally {
 public:
  /// Counts one runner's leg from → to (on course, empty where the codes name the leg); a leg
  /// whose loss is not known is not counted.
  void Add(const std::string& course, const std::string& from, const std::string& to, const LegLoss& leg);

  /// Every leg seen, the highest mistake rate first (then more runners, then from and to).
  std::vector<HotSpot> Spots() const;

 private:
  struct Tally {
    std::vector<double> losses;
    int mistakes = 0;
  };
  std::map<std::tuple<std::string, std::string, std::string>, Tally> legs_;
};

}  // namespace analysis
