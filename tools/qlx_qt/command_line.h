#pragma once
// What every qlx subcommand shares: exit codes, option parsing and the one-line messages.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "window/model/load_error.h"
#include "tableviewer/core/event_file.h"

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

/// The message of a command that ran out of memory.
inline constexpr const char* kNotEnoughMemory = "not enough memory";

/// A check that refuses an empty option value (CLI11 would read it as 0).
CLI::Validator NonEmpty();

/// Prints a one-line message "qlx: message" to stderr and returns code.
ExitCode Fail(ExitCode code, const std::string& message);

/// Runs a command; memory running out anywhere in it ends it with the one-line message
/// "not enough memory" and kFailure instead of an abort. Files it writes are replaced only
/// when complete, so nothing of the user's is lost then.
ExitCode RunGuarded(CommandMain command, int argc, char** argv);

/// Flushes standard output and checks that everything printed reached it: a full disk or
/// a closed pipe behind it turns code into kFailure with the system's reason on stderr.
ExitCode FinishOutput(ExitCode code);

/// The one-line message of a failed Virelka load of path (Load's status and lastError), in
/// the readers' English words.
std::string LoadFailureMessage(const std::string& path, int status, const virelka::LoadError& error);

/// The one-line message of a failed Tavrino load of path: the readers' English words, but
/// Tavrino's own "Ошибка в формате файла" (with its reason) for a file it takes as malformed.
std::string TavrinoFailureMessage(const tavrino::LoadOutcome& outcome, const std::string& path);

}  // namespace qlx
