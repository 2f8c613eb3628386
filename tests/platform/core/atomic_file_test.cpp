// Atomic replacement of a file: the target changes only when the new bytes are complete,
// a failure leaves the earlier file byte for byte and no temporary file behind, and an
// output is recognised as an input through any of its names.

#include "platform/core/atomic_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/full_disk.h"
#include "tests/support/test_paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A file that cannot be opened gives an empty string, so a match with non-empty contents also
// proves that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before anything reads it.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Names that start with a dot count too, so a temporary file left beside the target raises the
// number.
std::size_t EntriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(AtomicFileTest, WritesANewFile) {
  TempDir temp;
  const std::string path = temp.File("new.bin");
  // The explicit length keeps the NUL in the data. The result is nullopt on success and the error
  // text on failure.
  EXPECT_EQ(platform::WriteFileAtomically(path, std::string("a\0b", 3)), std::nullopt);
  EXPECT_EQ(ReadAll(path), std::string("a\0b", 3));
  EXPECT_EQ(EntriesIn(temp.path()), 1u);
}

TEST(AtomicFileTest, ReplacesAFileWholeAndKeepsItsRights) {
  TempDir temp;
  const std::string path = temp.File("old.bin");
  WriteAll(path, "earlier contents");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  EXPECT_EQ(platform::WriteFileAtomically(path, "new"), std::nullopt);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file took the name; nothing was written into the old one
  EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// Create, Write and Commit run one by one so that the rights can be looked at in between: the
// temporary file is writable by its owner, yet the target ends with 0444 again. A rename needs
// write access to the folder, not to the file it replaces.
TEST(AtomicFileTest, AReadOnlyFileIsReplacedThroughATemporaryFileThatCanBeOpenedByName) {
  TempDir temp;
  const std::string path = temp.File("old.bin");
  WriteAll(path, "earlier");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  platform::AtomicFile file(path);
  ASSERT_TRUE(file.Create());
  // A writer that opens the file by name (the workbook library) needs the right to write.
  struct stat during {};
  ASSERT_EQ(::stat(file.TemporaryPath().c_str(), &during), 0);
  EXPECT_NE(during.st_mode & S_IWUSR, 0u);
  ASSERT_TRUE(file.Write("new"));
  ASSERT_TRUE(file.Commit());
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0444u);
  EXPECT_EQ(ReadAll(path), "new");
}

