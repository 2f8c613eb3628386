#pragma once
// The computed table of one group: times, places and slow marks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tableviewer/core/split_time.h"

namespace tavrino {

/// Rows 0 to R: row 0 is the best row, row r ≥ 1 the runner on the group's r-th runner line.
/// Every row has 4·C + 5 entries: 0 the name, 1 the result, 2 its place, 3 the leg-1 time,
/// 4 its place, then for k = 1..C: 4k+1 the time of leg k+1, 4k+2 its place (negative when
/// slow), 4k+3 the cumulative time after leg k+1, 4k+4 its place. The best row holds the best
/// leg times at 3 and 4k+1 and 0 elsewhere. A group without runners has the best row alone,
/// with no entries. A runner without a result (MissingTime), or one running out of
/// competition, is never ranked: all its places are 0, its legs are never a best and never
/// slow, and the grid lists it after every ranked runner. A missing time of a ranked runner
/// has no place either (0) and is never slow.
struct GroupTable {
  int controls = 0;                            ///< C
  std::size_t entryCount = 0;                  ///< 4·C + 5, or 0 for a group without runners
  std::vector<std::string> names;              ///< entry 0 of every row (the best row's is empty)
  std::vector<double> values;                  ///< row-major (R + 1) × entryCount; entry 0 of each row unused
  std::map<int, std::string> statuses;         ///< by row: the result column's text of an unranked runner, when any
  std::vector<std::string> clubs;              ///< by row, the best row's empty; empty when the file names no clubs
  std::vector<std::uint8_t> outOfCompetition;  ///< by row, 1 for a runner with a result who is not ranked; may be empty
  bool tenths = false;                         ///< the file gives tenths of a second, and the texts show them

  /// Number of rows, the best row included.
  int RowCount() const { return static_cast<int>(names.size()); }
  /// Number of runners, R.
  int RunnerCount() const { return RowCount() - 1; }
  /// Entry 1 or more of a row: a time or a place.
  double At(int row, std::size_t entry) const { return values[static_cast<std::size_t>(row) * entryCount + entry]; }
  double& At(int row, std::size_t entry) { return values[static_cast<std::size_t>(row) * entryCount + entry]; }
  /// A place entry (an even entry from 2 on) as an integer.
  int Place(int row, std::size_t entry) const { return static_cast<int>(At(row, entry)); }
  const std::string& Name(int row) const { return names[static_cast<std::size_t>(row)]; }
  /// Whether the runner of a row (1 or more) has a result and so takes part in the places.
  bool IsRanked(int row) const {
    return At(row, 1) < MissingTime &&
           (outOfCompetition.empty() || outOfCompetition[static_cast<std::size_t>(row)] == 0);
  }
  /// The club of a row's runner, empty when none is known.
  const std::string& Club(int row) const {
    static const std::string kNone;
    return clubs.empty() ? kNone : clubs[static_cast<std::size_t>(row)];
  }
};

}  // namespace tavrino
