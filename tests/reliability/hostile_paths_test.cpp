// Paths that name no regular file: a folder, a FIFO without a writer, devices that never
// end or answer nothing, a socket, a symbolic link to itself and nothing at all. Each is
// refused before anything is read from it, so nothing waits, and each program says what
// went wrong.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "window/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace reliability {

using virelka::theResultFile;

namespace {

using tavrino::LoadOutcome;

struct HostilePath {
  std::string name;
  std::string path;
  int systemError;            ///< of the readers' kCannotOpen
  std::string tavrinoReason;  ///< UTF-8, as Tavrino's message names it
  std::string qlxReason;      ///< as qlx courses and qlx chart name it
};

class HostilePathsTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string fifo = m_dir.File("fifo.qlx");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string socketPath = m_dir.File("socket.qlx");
    m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(m_socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(0, ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));

    const std::string notRegular = "это не обычный файл (канал, устройство или сокет)";
    const std::string qlxNotRegular = "it is not a regular file (a pipe, device or socket)";
    m_rows = {
        {"folder", m_dir.path().string(), EISDIR, "это папка, а не файл", "Is a directory"},
        {"FIFO", fifo, formats::kNotRegularFile, notRegular, qlxNotRegular},
        {"endless device", "/dev/zero", formats::kNotRegularFile, notRegular, qlxNotRegular},
        {"empty device", "/dev/null", formats::kNotRegularFile, notRegular, qlxNotRegular},
        {"socket", socketPath, formats::kNotRegularFile, notRegular, qlxNotRegular},
        {"nothing", m_dir.File("missing.qlx"), ENOENT, "файл не найден", "No such file or directory"},
        {"symbolic link loop", m_dir.File("loop.qlx"), ELOOP, "слишком много символических ссылок",
         "Too many levels of symbolic links"},
    };
    ASSERT_EQ(0, ::symlink("loop.qlx", m_dir.File("loop.qlx").c_str()));
  }
  void TearDown() override {
    if (m_socket >= 0) ::close(m_socket);
  }

  testing_support::TempDir m_dir;
  int m_socket = -1;
  std::vector<HostilePath> m_rows;
};

TEST_F(HostilePathsTest, VirelkaLoadAnswersMinusOne) {
  for (const HostilePath& row : m_rows) {
    EXPECT_EQ(-1, theResultFile.Load(row.path.c_str())) << row.name;
    EXPECT_FALSE(theResultFile.loaded) << row.name;
    EXPECT_EQ("", theResultFile.DisplayName()) << row.name;
  }
}

// Whether anything opened path while read ran: the system reports every open of a watched
// folder or FIFO as an event, so no event means the path was refused from its type alone.
bool OpenedDuring(const std::string& path, const std::function<void()>& read) {
  const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watcher, 0);
  EXPECT_GE(::inotify_add_watch(watcher, path.c_str(), IN_OPEN), 0);
  read();
  pollfd ready{watcher, POLLIN, 0};
  const bool opened = ::poll(&ready, 1, 0) > 0;
  ::close(watcher);
  return opened;
}

TEST_F(HostilePathsTest, NothingIsOpenedBeforeItsTypeIsKnown) {
  for (const HostilePath& row : m_rows) {
    if (row.name != "folder" && row.name != "FIFO") continue;
    EXPECT_FALSE(OpenedDuring(row.path, [&] { theResultFile.Load(row.path.c_str()); })) << "Virelka, " << row.name;
    EXPECT_FALSE(OpenedDuring(row.path, [&] { tavrino::LoadEventFile(row.path); })) << "Tavrino, " << row.name;
  }
  // The watch itself sees opens: reading a regular file is one.
  const std::string file = m_dir.File("regular.qlx");
  testing_support::WriteBytes(file, "Version 1\r\n");
  EXPECT_TRUE(OpenedDuring(file, [&] { theResultFile.Load(file.c_str()); }));
}

TEST_F(HostilePathsTest, TavrinoNamesTheFailure) {
  for (const HostilePath& row : m_rows) {
    const LoadOutcome outcome = tavrino::LoadEventFile(row.path);
    EXPECT_EQ(LoadOutcome::Status::kReadError, outcome.status) << row.name;
    EXPECT_EQ(formats::ReadFailure::kCannotOpen, outcome.error.failure) << row.name;
    EXPECT_EQ(row.systemError, outcome.error.systemError) << row.name;
    EXPECT_EQ("Не удаётся прочитать файл \"" + row.path + "\": " + row.tavrinoReason + ".",
              tavrino::LoadFailureMessage(outcome, row.path))
        << row.name;
  }
}

TEST_F(HostilePathsTest, QlxNamesTheFailure) {
  for (const HostilePath& row : m_rows) {
    const std::string out = m_dir.File("out");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"courses", row.path}, std::vector<std::string>{"chart", row.path, "--ops"},
          std::vector<std::string>{"convert", row.path, "-o", out + ".qlx"}}) {
      const testing_support::CommandResult run = testing_support::RunCommand(QLX_PATH, args);
      EXPECT_EQ(1, run.exitCode) << row.name << " " << args[0];
      EXPECT_EQ("qlx: Cannot read file \"" + row.path + "\": " + row.qlxReason + ".\n", run.err)
          << row.name << " " << args[0];
    }
    const testing_support::CommandResult groups = testing_support::RunCommand(QLX_PATH, {"groups", row.path});
    EXPECT_EQ(1, groups.exitCode) << row.name;
    const nlohmann::json answer = nlohmann::json::parse(groups.out);
    EXPECT_EQ(false, answer["ok"]) << row.name;
    EXPECT_EQ("Cannot read file \"" + row.path + "\": " + row.qlxReason + ".", answer["error"]) << row.name;
  }
}

}  // namespace

}  // namespace reliability
