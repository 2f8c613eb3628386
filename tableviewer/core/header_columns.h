#pragma once
// The column positions that a results file's header lines give.

#include <optional>
#include <string_view>

namespace tavrino {

/// Where the result and the leg times stand in a runner line: 1-based byte columns, as the
/// header lines "@RESULT column,width" and "@SPLITS column" give them.
struct RunnerColumns {
  int resultColumn = 0;
  int resultWidth = 0;
  int splitsColumn = 0;
  friend bool operator==(const RunnerColumns&, const RunnerColumns&) = default;
};

/// Collects the header lines of a file, line by line, up to its first group line. A later
/// header line overrides an earlier one with the same keyword; lines that do not read as a
/// header line are passed over.
class HeaderColumnsReader {
 public:
  /// Looks at one line before the first group line.
  void Take(std::string_view line);
  /// The columns, when the file gave a result column and width and a splits column, each
  /// at least 1; nothing otherwise.
  std::optional<RunnerColumns> Columns() const;

 private:
  std::optional<int> m_resultColumn;
  std::optional<int> m_resultWidth;
  std::optional<int> m_splitsColumn;
};

}  // namespace tavrino
