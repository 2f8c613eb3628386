// The reader's limits at the level of Load: a file beyond 1 GiB is refused from its size
// at once, and reading stops as soon as more than that was read or a line passes 16 MiB,
// whatever the file's size claims (a file that grows while it is read, a file of the
// system's with no size and no end).

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "window/model/line_reader.h"
#include "window/model/result_file.h"
#include "tests/support/grow_while_read.h"
#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace virelka {

namespace {

using testing_support::TempDir;
using virelka::CResultFile;
using virelka::LoadFailure;

// Our example event, then holes: a sparse file costs no disk however long it claims to be.
std::string WriteExampleWithHoles(const std::string& path, off_t holeBytes) {
  const std::string text =
      testing_support::Cp1251Text(testing_support::ExampleEventLines(), testing_support::LineEnd::kLf);
  testing_support::WriteBytes(path, text);
  EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(text.size()) + holeBytes), 0);
  return text;
}

int ExampleLineCount() { return static_cast<int>(testing_support::ExampleEventLines().size()); }

// Line ends every 8 MiB from start to end, so the NUL bytes between them make blank lines
// (a NUL ends a line's text), each well inside the line limit.
void PutLineEnds(const std::string& path, off_t start, off_t end) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (off_t at = start; at < end; at += off_t{8} << 20) ASSERT_EQ(::pwrite(fd, "\n", 1, at), 1);
  ::close(fd);
}

TEST(ReaderLimitsTest, AFileBeyondTheLimitIsRefusedFromItsSize) {
  TempDir temp;
  const std::string path = temp.File("sparse.qlx");
  WriteExampleWithHoles(path, off_t{10} << 30);
  CResultFile file;
  EXPECT_EQ(file.Load(path.c_str()), -1);
  EXPECT_EQ(file.lastError.failure, LoadFailure::kTooLarge);
  EXPECT_EQ(file.lastError.line, 0);
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(file.courses.Count(), 0);
}

