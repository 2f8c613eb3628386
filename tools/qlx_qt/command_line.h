#pragma once
// What every qlx subcommand shares: exit codes, option parsing and the one-line messages.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace qlx {

enum class ExitCode : int {
  kOk = 0,       ///< done
  kFailure = 1,  ///< the input was refused or the work failed; a one-line message on stderr
  kUsage = 2,    ///< the command line is wrong; a one-line message on stderr
};

/// A subcommand: its arguments start after the command's own name.
using CommandMain = ExitCode (*)(int argc, char** argv);

/// Parses argv into app. On a usage error prints one line to stderr and returns kUsage;
/// on --help prints the help and returns kOk; otherwise returns nothing.
std::optional<ExitCode> ParseCommandLine(CLI::App& app, int argc, char** argv);

/// Prints a one-line message "qlx: message" to stderr and returns code.
ExitCode Fail(ExitCode code, const std::string& message);

/// Why a results file at path could not be read at all (Virelka's reader answered -1), for
/// the one-line message: nothing there, a folder, no regular file, the system's refusal, or
/// a file without any line. Looks at the path only; never opens anything but a regular file.
std::string UnreadableReason(const std::string& path);

}  // namespace qlx
