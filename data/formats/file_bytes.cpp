#include "data/formats/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace formats {
namespace {

bool Fail(ReadError& error, ReadFailure failure, int systemError) {
  error.failure = failure;
  error.systemError = systemError;
  return false;
}

}  // namespace

namespace {

// Reads the regular file at path into bytes: at most most bytes when start is set (the
// rest is left unread), else the whole file, refused as too large past kMaxFileBytes.
bool ReadRegularFile(const char* path, std::string& bytes, ReadError& error, bool start, std::size_t most) {
  bytes.clear();
  struct stat info {};
  if (::stat(path, &info) != 0) return Fail(error, ReadFailure::kCannotOpen, errno);
  // A FIFO or a device could block or never end; only plain files are read.
  if (!S_ISREG(info.st_mode))
    return Fail(error, ReadFailure::kCannotOpen, S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile);
  if (!start && static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
    return Fail(error, ReadFailure::kTooLarge, 0);
  }
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Fail(error, ReadFailure::kCannotOpen, errno);
  bool ok = true;
  try {
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), most));
    char chunk[1 << 16];
    while (bytes.size() < most || !start) {
      const std::size_t wanted = start ? std::min(sizeof chunk, most - bytes.size()) : sizeof chunk;
      const ssize_t n = ::read(fd, chunk, wanted);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = Fail(error, ReadFailure::kCannotOpen, errno);
        break;
      }
      if (n == 0) break;
      // The size at open may not hold while reading (a growing file): counted here too.
      if (!start && bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
        ok = Fail(error, ReadFailure::kTooLarge, 0);
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    ok = Fail(error, ReadFailure::kOutOfMemory, 0);
  }
  ::close(fd);
  if (!ok) bytes = std::string();
  return ok;
}

}  // namespace

bool ReadFileBytes(const char* path, std::string& bytes, ReadError& error) {
  return ReadRegularFile(path, bytes, error, false, kMaxFileBytes);
}

bool ReadFileStart(const char* path, std::size_t most, std::string& bytes, ReadError& error) {
  return ReadRegularFile(path, bytes, error, true, most);
}

}  // namespace formats
