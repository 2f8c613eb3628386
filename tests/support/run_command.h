#pragma once
// Runs a program of ours and captures what it printed, for end-to-end tests.

#include <string>
#include <vector>

namespace testing_support {

struct CommandResult {
  int exitCode = -1;
  std::string out;  ///< standard output
  std::string err;  ///< standard error
};

/// Runs program with the arguments (no shell involved) and waits for it.
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args);

}  // namespace testing_support
