// The formats' reading of a whole file holds at most 1 GiB: a file of exactly that size is
// read, one byte more is refused, and the limit holds while the file is read, not only from
// the size it claims beforehand.

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "data/formats/file_bytes.h"
#include "tests/support/grow_while_read.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace formats {
namespace {

constexpr off_t kLimit = static_cast<off_t>(kMaxFileBytes);

// A few bytes, then holes up to size: a sparse file costs no disk however long it is.
void WriteSparse(const std::string& path, off_t size) {
  testing_support::WriteBytes(path, "no results here\n");
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

TEST(ReadLimitsTest, ExactlyTheLimitIsReadAndOneByteMoreIsRefused) {
  testing_support::TempDir temp;
  const std::string path = temp.File("sparse.xml");
  {
    SCOPED_TRACE("exactly 1 GiB");
    WriteSparse(path, kLimit);
    std::string bytes;
    ReadError error;
    EXPECT_TRUE(ReadFileBytes(path.c_str(), bytes, error));
    EXPECT_EQ(bytes.size(), kMaxFileBytes);
    EXPECT_TRUE(bytes.starts_with("no results here\n"));
  }
  {
    SCOPED_TRACE("1 GiB and one byte");
    WriteSparse(path, kLimit + 1);
    std::string bytes;
    ReadError error;
    EXPECT_FALSE(ReadFileBytes(path.c_str(), bytes, error));
    EXPECT_EQ(error.failure, ReadFailure::kTooLarge);
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(ReadLimitsTest, AFileThatGrowsPastTheLimitWhileItIsReadIsRefused) {
  testing_support::TempDir temp;
  const std::string path = temp.File("growing.xml");
  // Inside the limit when the reader looks at its size, twice the limit once the reader
  // is 16 MiB into it.
  WriteSparse(path, kLimit - (off_t{64} << 20));
  std::string bytes;
  ReadError error;
  bool read = true;
  const std::string failure = testing_support::GrowWhileRead(
      path, off_t{16} << 20, [&] { return ::truncate(path.c_str(), 2 * kLimit) == 0; },
      [&] { read = ReadFileBytes(path.c_str(), bytes, error); });
  ASSERT_EQ(failure, "");
  EXPECT_FALSE(read);
  EXPECT_EQ(error.failure, ReadFailure::kTooLarge);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace formats
