/*
 * Runs a read on the calling thread while a second thread polls this process's descriptors through
 * /proc, about once a millisecond, and calls grow when the file's position reaches the offset. The
 * atomic flag tells the watcher that the read is over. The outcome needs no lock, because the
 * caller looks at it only after the join.
 */
#include "tests/support/grow_while_read.h"

#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace testing_support {

namespace {

// The position of the first descriptor of this process that names file, or -1.
long long PositionOf(const std::string& file) {
  DIR* descriptors = ::opendir("/proc/self/fd");
  if (descriptors == nullptr) return -1;
  long long position = -1;
  while (const dirent* entry = ::readdir(descriptors)) {
    if (entry->d_name[0] == '.') continue;
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    char target[PATH_MAX];
    // readlink writes no terminator, so one byte is kept free for it.
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    target[length] = '\0';
    if (file != target) continue;
    const std::string info = std::string("/proc/self/fdinfo/") + entry->d_name;
    if (FILE* in = std::fopen(info.c_str(), "r")) {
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
  // The links under /proc/self/fd hold absolute, resolved paths, so a relative path or a symlink
  // would not match in PositionOf.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return "cannot resolve " + path;
  const std::string file = resolved;
  std::free(resolved);
  enum class Outcome { kWatching, kGrown, kGrowFailed, kReadEndedFirst };
  std::atomic<bool> readEnded{false};
  Outcome outcome = Outcome::kWatching;
  std::thread watcher([&] {
    while (!readEnded.load()) {
      // PositionOf gives -1 while the file is not open, so even an offset of 0 waits for the
      // reader to open it.
      if (PositionOf(file) >= offset) {
        outcome = grow() ? Outcome::kGrown : Outcome::kGrowFailed;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    outcome = Outcome::kReadEndedFirst;
  });
  read();
  // Has to come before the join, or a watcher whose offset is not reached would keep polling.
  readEnded.store(true);
  watcher.join();
  switch (outcome) {
    case Outcome::kGrown: return {};
    case Outcome::kGrowFailed: return "growing the file failed";
    default: return "the read ended before it reached the offset";
  }
}

}  // namespace testing_support
