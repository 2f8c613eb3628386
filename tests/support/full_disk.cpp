/*
 * Gives a test a tmpfs small enough to run out of space. The constructor makes a uniquely named
 * folder and mounts on it, keeping a skip reason if either step fails. The destructor undoes only
 * the steps that succeeded, using the path and the mounted flag to tell.
 */
#include "tests/support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace testing_support {

TinyDisk::TinyDisk(unsigned kilobytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "virelka-disk-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    m_skipReason = std::string("no folder for the disk: ") + std::strerror(errno);
    return;
  }
  m_path = pattern;
  const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
  if (::mount("tmpfs", m_path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    m_skipReason = std::string("a tmpfs cannot be mounted here (root is needed): ") + std::strerror(errno);
    return;
  }
  m_mounted = true;
}

TinyDisk::~TinyDisk() {
  if (m_mounted) ::umount2(m_path.c_str(), MNT_DETACH);
  if (!m_path.empty()) ::rmdir(m_path.c_str());
}

void TinyDisk::Fill() const {
  const int fd = ::open(File("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string block(512, 'f');
  // A block that fits only in part returns a smaller positive count, so this ends when a write
  // returns 0 or fails.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // The last bytes of a block that did not fit.
  while (::write(fd, "f", 1) > 0) {
  }
  ::close(fd);
}

}  // namespace testing_support
