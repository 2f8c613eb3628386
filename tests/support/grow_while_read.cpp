#include "tests/support/grow_while_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

enum ChildExit { kGrown = 0, kGrowFailed = 3, kReadEndedFirst = 4, kCannotWatch = 5 };

// The position of the first descriptor of process pid that names file, or -1.
long long PositionOf(pid_t pid, const char* file) {
  char folder[64];
  std::snprintf(folder, sizeof folder, "/proc/%d/fd", static_cast<int>(pid));
  DIR* descriptors = ::opendir(folder);
  if (descriptors == nullptr) return -1;
  long long position = -1;
  while (const dirent* entry = ::readdir(descriptors)) {
    if (entry->d_name[0] == '.') continue;
    char link[PATH_MAX + 64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "%s/%s", folder, entry->d_name);
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) continue;
    target[length] = '\0';
    if (std::strcmp(target, file) != 0) continue;
    char info[PATH_MAX + 64];
    std::snprintf(info, sizeof info, "/proc/%d/fdinfo/%s", static_cast<int>(pid), entry->d_name);
    if (FILE* in = std::fopen(info, "r")) {
      long long at = -1;
      if (std::fscanf(in, "pos: %lld", &at) == 1) position = at;
      std::fclose(in);
    }
    if (position >= 0) break;
  }
  ::closedir(descriptors);
  return position;
}

}  // namespace

std::string GrowWhileRead(const std::string& path, off_t offset, const std::function<bool()>& grow,
                          const std::function<void()>& read) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return "cannot resolve " + path;
  const std::string file = resolved;
  std::free(resolved);
  int done[2];
  if (::pipe(done) != 0) return "no pipe";
  const pid_t reader = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(done[1]);
    pollfd finished{done[0], POLLIN, 0};
    for (;;) {
      if (PositionOf(reader, file.c_str()) >= offset) _exit(grow() ? kGrown : kGrowFailed);
      // Sleeps a little between looks, and ends when the read has ended.
      if (::poll(&finished, 1, 1) != 0) _exit(kReadEndedFirst);
    }
  }
  ::close(done[0]);
  read();
  ::close(done[1]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the watching child failed";
  switch (WEXITSTATUS(status)) {
    case kGrown: return {};
    case kGrowFailed: return "growing the file failed";
    case kReadEndedFirst: return "the read ended before it reached the offset";
    default: return "the child could not watch the read";
  }
}

}  // namespace testing_support
