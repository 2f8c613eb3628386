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
};

/// What made a read fail; failure is kNone after a successful read.
struct ReadError {
  ReadFailure failure = ReadFailure::kNone;
  int line = 0;                ///< 1-based line of the fault, 0 when none applies
  int column = 0;              ///< 1-based column (in bytes), 0 when none applies
  int systemError = 0;         ///< errno of a failed open or read
  std::string detail;          ///< UTF-8 words for the user
  std::string missingColumns;  ///< a CSV header's missing columns, comma-separated
};

}  // namespace formats
