/*
 * Gives subcommands their common endings: parsing that may finish the run early, a guard against
 * exhausted memory, a last check of standard output and the wording of failed loads. Errors found
 * here go through Fail, which flattens the message to one line and hands back the code it was
 * given, so reporting and returning fit in one statement. The two load-message functions only
 * build text and leave printing to the caller.
 */
#include "tools/qlx_qt/command_line.h"

#include "data/formats/read_messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

namespace qlx {

std::optional<ExitCode> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11 derives CallForHelp from ParseError, so this handler must stand first; otherwise
    // --help would end as a usage error.
    std::cout << app.help();
    return ExitCode::kOk;
  } catch (const CLI::ParseError& error) {
    return Fail(ExitCode::kUsage, error.what());
  }
  return std::nullopt;
}

CLI::Validator NonEmpty() {
  // CLI11 takes an empty string from the check as acceptance and any other as the error text.
  return CLI::Validator(
      [](const std::string& value) { return value.empty() ? std::string("a value is required") : std::string(); }, "",
      "not empty");
}

ExitCode Fail(ExitCode code, const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << "qlx: " << line << '\n';
  return code;
}

ExitCode RunGuarded(CommandMain command, int argc, char** argv) {
  try {
    return command(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail(ExitCode::kFailure, kNotEnoughMemory);
  }
}

ExitCode FinishOutput(ExitCode code) {
  std::cout.flush();
  // Cleared so that a nonzero errno below comes from this fflush, not from an earlier call.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  int error = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return code;
  // A write that failed earlier left only the error mark, not its reason; the output is
  // broken anyway, so one more line end asks the system for the reason again.
  std::clearerr(stdout);
  if (error == 0 && (std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0)) error = errno;
  std::clearerr(stdout);
  Fail(ExitCode::kFailure,
       std::string("cannot write the output: ") + (error != 0 ? std::strerror(error) : "write error"));
  return ExitCode::kFailure;
}

std::string LoadFailureMessage(const std::string& path, int status, const virelka::LoadError& error) {
  virelka::LoadError shown = error;
  if (shown.line <= 0 && status > 0 &&
      (shown.failure == virelka::LoadFailure::kNone || shown.failure == virelka::LoadFailure::kBadLine)) {
    shown.line = status;
  }
  return formats::ReadErrorMessage(shown, path, formats::MessageLanguage::kEnglish);
}

std::string TavrinoFailureMessage(const tavrino::LoadOutcome& outcome, const std::string& path) {
  const formats::ReadFailure failure = outcome.error.failure;
  // Tavrino's own format error, in qlx's English, with the reason the program gives.
  if (outcome.status == tavrino::LoadOutcome::Status::kFormatError && failure != formats::ReadFailure::kNoRunners &&
      failure != formats::ReadFailure::kEmpty) {
    return tavrino::LoadFailureMessage(outcome, path, formats::MessageLanguage::kEnglish);
  }
  formats::ReadError error = outcome.error;
  // The status overrides whatever failure the reader recorded.
  if (outcome.status == tavrino::LoadOutcome::Status::kOutOfMemory) error.failure = formats::ReadFailure::kOutOfMemory;
  return formats::ReadErrorMessage(error, path, formats::MessageLanguage::kEnglish);
}

}  // namespace qlx