// A rename onto the link's own name would put a regular file in place of the link, so the
// replacement has to happen at the path the link leads to.
TEST(AtomicFileTest, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  TempDir temp;
  const std::string real = temp.File("real.bin");
  const std::string link = temp.File("link.bin");
  WriteAll(real, "earlier");
  fs::create_symlink(real, link);
  EXPECT_EQ(platform::WriteFileAtomically(link, "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new");
}

TEST(AtomicFileTest, AnUncommittedFileLeavesTheTargetAndNoTrace) {
  TempDir temp;
  const std::string path = temp.File("kept.bin");
  WriteAll(path, "earlier");
  {
    // The block ends this object's life without Commit, so the temporary file has to be gone
    // before the entries are counted.
    platform::AtomicFile file(path);
    ASSERT_TRUE(file.Create());
    ASSERT_TRUE(file.Write("half"));
  }
  EXPECT_EQ(ReadAll(path), "earlier");
  EXPECT_EQ(EntriesIn(temp.path()), 1u);
}

TEST(AtomicFileTest, Failures) {
  TempDir temp;
  fs::create_directory(temp.path() / "folder");
  struct Row {
    const char* name;
    std::string path;
    // The text names the target, not the temporary file. A write that succeeds returns nullopt,
    // which equals no string, so it fails the row too.
    std::string error;
  };
  const Row rows[] = {
      {"missing folder", temp.File("none/out.bin"),
       "cannot write '" + temp.File("none/out.bin") + "': No such file or directory"},
      {"target is a folder", temp.File("folder"), "cannot replace '" + temp.File("folder") + "': Is a directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(platform::WriteFileAtomically(row.path, "x"), row.error);
  }
  EXPECT_TRUE(fs::is_directory(temp.path() / "folder"));
}

TEST(AtomicFileTest, AFullDiskLeavesTheEarlierFileByteIdentical) {
  testing_support::TinyDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  const std::string path = disk.File("picture.png");
  const std::string earlier(3000, 'e');
  WriteAll(path, earlier);
  disk.Fill();
  EXPECT_EQ(platform::WriteFileAtomically(path, std::string(20000, 'n')),
            "cannot write '" + path + "': No space left on device");
  EXPECT_EQ(ReadAll(path), earlier);
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    // rfind from position 0 can match only at the start of the name, so npos means that the entry
    // is not a temporary file of picture.png.
    EXPECT_EQ(entry.path().filename().string().rfind(".picture.png.tmp-", 0), std::string::npos) << entry.path();
  }
}

TEST(AtomicFileTest, AFileSizeLimitLeavesTheEarlierFileByteIdentical) {
  TempDir temp;
  const std::string path = temp.File("limited.bin");
  WriteAll(path, "earlier");
  // The limit holds in a child of its own, so the test process keeps writing freely.
  const pid_t child = fork();
  if (child == 0) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write of 5000 bytes against a limit of 1000 fails with EFBIG, the "File too
    // large" expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto error = platform::WriteFileAtomically(path, std::string(5000, 'n'));
    // A failed expectation in the child would not reach the parent's results, so the exit status
    // carries the verdict. _exit also skips the exit handlers and stream buffers copied from the
    // parent.
    _exit(error == "cannot write '" + path + "': File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(path), "earlier");
  EXPECT_EQ(EntriesIn(temp.path()), 1u);
}

TEST(AtomicFileTest, AnOutputIsTheInputThroughAnyName) {
  TempDir temp;
  const std::string input = temp.File("in.qlx");
  WriteAll(input, "results");
  fs::create_hard_link(input, temp.File("hard.qlx"));
  fs::create_symlink(input, temp.File("soft.qlx"));
  WriteAll(temp.File("other.qlx"), "results");
  struct Row {
    const char* name;
    std::string output;
    bool same;
  };
  const Row rows[] = {
      {"same name", input, true},
      {"another spelling", temp.path().string() + "/./in.qlx", true},
      {"hard link", temp.File("hard.qlx"), true},
      {"symbolic link", temp.File("soft.qlx"), true},
      {"another file with the same bytes", temp.File("other.qlx"), false},
      {"a new file", temp.File("new.qlx"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Identity decides, not spelling or contents: the hard link shares the input's inode, while
    // other.qlx holds equal bytes and is still another file.
    EXPECT_EQ(platform::IsSameFile(row.output, input), row.same);
    EXPECT_EQ(platform::OutputIsInput(row.output, {input}).has_value(), row.same);
  }
  EXPECT_EQ(platform::OutputIsInput(input, {input}), "the output '" + input + "' is the input file '" + input + "'");
}

// Puts the system's commit calls back when a test that replaced them ends.
class CommitCallsGuard {
 public:
  // SetCommitCalls returns the calls it replaces, and the guard keeps them for its destructor.
  explicit CommitCallsGuard(CommitCalls calls) : m_previous(SetCommitCalls(calls)) {}
  ~CommitCallsGuard() { SetCommitCalls(m_previous); }
  CommitCallsGuard(const CommitCallsGuard&) = delete;
  CommitCallsGuard& operator=(const CommitCallsGuard&) = delete;

 private:
  CommitCalls m_previous;
};

// Sets errno as a real failing call would, since the expected message ends in its text.
int FailingSync(int) {
  errno = EIO;
  return -1;
}
int FailingRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST(AtomicFileTest, AFailedSyncOrRenameReportsFailureKeepsTheOldFileAndLeavesNoTemporary) {
  struct Row {
    const char* name;
    CommitCalls calls;
    std::string error;
  };
  // Taken before any guard is active, so each row replaces one call and keeps the system's other
  // one.
  const CommitCalls system = CurrentCommitCalls();
  const Row rows[] = {
      {"sync fails", {&FailingSync, system.rename}, "cannot write '%': Input/output error"},
      {"rename fails", {system.sync, &FailingRename}, "cannot replace '%': Invalid cross-device link"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir temp;
    const std::string path = temp.File("old.bin");
    WriteAll(path, "earlier contents");
    // Each row gets a new folder, so the path is not known when the table is built; % marks its
    // place.
    std::string expected = row.error;
    expected.replace(expected.find('%'), 1, path);
    {
      const CommitCallsGuard guard(row.calls);
      EXPECT_EQ(platform::WriteFileAtomically(path, "new"), expected);
    }
    EXPECT_EQ(ReadAll(path), "earlier contents");
    EXPECT_EQ(EntriesIn(temp.path()), 1u);
  }
}

TEST(AtomicFileTest, ADanglingSymbolicLinkStaysAndTheFileItNamesIsMade) {
  TempDir temp;
  fs::create_directory(temp.path() / "sub");
  const std::string link = temp.File("link.bin");
  // The link's target is relative, so it counts from the folder that holds the link, not from the
  // working directory.
  fs::create_symlink("sub/made.bin", link);
  EXPECT_EQ(platform::WriteFileAtomically(link, "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(temp.File("sub/made.bin")), "new");
}

// A child that writes into a temporary file beside target and then waits to be ended;
// returns its id once the temporary file is there, or -1.
pid_t StartHalfWrite(const std::string& target) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    platform::AtomicFile file(target);
    if (!file.Create() || !file.Write("half")) ::_exit(3);
    const char byte = 1;
    // The byte goes out after Create and Write have succeeded, so once the parent has read it the
    // temporary file exists.
    if (::write(pipeEnds[1], &byte, 1) != 1) ::_exit(4);
    // pause returns after a handled signal, hence the loop. It never leaves the scope of file, so
    // the destructor is not what cleans up here.
    for (;;) ::pause();
  }
  char byte = 0;
  const bool ready = child > 0 && ::read(pipeEnds[0], &byte, 1) == 1;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  return ready ? child : -1;
}

TEST(AtomicFileTest, AWriteEndedBySignalLeavesNoTemporaryFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir temp;
    const std::string path = temp.File("kept.bin");
    WriteAll(path, "earlier");
    const pid_t child = StartHalfWrite(path);
    ASSERT_GT(child, 0);
    EXPECT_EQ(EntriesIn(temp.path()), 2u);  // the half-written temporary file is there
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    // The child must be gone before the folder is looked at. WIFSIGNALED asks that the signal
    // itself ended it: cleaning up and then calling exit would fail here.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(path), "earlier");
    EXPECT_EQ(EntriesIn(temp.path()), 1u);
  }
}

TEST(AtomicFileTest, ALaterWriteRemovesTheTemporaryFileOfAProcessThatNoLongerRuns) {
  TempDir temp;
  const std::string path = temp.File("out.bin");
  const pid_t child = StartHalfWrite(path);
  ASSERT_GT(child, 0);
  // A running writer keeps its file; one killed without a chance to clean up loses it.
  EXPECT_EQ(platform::WriteFileAtomically(path, "first"), std::nullopt);
  // These are out.bin and the temporary file of the child that still runs.
  EXPECT_EQ(EntriesIn(temp.path()), 2u);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  // SIGKILL cannot be caught, so the temporary file stays for now. Until it is waited for, a
  // killed child keeps its process id and could pass for a running one.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(EntriesIn(temp.path()), 2u);
  EXPECT_EQ(platform::WriteFileAtomically(path, "second"), std::nullopt);
  EXPECT_EQ(ReadAll(path), "second");
  EXPECT_EQ(EntriesIn(temp.path()), 1u);
}

}  // namespace

}  // namespace platform
