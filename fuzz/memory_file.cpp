/*
 * Holds one anonymous memory file per object and rewrites it in place, so its /proc path stays the
 * same for every input.
 */
#include "fuzz/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace fuzzing {

MemoryFile::MemoryFile() {
  m_fd = ::memfd_create("qlx-input", MFD_CLOEXEC);
  if (m_fd >= 0) m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool MemoryFile::Assign(std::string_view bytes) {
  if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may be short, so each round resumes at offset done.
    const ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace fuzzing
