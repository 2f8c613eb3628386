/*
 * Starts a program with fork and execv and returns its status and output. The child sends its
 * output to files in a temporary folder, sets the limits and then becomes the program; the parent
 * waits first and reads the files afterwards. With files instead of pipes, a long output cannot
 * block the child while the parent waits.
 */
#include "tests/support/run_command.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"

namespace testing_support {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args) {
  return RunCommand(program, args, RunLimits{});
}

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args, const RunLimits& limits) {
  TempDir capture;
  const std::string outPath = capture.File("out");
  const std::string errPath = capture.File("err");
  CommandResult result;
  const pid_t pid = fork();
  if (pid == 0) {
    // With a stdoutPath the capture file is not created, and result.out stays empty.
    const std::string& outTarget = limits.stdoutPath.empty() ? outPath : limits.stdoutPath;
    const int out = open(outTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    if (limits.fileSize != 0) {
      // The signal's default, whatever the test's own: the program must ignore it itself.
      signal(SIGXFSZ, SIG_DFL);
      const rlimit size{limits.fileSize, limits.fileSize};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    if (limits.addressSpace != 0) {
      const rlimit space{limits.addressSpace, limits.addressSpace};
      setrlimit(RLIMIT_AS, &space);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv fails. _exit skips destructors and exit handlers, so the child does not
    // remove the parent's folder.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by signal 9 gives 128 + 9 = 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  result.out = ReadAll(outPath);
  result.err = ReadAll(errPath);
  return result;
}

}  // namespace testing_support
