#include "data/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kEndOfInput = '\x1A';

}  // namespace

LineReader::~LineReader() {
  if (m_fd >= 0) ::close(m_fd);
}

bool LineReader::Open(const char* path) {
  // A FIFO or a device is refused from its name, before anything opens it: opening a
  // device can already act on it. O_NONBLOCK keeps the open itself from waiting should the
  // name change in between, and the type check on the opened descriptor catches that.
  struct stat info {};
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_ended = false;
  m_buffer.resize(kBufferSize);
  m_pos = m_end = 0;
  return true;
}

bool LineReader::Fill() {
  if (m_ended || m_fd < 0) return false;
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buffer.data(), m_buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_ended = true;
      return false;
    }
    m_pos = 0;
    m_end = static_cast<std::size_t>(n);
    return true;
  }
}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool any = false;  // a byte or the LF was read
  for (;;) {
    if (m_pos == m_end && !Fill()) return any;
    const char* begin = m_buffer.data() + m_pos;
    const std::size_t available = m_end - m_pos;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', available));
    const char* eof = static_cast<const char*>(std::memchr(begin, kEndOfInput, lf ? static_cast<std::size_t>(lf - begin) : available));
    if (eof != nullptr) {
      line.append(begin, eof);
      m_ended = true;
      m_pos = m_end;
      return any || eof != begin;
    }
    if (lf != nullptr) {
      line.append(begin, lf);
      m_pos += static_cast<std::size_t>(lf - begin) + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.append(begin, available);
    m_pos = m_end;
    any = any || available > 0;
  }
}
