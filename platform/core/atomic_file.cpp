#include "platform/core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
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

// The file a symbolic link names, so the link itself survives the replacement. A link
// that dangles names a file still to be made: its text is followed by hand, link by link
// (as many as the system follows itself).
std::string FollowLink(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(current.c_str(), nullptr), &std::free);
    if (resolved) return std::string(resolved.get());
    std::string text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), text.data(), text.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) return current;
    text.resize(static_cast<std::size_t>(n));
    current = text.front() == '/' ? text : FolderOf(current) + "/" + text;
  }
  return current;
}

int SystemSync(int fd) { return ::fsync(fd); }
int SystemRename(const char* from, const char* to) { return ::rename(from, to); }

CommitCalls g_commitCalls{&SystemSync, &SystemRename};

// The temporary files being written, for the handler of a signal that ends the process:
// fixed slots, so the handler only reads memory that exists and calls unlink.
constexpr std::size_t kCleanupSlots = 32;
constexpr std::size_t kCleanupPathBytes = 4096;
struct CleanupSlot {
  std::atomic<int> state{0};  // 0 free, 1 being filled, 2 a path to remove
  char path[kCleanupPathBytes];
};
std::array<CleanupSlot, kCleanupSlots> g_cleanup;
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RemoveTemporariesAndEnd(int signal) {
  for (CleanupSlot& slot : g_cleanup) {
    if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Handlers only for the signals the program leaves at their default (which ends it).
void InstallCleanupHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = &RemoveTemporariesAndEnd;
      sigemptyset(&action.sa_mask);
      ::sigaction(signal, &action, nullptr);
    }
  });
}

int RegisterTemporary(const std::string& path) {
  if (path.size() >= kCleanupPathBytes) return -1;
  InstallCleanupHandlers();
  for (std::size_t i = 0; i < kCleanupSlots; ++i) {
    int expected = 0;
    if (!g_cleanup[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(g_cleanup[i].path, path.c_str(), path.size() + 1);
    g_cleanup[i].state.store(2, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void ForgetTemporary(int slot) {
  if (slot >= 0) g_cleanup[static_cast<std::size_t>(slot)].state.store(0, std::memory_order_release);
}

// Removes the temporary files named stem + pid + ... in folder whose process no longer
// runs (killed before it could clean up). A process that still runs keeps its file.
void RemoveStaleTemporaries(const std::string& folder, const std::string& stem) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(stem)) continue;
    const std::string_view rest = name.substr(stem.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
    long pid = 0;
    for (const char c : rest.substr(0, dash)) {
      if (c < '0' || c > '9') {
        pid = 0;
        break;
      }
      pid = pid * 10 + (c - '0');
    }
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink((folder + "/" + std::string(name)).c_str());
  }
  ::closedir(dir);
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  // The process id separates running processes and the counter the calls within one; the seed
  // avoids names left behind by an earlier process that had the same id.
  static const unsigned seed = std::random_device{}();
  return std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" + std::to_string(counter++);
}

}  // namespace

CommitCalls CurrentCommitCalls() { return g_commitCalls; }

CommitCalls SetCommitCalls(CommitCalls calls) {
  const CommitCalls previous = g_commitCalls;
  g_commitCalls = calls;
  return previous;
}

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
  if (!m_committed && !m_temporary.empty()) ::unlink(m_temporary.c_str());
  ForgetTemporary(m_cleanupSlot);
}

bool AtomicFile::Fail(const std::string& what, int error) {
  m_systemError = error;
  m_reason = std::strerror(error);
  m_error = what + " '" + m_shown + "': " + m_reason;
  return false;
}

bool AtomicFile::Create() {
  struct stat existing {};
  const bool replaces = ::stat(m_target.c_str(), &existing) == 0;
  if (replaces && !S_ISREG(existing.st_mode))
    return Fail("cannot replace", S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
  const std::string stem = "." + NameOf(m_target).substr(0, kMaxStemBytes) + ".tmp-";
  const std::string folder = FolderOf(m_target);
  RemoveStaleTemporaries(folder, stem);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = folder + "/" + stem + UniqueSuffix();
    // 0666 lets the umask decide a new file's rights, as for any file the user makes.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail("cannot write", errno);
    }
    m_fd = fd;
    m_temporary = candidate;
    m_cleanupSlot = RegisterTemporary(candidate);
    // A replaced file keeps its rights, given at the commit: a writer that opens the
    // temporary file by name must be able to while it writes, even when the old file is
    // read-only.
    if (replaces) m_mode = static_cast<int>(existing.st_mode & 07777);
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
  if (m_mode >= 0 && ::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0) return Fail("cannot write", errno);
  if (g_commitCalls.sync(m_fd) != 0) return Fail("cannot write", errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) return Fail("cannot write", errno);
  if (g_commitCalls.rename(m_temporary.c_str(), m_target.c_str()) != 0) return Fail("cannot replace", errno);
  m_committed = true;
  ForgetTemporary(m_cleanupSlot);
  m_cleanupSlot = -1;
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
