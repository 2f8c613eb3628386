// Tavrino's 1 GiB limit holds while the file is read, not only from the size it claims
// beforehand: a file that grows while it is read and a file of the system's without size
// or end are both refused as too large once 1 GiB has been read.

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tableviewer/core/event_file.h"
#include "tests/support/grow_while_read.h"
#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace tavrino {

namespace {

using tavrino::LoadOutcome;

TEST(ReadLimitTest, AFileThatGrowsPastTheLimitWhileItIsReadIsRefused) {
  testing_support::TempDir temp;
  const std::string path = temp.File("growing.qlx");
  testing_support::WriteBytes(path, "five\nlines\nof\nan\nevent\n#M21\n");
  const off_t before = (off_t{1} << 30) - (off_t{64} << 20);
  ASSERT_EQ(::truncate(path.c_str(), before), 0);  // sparse: no disk is used
  LoadOutcome outcome;
  // Twice the limit once the reader is 16 MiB into it.
  const std::string failure = testing_support::GrowWhileRead(
      path, off_t{16} << 20, [&] { return ::truncate(path.c_str(), off_t{2} << 30) == 0; },
      [&] { outcome = tavrino::LoadEventFile(path); });
  ASSERT_EQ(failure, "");
  EXPECT_EQ(outcome.status, LoadOutcome::Status::kReadError);
  EXPECT_EQ(outcome.error.failure, formats::ReadFailure::kTooLarge);
  EXPECT_TRUE(outcome.event.Groups.empty());
}

// A sparse file of exactly the limit is read (and found to be no results file); one byte
// more is refused before it is read.
TEST(ReadLimitTest, ExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
  testing_support::TempDir temp;
  const std::string path = temp.File("sparse.qlx");
  testing_support::WriteBytes(path, "no results here\n");
  const off_t limit = static_cast<off_t>(tavrino::kMaxFileBytes);
  ASSERT_EQ(::truncate(path.c_str(), limit), 0);
  const LoadOutcome exact = tavrino::LoadEventFile(path);
  EXPECT_EQ(exact.status, LoadOutcome::Status::kFormatError);
  ASSERT_EQ(::truncate(path.c_str(), limit + 1), 0);
  const LoadOutcome over = tavrino::LoadEventFile(path);
  EXPECT_EQ(over.status, LoadOutcome::Status::kReadError);
  EXPECT_EQ(over.error.failure, formats::ReadFailure::kTooLarge);
}

TEST(ReadLimitTest, ASystemFileWithoutSizeOrEndIsRefused) {
  const LoadOutcome outcome = tavrino::LoadEventFile("/proc/self/pagemap");
  EXPECT_EQ(outcome.status, LoadOutcome::Status::kReadError);
  EXPECT_EQ(outcome.error.failure, formats::ReadFailure::kTooLarge);
  EXPECT_EQ(tavrino::LoadFailureMessage(outcome, "/proc/self/pagemap"),
            "Файл \"/proc/self/pagemap\" слишком велик для чтения: файл результатов не больше 1 ГиБ.");
}

}  // namespace

namespace {

TEST(ReadLimitTest, MemoryRunningOutIsNoFormatError) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  testing_support::TempDir temp;
  const std::string path = testing_support::WriteManyRunners(temp.File("many.qlx"), 400000);
  const int outcome = testing_support::RunWithMemoryHeadroom(40ull << 20, [&] {
    const LoadOutcome loaded = tavrino::LoadEventFile(path);
    if (loaded.status == LoadOutcome::Status::kFormatError) return 1;
    if (loaded.status != LoadOutcome::Status::kOutOfMemory) return 2;
    return loaded.event.Groups.empty() ? 0 : 3;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(tavrino::LoadEventFile(path).status, LoadOutcome::Status::kLoaded);
}

// The same for an IOF XML file, where pugixml is the one that runs out.
TEST(ReadLimitTest, MemoryRunningOutInTheXmlReaderIsNoFormatError) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  testing_support::TempDir temp;
  const std::string path = temp.File("many.xml");
  const std::string runner =
      "<PersonResult><Person><Name><Family>Berg</Family><Given>Eva</Given></Name></Person><Result><Time>900</Time>"
      "<Status>OK</Status><SplitTime><ControlCode>31</ControlCode><Time>300</Time></SplitTime></Result>"
      "</PersonResult>\n";
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" "
      "iofVersion=\"3.0\"><ClassResult><Class><Name>H21</Name></Class>\n";
  xml.reserve((40u << 20) + 1024);
  while (xml.size() < (40u << 20)) xml += runner;
  xml += "</ClassResult></ResultList>\n";
  testing_support::WriteBytes(path, xml);
  xml = std::string();
  // The 40 MB of bytes fit, their tree of some 200 MB does not.
  const int outcome = testing_support::RunWithMemoryHeadroom(100ull << 20, [&] {
    const LoadOutcome loaded = tavrino::LoadEventFile(path);
    if (loaded.status == LoadOutcome::Status::kFormatError) return 1;
    if (loaded.status != LoadOutcome::Status::kOutOfMemory) return 2;
    return loaded.event.Groups.empty() ? 0 : 3;
  });
  EXPECT_EQ(outcome, 0);
}

}  // namespace

}  // namespace tavrino
