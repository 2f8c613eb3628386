#pragma once
// Why a results file in one of the formats did not read.

#include <string>

namespace formats {

/// The kind of a failed read.
enum class ReadFailure {
  kNone,         ///< read
  kCannotOpen,   ///< missing, unreadable or not a regular file (see systemError)
  kTooLarge,     ///< larger than kMaxFileBytes
  kOutOfMemory,  ///< memory ran out while reading
  kNotResults,   ///< a known format, but not a result list (a start list, course data ...)
  kBadContent,   ///< the format's own syntax is broken, or needed parts are missing
  kEmpty,        ///< the file holds no byte (or no line)
  kBadLine,      ///< a QLX version, header, title or group line is not accepted (see line)
  kNoRunners,    ///< the file reads, but yields no runner at all
};

/// systemError of a kCannotOpen for a path that names a pipe, device or socket (refused
/// before it is opened); every other value is an errno.
inline constexpr int kNotRegularFile = -1;

/// What made a read fail; failure is kNone after a successful read. The one failure of
/// every reader (the formats', Virelka's and Tavrino's QLX readers); its words are in
/// read_messages.h.
struct ReadError {
  ReadFailure failure = ReadFailure::kNone;
  int line = 0;                ///< 1-based line of the fault, 0 when none applies
  int column = 0;              ///< 1-based column (in bytes), 0 when none applies
  int systemError = 0;         ///< errno of a failed open or read, or kNotRegularFile
  std::string detail;          ///< UTF-8 words for the user
  std::string missingColumns;  ///< a CSV header's missing columns, comma-separated
  /// kNoRunners of a file whose runners have valid results but no known leg time (a chart
  /// has nothing of them to compare): how many; 0 when the file holds no such runner.
  int runnersWithoutLegs = 0;
  /// kNoRunners of a file whose runners have no valid result (a live list before the
  /// finishes): how many; 0 when the file holds none.
  int runnersWithoutResult = 0;
};

}  // namespace formats