TEST(ReaderLimitsTest, AFileOfExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
  struct Row {
    const char* name;
    off_t size;
    int expected;
    LoadFailure failure;
  };
  const off_t limit = static_cast<off_t>(virelka::kMaxFileBytes);
  const Row rows[] = {
      {"exactly 1 GiB", limit, 0, LoadFailure::kNone},
      {"1 GiB and one byte", limit + 1, -1, LoadFailure::kTooLarge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir temp;
    const std::string path = temp.File("sparse.qlx");
    const off_t start = static_cast<off_t>(WriteExampleWithHoles(path, 0).size());
    ASSERT_EQ(::truncate(path.c_str(), row.size), 0);
    PutLineEnds(path, start, row.size);
    CResultFile file;
    EXPECT_EQ(file.Load(path.c_str()), row.expected);
    EXPECT_EQ(file.lastError.failure, row.failure);
    EXPECT_EQ(file.loaded, row.failure == LoadFailure::kNone);
  }
}

TEST(ReaderLimitsTest, LinesUpToTheLimitAreReadAndALongerOneIsRefused) {
  struct Row {
    const char* name;
    std::size_t lineBytes;
    int expected;  // Load's value; the refused line is the one after the example's lines
    LoadFailure failure;
  };
  const Row rows[] = {
      {"a line of exactly 16 MiB", virelka::kMaxLineBytes, 0, LoadFailure::kNone},
      {"a line one byte longer", virelka::kMaxLineBytes + 1, ExampleLineCount() + 1, LoadFailure::kTooLarge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir temp;
    const std::string path = temp.File("long_line.qlx");
    const std::string text = WriteExampleWithHoles(path, static_cast<off_t>(row.lineBytes));
    PutLineEnds(path, static_cast<off_t>(text.size() + row.lineBytes),
                static_cast<off_t>(text.size() + row.lineBytes + 1));
    CResultFile file;
    EXPECT_EQ(file.Load(path.c_str()), row.expected);
    EXPECT_EQ(file.lastError.failure, row.failure);
    EXPECT_EQ(file.lastError.line, row.failure == LoadFailure::kNone ? 0 : row.expected);
  }
}

// An IOF file written on one line (minified) is told by its first bytes: the QLX reader's
// line limit is not its limit.
TEST(ReaderLimitsTest, AMinifiedXmlFileOfOneLongLineLoads) {
  TempDir temp;
  const std::string path = temp.File("minified.xml");
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" "
      "iofVersion=\"3.0\"><Event><Name>One line</Name></Event><ClassResult><Class><Name>H21</Name></Class>";
  const std::string runner =
      "<PersonResult><Person><Name><Family>Lindqvist</Family><Given>Erik</Given></Name></Person><Result><Time>1500"
      "</Time><Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>400</Time></SplitTime><SplitTime>"
      "<ControlCode>32</ControlCode><Time>900</Time></SplitTime></Result></PersonResult>";
  std::size_t runners = 0;
  while (xml.size() <= virelka::kMaxLineBytes + 4096) {
    xml += runner;
    ++runners;
  }
  xml += "</ClassResult></ResultList>";
  ASSERT_EQ(xml.find('\n'), std::string::npos);
  testing_support::WriteBytes(path, xml);
  CResultFile file;
  EXPECT_EQ(file.Load(path.c_str()), 0) << file.lastError.detail;
  EXPECT_EQ(file.lastError.failure, LoadFailure::kNone);
  ASSERT_EQ(file.courses.Count(), 1);
  EXPECT_EQ(file.courses.Item(1).runners.size(), runners);
}

TEST(ReaderLimitsTest, AFileThatGrowsPastTheLimitWhileItIsReadIsRefused) {
  TempDir temp;
  const std::string path = temp.File("growing.qlx");
  // Inside the limit when Load looks at its size ...
  const off_t before = (off_t{1} << 30) - (off_t{64} << 20);
  const off_t start = static_cast<off_t>(WriteExampleWithHoles(path, before).size());
  PutLineEnds(path, start, before);
  CResultFile file;
  int result = 0;
  // ... and twice the limit once the reader is 16 MiB into it.
  const std::string failure = testing_support::GrowWhileRead(
      path, off_t{16} << 20,
      [&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        bool ok = fd >= 0;
        for (off_t at = before; ok && at < (off_t{2} << 30); at += off_t{8} << 20) ok = ::pwrite(fd, "\n", 1, at) == 1;
        if (fd >= 0) ::close(fd);
        return ok;
      },
      [&] { result = file.Load(path.c_str()); });
  ASSERT_EQ(failure, "");
  EXPECT_GT(result, ExampleLineCount());
  EXPECT_EQ(file.lastError.failure, LoadFailure::kTooLarge);
  EXPECT_EQ(file.lastError.line, result);
  EXPECT_FALSE(file.loaded);
}

TEST(ReaderLimitsTest, ASystemFileWithoutSizeOrEndIsRefused) {
  CResultFile file;
  EXPECT_NE(file.Load("/proc/self/pagemap"), 0);
  EXPECT_EQ(file.lastError.failure, LoadFailure::kTooLarge);
  EXPECT_FALSE(file.loaded);
}

}  // namespace

namespace {

using virelka::CResultFile;
using virelka::LoadFailure;

TEST(ReaderLimitsTest, MemoryRunningOutIsReportedAndLeavesNothing) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir temp;
  const std::string path = testing_support::WriteManyRunners(temp.File("many.qlx"), 400000);
  // In a child limited to 40 MB more than it holds: the 400 000 records need more.
  const int outcome = testing_support::RunWithMemoryHeadroom(40ull << 20, [&] {
    CResultFile file;
    const int result = file.Load(path.c_str());
    if (result != -1) return 1;
    if (file.lastError.failure != LoadFailure::kOutOfMemory) return 2;
    return file.loaded || file.courses.Count() != 0 ? 3 : 0;
  });
  EXPECT_EQ(outcome, 0);
  // Without the limit the same file loads.
  CResultFile file;
  EXPECT_EQ(file.Load(path.c_str()), 0);
}

}  // namespace

}  // namespace virelka
