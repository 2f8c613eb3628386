#pragma once
// Runs a program of ours and captures what it printed, for end-to-end tests.

#include <string>
#include <vector>

namespace testing_support {

struct CommandResult {
  int exitCode = -1;  ///< the exit status, or 128 + the signal that ended the program
  std::string out;    ///< standard output
  std::string err;    ///< standard error
};

/// Runs program with the arguments (no shell involved) and waits for it.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args);

/// What a fault-injection run changes about the program's surroundings.
struct RunLimits {
  std::string stdoutPath;               ///< standard output goes here (e.g. /dev/full) instead of being captured
  unsigned long long addressSpace = 0;  ///< RLIMIT_AS in bytes; 0 leaves it
  /// RLIMIT_FSIZE in bytes, with SIGXFSZ at its default (ending the program) unless the
  /// program ignores it; 0 leaves it
  unsigned long long fileSize = 0;
};

/// The same under the given limits.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args, const RunLimits& limits);

}  // namespace testing_support
