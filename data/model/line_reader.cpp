#include "data/model/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace virelka {

namespace {

// Large enough that the system calls and the moves of a partial line cost little, small
// enough that a chunk is still in the cache while its lines are read.
constexpr std::size_t kChunkSize = 256 * 1024;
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
  const auto notRegular = [](const struct stat& s) { return S_ISDIR(s.st_mode) ? EISDIR : EINVAL; };
  if (::stat(path, &info) != 0) {
    m_openError = errno;
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    m_openError = notRegular(info);
    return false;
  }
  m_tooLarge = false;
  if (static_cast<std::uint64_t>(info.st_size) > virelka::kMaxFileBytes) {
    m_openError = EFBIG;
    m_tooLarge = true;
    return false;
  }
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    m_openError = errno;
    return false;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    m_openError = S_ISREG(info.st_mode) ? errno : notRegular(info);
    ::close(fd);
    return false;
  }
  m_openError = 0;
  m_fd = fd;
  m_ended = false;
  m_buffer.resize(kChunkSize + 1);
  m_pos = m_end = m_scanned = 0;
  m_bytesRead = 0;
  return true;
}

bool LineReader::StopTooLarge() {
  m_tooLarge = true;
  m_ended = true;
  m_pos = m_end = m_scanned = 0;
  return false;
}

bool LineReader::Fill() {
  if (m_ended || m_fd < 0) return false;
  // Only the line being cut stays: move it to the front, and make room when it alone
  // fills the buffer (one line in memory at a time, however long).
  const std::size_t kept = m_end - m_pos;
  if (m_pos > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
    m_scanned -= m_pos;
    m_pos = 0;
    m_end = kept;
  }
  if (kept > virelka::kMaxLineBytes) return StopTooLarge();
  if (m_buffer.size() - 1 - m_end < kChunkSize / 2) m_buffer.resize(2 * (m_buffer.size() - 1) + 1);
  for (;;) {
    char* const space = m_buffer.data() + m_end;
    const ssize_t n = ::read(m_fd, space, m_buffer.size() - 1 - m_end);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_ended = true;
      return false;
    }
    // The end mark ends the input where it stands; nothing after it is ever read.
    const auto count = static_cast<std::size_t>(n);
    m_bytesRead += count;
    if (m_bytesRead > virelka::kMaxFileBytes) return StopTooLarge();
    if (const void* mark = std::memchr(space, kEndOfInput, count)) {
      m_end += static_cast<std::size_t>(static_cast<const char*>(mark) - space);
      m_ended = true;
      return true;
    }
    m_end += count;
    return true;
  }
}

bool LineReader::Next(std::string_view& line) {
  for (;;) {
    char* const begin = m_buffer.data() + m_pos;
    char* const scanFrom = m_buffer.data() + m_scanned;
    auto* lf = m_scanned < m_end ? static_cast<char*>(std::memchr(scanFrom, '\n', m_end - m_scanned)) : nullptr;
    if (lf != nullptr) {
      if (static_cast<std::size_t>(lf - begin) > virelka::kMaxLineBytes) return StopTooLarge();
      char* lineEnd = lf;
      if (lineEnd != begin && lineEnd[-1] == '\r') --lineEnd;
      *lineEnd = '\0';
      line = std::string_view(begin, static_cast<std::size_t>(lineEnd - begin));
      m_pos = m_scanned = static_cast<std::size_t>(lf - m_buffer.data()) + 1;
      return true;
    }
    m_scanned = m_end;
    if (!Fill()) {
      // The last line needs no line end; the byte kept beyond the data takes its NUL.
      if (m_tooLarge || m_pos == m_end) return false;
      m_buffer[m_end] = '\0';
      line = std::string_view(m_buffer.data() + m_pos, m_end - m_pos);
      m_pos = m_scanned = m_end;
      return true;
    }
  }
}

bool LineReader::Next(std::string& line) {
  std::string_view view;
  if (!Next(view)) {
    line.clear();
    return false;
  }
  line.assign(view);
  return true;
}

}  // namespace virelka
