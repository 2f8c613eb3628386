/*
 * Replaces a file by way of a temporary sibling: Create opens it, Write appends to it, and Commit
 * syncs, closes and renames it over the target. A step that cannot go on returns false through
 * Fail, which records the message, and WriteFileAtomically chains the steps so that the first
 * failure stops the rest. m_fd tells whether the temporary file is open, and m_committed whether
 * the destructor still has a file to remove. The path comparisons near the top stand apart from
 * this sequence.
 */
#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace platform {
namespace {

// The temporary name's own part stays well inside the system's limit for a name.
constexpr std::size_t kMaxStemBytes = 160;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the slash is at 0 and cutting there would leave an empty folder name, so the root is
  // returned instead.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link names, so the link itself survives the replacement.
std::string FollowLink(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  // Given a null buffer, realpath allocates the result with malloc, so free has to release it.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  // The process id separates running processes and the counter the calls within one; the seed
  // avoids names left behind by an earlier process that had the same id.
  static const unsigned seed = std::random_device{}();
  return std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" + std::to_string(counter++);
}

}  // namespace

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  // An output that does not exist yet ends here with false, so OutputIsInput raises no objection
  // to a new file.
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<std::string> OutputIsInput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (IsSameFile(output, input)) return "the output '" + output + "' is the input file '" + input + "'";
  }
  return std::nullopt;
}

// The parameter is already moved from when m_target is set, so the link is followed from m_shown;
// this needs m_shown declared before m_target.
AtomicFile::AtomicFile(std::string target) : m_shown(std::move(target)), m_target(FollowLink(m_shown)) {}

std::string AtomicFile::Folder() const { return FolderOf(m_target); }

AtomicFile::~AtomicFile() {
  if (m_fd >= 0) ::close(m_fd);
  // m_temporary stays empty until Create has opened a file, so a name that was only tried is not
  // removed.
  if (!m_committed && !m_temporary.empty()) ::unlink(m_temporary.c_str());
}

bool AtomicFile::Fail(const std::string& what, int error) {
  m_reason = std::strerror(error);
  m_error = what + " '" + m_shown + "': " + m_reason;
  return false;
}

bool AtomicFile::Create() {
  struct stat existing {};
  const bool replaces = ::stat(m_target.c_str(), &existing) == 0;
  // Checked before anything is created, because a rename would put a regular file in the place of
  // a device or pipe.
  if (replaces && !S_ISREG(existing.st_mode))
    return Fail("cannot replace", S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
  const std::string stem = "." + NameOf(m_target).substr(0, kMaxStemBytes) + ".tmp-";
  const std::string folder = FolderOf(m_target);
  // O_EXCL makes open refuse a name that exists, so another file is not overwritten; only that
  // refusal leads to a new name, up to 100 times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = folder + "/" + stem + UniqueSuffix();
    // 0666 lets the umask decide a new file's rights, as for any file the user makes.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail("cannot write", errno);
    }
    // Both members are set before the rights are changed, so that if fchmod fails the destructor
    // still closes and removes the file.
    m_fd = fd;
    m_temporary = candidate;
    // A replaced file keeps its rights.
    if (replaces && ::fchmod(fd, existing.st_mode & 07777) != 0) return Fail("cannot write", errno);
    return true;
  }
  return Fail("cannot write", EEXIST);
}

bool AtomicFile::Write(std::string_view bytes) {
  if (m_fd < 0) return Fail("cannot write", EBADF);
  while (!bytes.empty()) {
    // A write may take fewer bytes than offered: if 4 of 10 go through, the loop offers the
    // remaining 6.
    const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("cannot write", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (m_fd < 0) return Fail("cannot write", EBADF);
  // The sync comes before the rename; otherwise a crash could leave the target's name on a file
  // whose bytes never reached the disk.
  if (::fsync(m_fd) != 0) return Fail("cannot write", errno);
  const int fd = m_fd;
  // Cleared before closing, so that the destructor does not close the same descriptor number
  // again, even when close reports an error.
  m_fd = -1;
  if (::close(fd) != 0) return Fail("cannot write", errno);
  // A rename replaces the target in one step only within one file system, hence the temporary file
  // in the target's own folder.
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) return Fail("cannot replace", errno);
  m_committed = true;
  // The new name reaches the disk with the folder; a folder that cannot be synced (some
  // file systems refuse) still holds the complete file.
  const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  if (file.Create() && file.Write(bytes) && file.Commit()) return std::nullopt;
  return file.Error();
}

}  // namespace platform
