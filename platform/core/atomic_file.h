#pragma once
// Writing a file so that it is replaced only when complete: the bytes go to a temporary
// file in the target's folder, are flushed to the disk, and are renamed over the target
// only after every step succeeded. A failure leaves the earlier file as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Whether the two paths name the same file (same device and inode, through any name,
/// hard link or symbolic link); false when either cannot be looked at.
bool IsSameFile(const std::string& first, const std::string& second);

/// A message when output names one of the inputs (see IsSameFile), else nothing.
std::optional<std::string> OutputIsInput(const std::string& output, const std::vector<std::string>& inputs);

/// One atomic replacement of a file. Paths are the operating system's bytes. The reasons
/// it gives are English, with the system's own words (strerror) where it has any.
class AtomicFile {
 public:
  /// A symbolic link as target is followed: the file it names is replaced (or made, when
  /// the link dangles), the link stays.
  explicit AtomicFile(std::string target);
  /// Removes the temporary file unless Commit succeeded. A temporary file is removed too
  /// when the process ends by SIGTERM, SIGINT or SIGHUP (where no handler of the program's
  /// own is installed), and one that a process left which no longer runs is removed by the
  /// next Create for the same target.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Creates the empty temporary file beside the target; false (see Error) when it cannot.
  bool Create();
  /// Appends bytes to the temporary file; false on the first failed write.
  bool Write(std::string_view bytes);
  /// The temporary file's name, for a writer that opens files by name itself (after
  /// Create; what it writes there is checked by Commit's flush only as far as it closed it).
  const std::string& TemporaryPath() const { return m_temporary; }
  /// Flushes the temporary file to the disk and renames it over the target. False (see
  /// Error) when any step fails; the target is then untouched.
  bool Commit();

  /// Why the last step failed, e.g. "cannot write 'out.png': No space left on device".
  const std::string& Error() const { return m_error; }
  /// The same without the step and the name: the system's words alone.
  const std::string& Reason() const { return m_reason; }
  /// The errno of the last failed step, 0 when none failed.
  int SystemError() const { return m_systemError; }
  /// The file that is replaced (the target, or what its symbolic link names).
  const std::string& Target() const { return m_target; }
  /// The folder that holds the target and the temporary file ("." for a bare name).
  std::string Folder() const;

 private:
  bool Fail(const std::string& what, int error);

  std::string m_shown;  // the name given, for messages
  std::string m_target;
  std::string m_temporary;
  int m_fd = -1;
  int m_cleanupSlot = -1;  // where the signal handler finds the temporary file
  int m_mode = -1;         // the replaced file's rights, -1 for a new file
  bool m_committed = false;
  std::string m_error;
  std::string m_reason;
  int m_systemError = 0;
};

/// The system calls that make a commit durable and visible; tests replace them to see
/// each failure handled.
struct CommitCalls {
  int (*sync)(int fd);
  int (*rename)(const char* from, const char* to);
};

/// The calls every AtomicFile commits with (the system's ::fsync and ::rename unless a
/// test changed them).
CommitCalls CurrentCommitCalls();

/// Replaces the calls of every later commit; returns the previous ones, to be put back.
CommitCalls SetCommitCalls(CommitCalls calls);

/// Writes bytes to path through an AtomicFile; nothing on success, else the reason.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform
