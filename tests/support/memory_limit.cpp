/*
 * Caps the address space with RLIMIT_AS so that tests can make memory run out, either in this
 * process while an object lives or in a forked child. The limit counts the whole mapped size, so
 * both ways add the headroom to what is in use at that moment. A generated file with many runners
 * gives such tests something large to load.
 */
#include "tests/support/memory_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/qlx_builder.h"

namespace testing_support {
namespace {

// The address space the process holds now, from /proc/self/statm (in pages).
unsigned long long AddressSpaceInUse() {
  // The first field of statm is the total size in pages: 1000 pages of 4096 bytes give 4,096,000.
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

std::string AddressSpaceLimitSkipReason() {
#if defined(__SANITIZE_ADDRESS__)
  return "AddressSanitizer cannot run under an address-space limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return "AddressSanitizer cannot run under an address-space limit";
#endif
#endif
  return {};
}

std::string WriteManyRunners(const std::string& path, int runners) {
  std::string text = "Version 1\n@NAME 1,26\n@RESULT 27,8\n@SPLITS 36\nLarge\n#M21,3 KP,4.200 km\n";
  const std::string runner = "Ivanov Ivan                0:25:10 6:05 7:12 5:40 6:13\n";
  text.reserve(text.size() + static_cast<std::size_t>(runners) * runner.size());
  for (int i = 0; i < runners; ++i) text += runner;
  WriteBytes(path, text);
  return path;
}

AddressSpaceHeadroom::AddressSpaceHeadroom(unsigned long long headroom) {
  rlimit space{};
  ::getrlimit(RLIMIT_AS, &space);
  m_previous = space.rlim_cur;
  space.rlim_cur = AddressSpaceInUse() + headroom;
  ::setrlimit(RLIMIT_AS, &space);
}

AddressSpaceHeadroom::~AddressSpaceHeadroom() {
  rlimit space{};
  ::getrlimit(RLIMIT_AS, &space);
  space.rlim_cur = m_previous;
  ::setrlimit(RLIMIT_AS, &space);
}

int RunWithMemoryHeadroom(unsigned long long headroom, const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    const unsigned long long limit = AddressSpaceInUse() + headroom;
    const rlimit space{limit, limit};
    // 126 reports that the limit could not be set, which keeps it apart from check's own values.
    if (::setrlimit(RLIMIT_AS, &space) != 0) _exit(126);
    _exit(check());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by SIGABRT (6), as after an uncaught std::bad_alloc, gives 128 + 6 = 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testing_support
