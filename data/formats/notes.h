#pragma once
// Data-quality notes: what a reader or an import skipped, repaired or found odd in a results
// file. Nothing is dropped or repaired without one; each program lists them in its window
// and qlx gives them as a "notes" array.

#include <string>
#include <vector>

namespace formats {

/// What a note says. Append new kinds at the end; NoteText gives every kind its words.
enum class NoteKind {
  kMembersNotRead,             ///< relay team members the reader could not read
  kFinishUnitDropped,          ///< a control punched at every finisher's finish time, dropped
  kResultNotFinishMinusStart,  ///< the result is not the finish punch less the start
  kBackwardsSplit,             ///< a leg of 0 s or less, taken as unknown
  kOkWithMissingPunches,       ///< a valid result with punches missing
  kInvalidBytesReplaced,       ///< bytes that were not valid UTF-8, replaced by U+FFFD
  kEmptyMemberSkipped,         ///< an empty relay member, no runner made of it
  kRunnersWithoutLegs,         ///< runners with no known leg time, not offered for comparison
  kOther,                      ///< detail says it all
  kTextReadInCodePage,         ///< a file without any UTF-8 character read in a code page it does not declare
  kTimesFromTeamStart,         ///< relay runners whose times the file counts from the team's start
  kLegacyTextRead,             ///< text fields of a UTF-8 file read in a legacy code page
  kEmptyRowsSkipped,           ///< rows of empty fields alone, skipped
  kRunnersWithFewerSplits,     ///< rows that give fewer splits than their course has controls
  kTimesNotRead,               ///< runners with a result or punch text that is no time, taken as missing
  /// a control whose clock looks off: detail is the control, count the estimated seconds
  /// (> 0: the legs into it are longer, its clock is fast; < 0: slow); never corrected
  kClockOffset,
  kRowsCutShort,  ///< rows that end before their class's column, as the last one of a file cut short
  /// course variant names that do not tell the courses apart, dropped: count is the names
  kVariantNamesDropped,
  /// controls listed by code, put in the order of their times: detail is the codes in that order
  kControlsOrderedByTime,
  kRepeatedPunchesDropped,  ///< runners with a control punched twice in a row, the repeat dropped
  kOkWithoutTime,           ///< runners whose status is valid but who have no time: no result yet
  /// a course of more controls than the split chart shows (count): the chart shows the first
  /// detail of them, the later ones inside the leg to the finish
  kControlsBeyondChart,
};

/// One note: its kind, where it applies (class and runner, either may be empty) and how
/// often (count, 1 for a single case). detail carries numbers or words a kind needs (UTF-8).
struct Note {
  NoteKind kind = NoteKind::kOther;
  std::string className;
  std::string runnerName;
  std::string detail;
  int count = 1;

  bool operator==(const Note&) const = default;
};

/// The language of a note's words.
enum class NoteLanguage { kEnglish, kRussian };

/// The note as one sentence for the user, UTF-8.
std::string NoteText(const Note& note, NoteLanguage language);

/// "3 notes" / «3 замечания», with the plural the count takes.
std::string NoteCountText(std::size_t count, NoteLanguage language);

}  // namespace formats
