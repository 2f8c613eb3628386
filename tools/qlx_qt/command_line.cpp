#include "tools/qlx_qt/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    std::cout << app.help();
    return ExitCode::kOk;
  } catch (const CLI::ParseError& error) {
    return Fail(ExitCode::kUsage, error.what());
  }
  return std::nullopt;
}

CLI::Validator NonEmpty() {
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
  switch (error.failure) {
    case virelka::LoadFailure::kTooLarge:
      // An XML file within the size limit whose tree would take too much memory says so.
      if (status <= 0 && !error.detail.empty()) return "'" + path + "' is too large: " + error.detail;
      return "'" + path + "' is too large" + (status > 0 ? " at line " + std::to_string(status) : std::string()) +
             ": a results file holds at most 1 GiB, a line at most 16 MiB";
    case virelka::LoadFailure::kOutOfMemory: return std::string(kNotEnoughMemory) + " to read '" + path + "'";
    default: break;
  }
  if (status < 0) return "cannot read '" + path + "' as a results file: " + UnreadableReason(path);
  // The readers of the other formats say what is wrong: not a result list, a missing column.
  if (!error.detail.empty()) return "'" + path + "': line " + std::to_string(status) + ": " + error.detail;
  return "'" + path + "': line " + std::to_string(status) + " is not accepted";
}

std::string FormatErrorText(const tavrino::LoadOutcome& outcome) {
  return outcome.formatDetail.empty() ? "Ошибка в формате файла" : "Ошибка в формате файла: " + outcome.formatDetail;
}

std::string UnreadableReason(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? "there is no such file" : std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file (a pipe, device or socket)";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "it holds no line";
}

}  // namespace qlx
