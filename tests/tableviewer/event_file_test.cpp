#include "tableviewer/event_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/core/text_encoding.h"
#include "tableviewer/format_error.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace tavrino {
namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;
using testing_support::WriteQlx;
using Status = LoadOutcome::Status;

std::string Cp(const std::string& utf8) { return platform::Utf8ToCp1251(utf8); }

TEST(EventFileTest, LoadsTheExampleEvent) {
  TempDir dir;
  const LoadOutcome outcome = LoadEventFile(WriteQlx(dir.File("event.qlx"), testing_support::ExampleEventLines()));
  ASSERT_EQ(Status::kLoaded, outcome.status);
  const LoadedEvent& event = outcome.event;
  EXPECT_EQ(Cp("Кубок района, 12 мая"), event.EventTitle);
  ASSERT_EQ(2u, event.Groups.size());
  EXPECT_EQ(Cp("М21"), event.Groups[0].GroupName);
  EXPECT_EQ(6, event.Groups[0].FirstLine);
  EXPECT_EQ(8, event.Groups[0].LastLine);
  EXPECT_EQ(std::optional<int>(6), event.Groups[0].ColumnCount);
  EXPECT_EQ(10, event.Groups[1].FirstLine);
  EXPECT_EQ(10, event.Groups[1].LastLine);
  ASSERT_EQ(2u, event.GroupTables.size());
  EXPECT_EQ(Cp("Иванов Иван"), event.GroupTables[0].Name(1));
  EXPECT_EQ(1510, event.GroupTables[0].At(1, 1));
  // "Сидоров Олег сн": no result, a runner all the same.
  EXPECT_EQ(Cp("Сидоров Олег сн"), event.GroupTables[0].Name(3));
  EXPECT_EQ(3, event.GroupTables[0].Place(3, 2));
}

TEST(EventFileTest, ReadsLinesByTheLooseRules) {
  // The title is line 4 even when it is a group line; lines before it can start groups.
  const LoadedEvent event = ReadEventLines({"#A,1", "x 0:10:00 1:00 1:00", "", "", "#B", "y 0:10:00"});
  EXPECT_EQ("#B", event.EventTitle);
  ASSERT_EQ(2u, event.Groups.size());
  EXPECT_EQ(1, event.Groups[0].FirstLine);
  EXPECT_EQ(3, event.Groups[0].LastLine);
  EXPECT_EQ(3, event.GroupTables[0].RunnerCount());
  EXPECT_EQ(5, event.Groups[1].FirstLine);
  EXPECT_EQ(5, event.Groups[1].LastLine);
  EXPECT_EQ(std::optional<int>(3), event.Groups[1].ColumnCount);
}

TEST(EventFileTest, GroupLineAsLastLineHasNoRunners) {
  const LoadedEvent event = ReadEventLines({"1", "2", "3", "4", "title", "#A", "x 0:10:00", "#B", "#C"});
  ASSERT_EQ(3u, event.Groups.size());
  // Two group lines in a row, or one at the very end, give an empty group and no error.
  EXPECT_EQ(0, event.Groups[1].RunnerCount());
  EXPECT_EQ(0, event.Groups[2].RunnerCount());
  EXPECT_EQ(std::nullopt, event.Groups[2].ColumnCount);
}

TEST(EventFileTest, FormatErrors) {
  struct ErrorCase {
    const char* name;
    std::string bytes;
  };
  std::string manyControls = "1\n2\n3\n4\nt\n#A,1001 КП\nx 1:00:00\n";
  std::string raisedControls = "1\n2\n3\n4\nt\n#A,3 КП\nx 1:00:00";
  // The runner's legs raise the announced 3 controls. There is one leg more than controls, so 1002
  // legs mean 1001 controls, just over the limit.
  for (int i = 0; i < 1002; ++i) raisedControls += " 1:00";
  const ErrorCase cases[] = {
      {"empty file", ""},
      {"four lines", "#A\n#B\n#C\n#D\n"},
      {"no group line", "Version 1\n@NAME 1,26\n@RESULT 27,8\n@SPLITS 36\nTitle\n x 1:00:00\n"},
      {"more than 1000 controls", Cp(manyControls)},
      {"raised above 1000 controls", raisedControls},
  };
  TempDir dir;
  for (const ErrorCase& c : cases) {
    const std::string path = dir.File("bad.qlx");
    WriteBytes(path, c.bytes);
    EXPECT_EQ(Status::kFormatError, LoadEventFile(path).status) << c.name;
  }
}

TEST(EventFileTest, OddBytesReadByTheRules) {
  TempDir dir;
  using namespace std::string_literals;
  // The s suffix makes std::string literals that keep their NUL bytes; a plain literal would be
  // cut at the first one.
  std::string bytes = "V\0\n\x01\x02\n\xff\xfe\n\x1a\nT\0itle\r\n"s;
  bytes += "#A\0B,2\0,x\n"s;
  bytes += "\x80\x90 1:0\0:00 \0\0 5:00\n"s;
  // A name of 200000 letters and a leg of 100000 digits show that long words neither fail the load
  // nor lose the runner.
  bytes += std::string(200000, 'z') + " 1:00:00 " + std::string(100000, '9') + "\n";
  const std::string path = dir.File("odd.qlx");
  WriteBytes(path, bytes);
  const LoadOutcome outcome = LoadEventFile(path);
  ASSERT_EQ(Status::kLoaded, outcome.status);
  EXPECT_EQ(std::string("T\0itle", 6), outcome.event.EventTitle);
  ASSERT_EQ(1u, outcome.event.Groups.size());
  EXPECT_EQ(std::string("A\0B", 3), outcome.event.Groups[0].GroupName);
  // The controls text is 2 followed by a NUL and still reads as 2, giving 2 + 3 = 5 columns.
  EXPECT_EQ(std::optional<int>(5), outcome.event.Groups[0].ColumnCount);
  EXPECT_EQ(2, outcome.event.GroupTables[0].RunnerCount());
}

TEST(EventFileTest, ReadFailures) {
  TempDir dir;
  const std::string fifo = dir.File("pipe.qlx");
  // Opening a pipe for reading normally waits for a writer, and none comes here. The loader must
  // therefore see what kind of file it is before opening it, or the test would hang.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  struct FailureCase {
    const char* name;
    std::string path;
    ReadFailureKind kind;
  };
  // The device would deliver bytes without end, so it too has to be refused by its kind.
  const FailureCase cases[] = {
      {"missing file", dir.File("nothing.qlx"), ReadFailureKind::kNotFound},
      {"folder", dir.path().string(), ReadFailureKind::kFolder},
      {"pipe, never opened", fifo, ReadFailureKind::kNotRegular},
      {"device", "/dev/zero", ReadFailureKind::kNotRegular},
  };
  for (const FailureCase& c : cases) {
    const LoadOutcome outcome = LoadEventFile(c.path);
    EXPECT_EQ(Status::kReadError, outcome.status) << c.name;
    EXPECT_EQ(c.kind, outcome.failure.kind) << c.name;
  }
  // The message is built from the failure and the path handed in, so no file needs to be read for
  // it.
  EXPECT_EQ("Не удалось прочитать файл \"/tmp\": это папка, а не файл",
            ReadFailureMessage({ReadFailureKind::kFolder, {}}, "/tmp"));
}

}  // namespace
}  // namespace tavrino
