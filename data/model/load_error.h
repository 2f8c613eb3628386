#pragma once
// Why a results file did not load: the reason beside Load's return value, for the
// messages the programs and qlx show.

#include <string>

namespace virelka {

/// The kind of a failed load.
enum class LoadFailure {
  kNone,         ///< loaded
  kCannotOpen,   ///< the path is missing, unreadable or not a regular file (see systemError)
  kEmpty,        ///< the file holds no line
  kBadLine,      ///< a version, header, title or group line is not accepted (see line)
  kTooLarge,     ///< the file or one of its lines passes the reader's limits
  kOutOfMemory,  ///< memory ran out while reading
  kNotResults,   ///< a known format, but not a result list (a start list, course data ...)
  kBadContent,   ///< the file's own syntax is broken (see line, column and detail)
};

/// What made the last load fail; failure is kNone after a successful load.
struct LoadError {
  LoadFailure failure = LoadFailure::kNone;
  int line = 0;         ///< 1-based line of the fault, 0 when none applies
  int column = 0;       ///< 1-based column, 0 when none applies
  int systemError = 0;  ///< errno of a failed open or read, 0 when none applies
  std::string detail;   ///< UTF-8 detail of the format's reader (may be empty)
};

}  // namespace virelka
