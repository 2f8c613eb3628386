/*
 * Collects appended bytes in one pending string and moves them to an unnamed temporary file
 * whenever the next piece would take them past a chunk. The stream is the first m_fileBytes bytes
 * of the file followed by m_pending, and the reader crosses from one to the other by offset alone.
 * Once a file cannot be made or written, m_memoryOnly stops further writes and the pending string
 * simply grows.
 */
#include "platform/xlsx/spill_buffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/automation/error.h"

namespace platform::automation {
namespace {

constexpr std::size_t kChunk = 1 << 20;

// An unnamed file in the temporary folder, gone when closed; -1 when none can be made.
int OpenTemporary() {
  const char* folder = std::getenv("TMPDIR");
  std::string base = folder && *folder ? folder : "/tmp";
  int fd = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // Reached when the folder's file system refuses O_TMPFILE, for instance; mkstemp puts the real
  // name into path, which unlink then removes while the descriptor keeps the file alive.
  std::string path = base + "/sheet-XXXXXX";
  fd = ::mkstemp(path.data());
  if (fd >= 0) ::unlink(path.c_str());
  return fd;
}

}  // namespace

SpillBuffer::~SpillBuffer() {
  if (m_fd >= 0) ::close(m_fd);
}

SpillBuffer::SpillBuffer(SpillBuffer&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_memoryOnly(other.m_memoryOnly),
      m_fileBytes(std::exchange(other.m_fileBytes, 0)),
      m_pending(std::move(other.m_pending)) {}

SpillBuffer& SpillBuffer::operator=(SpillBuffer&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
    m_memoryOnly = other.m_memoryOnly;
    m_fileBytes = std::exchange(other.m_fileBytes, 0);
    m_pending = std::move(other.m_pending);
  }
  return *this;
}

void SpillBuffer::Append(const char* bytes, std::size_t count) {
  // The bytes waiting for the file stay within one chunk, which never grows.
  if (!m_memoryOnly && !m_pending.empty() && m_pending.size() + count > kChunk) WriteOut();
  if (m_pending.capacity() < kChunk) m_pending.reserve(kChunk);
  m_pending.append(bytes, count);
}

void SpillBuffer::Release() {
  if (!m_memoryOnly && !m_pending.empty()) WriteOut();
  if (m_pending.empty()) {
    // Swapping with a new string frees the chunk's room, which the clear() in WriteOut keeps for
    // the next Append.
    std::string().swap(m_pending);
  } else {
    m_pending.shrink_to_fit();
  }
}

void SpillBuffer::WriteOut() {
  if (m_fd < 0) {
    m_fd = OpenTemporary();
    if (m_fd < 0) {
      // Without a temporary file the bytes stay in memory, as a small sheet's do.
      m_memoryOnly = true;
      return;
    }
  }
  std::size_t done = 0;
  while (done < m_pending.size()) {
    const ssize_t wrote =
        ::pwrite(m_fd, m_pending.data() + done, m_pending.size() - done, static_cast<off_t>(m_fileBytes + done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A full temporary folder or a file size limit: the bytes from here on stay in
      // memory, and those already in the file are read from it.
      m_memoryOnly = true;
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // Counted only after the whole of m_pending is written: after a failure halfway, m_pending still
  // holds everything from m_fileBytes on, and the part that reached the file is not read.
  m_fileBytes += m_pending.size();
  m_pending.clear();
}

bool SpillBuffer::Reader::Read(char* out, std::size_t count) {
  // Too few bytes left also gives false, before out or the offset changes.
  if (count > m_buffer.Size() - std::min(m_offset, m_buffer.Size())) return false;
  while (count > 0) {
    if (m_offset >= m_buffer.m_fileBytes) {
      // The size check above ensures that m_pending holds all count bytes still wanted.
      std::memcpy(out, m_buffer.m_pending.data() + (m_offset - m_buffer.m_fileBytes), count);
      m_offset += count;
      return true;
    }
    if (m_offset < m_chunkStart || m_offset >= m_chunkStart + m_chunk.size()) {
      m_chunkStart = m_offset;
      m_chunk.resize(std::min(kChunk, m_buffer.m_fileBytes - m_offset));
      std::size_t done = 0;
      while (done < m_chunk.size()) {
        const ssize_t got =
            ::pread(m_buffer.m_fd, m_chunk.data() + done, m_chunk.size() - done, static_cast<off_t>(m_offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
          // A read of 0 bytes means the file is shorter than m_fileBytes and sets no errno, hence
          // EIO.
          const int error = got < 0 ? errno : EIO;
          throw Error(std::string("the sheet's temporary file could not be read: ") + std::strerror(error), error);
        }
        done += static_cast<std::size_t>(got);
      }
    }
    // A request may straddle chunks: 10 bytes at offset 1048570 take 6 from a first full chunk,
    // and the next round takes 4 from the following chunk or m_pending.
    const std::size_t available = std::min(count, m_chunkStart + m_chunk.size() - m_offset);
    std::memcpy(out, m_chunk.data() + (m_offset - m_chunkStart), available);
    out += available;
    m_offset += available;
    count -= available;
  }
  return true;
}

}  // namespace platform::automation
