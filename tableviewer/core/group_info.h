#pragma once
// One group of a loaded file, as its group line gives it.

#include <optional>
#include <string>
#include <string_view>

namespace tavrino {

/// A group line's fields and the range of its runner lines. Texts are Windows-1251.
struct GroupInfo {
  std::string GroupName;                    ///< first comma field after the '#', as written
  std::optional<std::string> ControlsText;  ///< second field as written; absent without a comma
  std::optional<std::string> LengthText;    ///< third field as written; absent without a second comma
  int FirstLine = 0;                        ///< 0-based index of the line after the group line
  int LastLine = -1;                        ///< 0-based index of the group's last runner line
  std::optional<int> ColumnCount;           ///< controls + 3, set by BuildGroupTables; absent without runners

  /// Number of runner lines (LastLine − FirstLine + 1, at least 0).
  int RunnerCount() const { return LastLine >= FirstLine ? LastLine - FirstLine + 1 : 0; }
};

/// True for a line that starts a group: not empty and beginning with '#'.
bool IsGroupLine(std::string_view line);

/// The fields of a group line (the '#' included): up to three comma fields, untrimmed;
/// text after a third comma is ignored. FirstLine and LastLine are left to the caller.
GroupInfo ReadGroupLine(std::string_view line);

/// The number of controls announced by a ControlsText: blanks and control characters removed
/// at both ends, then the leading decimal digits ("12 КП" gives 12). Absent text, or text that
/// does not begin with a digit, gives 0; numbers too large for an int saturate at its maximum.
int NumberOfControls(const std::optional<std::string>& controlsText);

}  // namespace tavrino
