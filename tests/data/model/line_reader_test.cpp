/*
 * Feeds LineReader files with known bytes and compares the lines it returns. ReadLines does the
 * round trip for the first two tests: the bytes go to a file, the reader opens it, and Next runs
 * until it returns false. The last test passes paths that do not name a regular file and expects
 * both Open and Next to refuse.
 */
#include "data/model/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace virelka {

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

std::vector<std::string> ReadLines(const std::string& bytes) {
  TempDir dir;
  const std::string path = dir.File("lines.qlx");
  WriteBytes(path, bytes);
  LineReader reader;
  EXPECT_TRUE(reader.Open(path.c_str()));
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  EXPECT_FALSE(reader.Next(line));  // the end stays the end
  return lines;
}

using std::string_literals::operator""s;

TEST(LineReaderTest, CutsLinesAsATextStream) {
  struct Row {
    const char* label;
    // Some literals are split because a hex escape takes in every hex digit that follows: without
    // the split, the 'b' after \x1A would join the escape. The row with NUL bytes needs the s
    // suffix, since a plain literal would end at its first NUL.
    std::string bytes;
    std::vector<std::string> expected;
  } rows[] = {
      {"empty file", "", {}},
      {"last line without line end", "a\nb", {"a", "b"}},
      {"last line with line end", "a\n", {"a"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"blank lines count", "\n\n", {"", ""}},
      {"only the CR before LF goes", "a\r\r\n", {"a\r"}},
      {"lone CR stays", "a\rb", {"a\rb"}},
      {"CR at the very end stays", "a\r", {"a\r"}},
      {"0x1A ends the input", "a\x1A" "b\nc", {"a"}},
      {"0x1A at a line start", "a\n\x1A" "b", {"a"}},
      {"0x1A first", "\x1A" "a\n", {}},
      {"NUL bytes stay", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.expected, ReadLines(row.bytes)) << row.label;
}

TEST(LineReaderTest, LinesLongerThanTheBuffer) {
  // A CR LF that straddles a buffer boundary still counts as one line end.
  const std::string first(64 * 1024 - 1, 'x');
  const std::string second(300 * 1024, 'y');
  // The CR is byte 65535, the last of the first 64 KiB, and the LF is byte 65536.
  EXPECT_EQ((std::vector<std::string>{first, second}), ReadLines(first + "\r\n" + second));
}

TEST(LineReaderTest, OpensOnlyRegularFiles) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::string rows[] = {dir.path().string(), fifo, "/dev/null", dir.File("missing.qlx"), ""};
  for (const std::string& path : rows) {
    LineReader reader;
    EXPECT_FALSE(reader.Open(path.c_str())) << path;
    std::string line;
    EXPECT_FALSE(reader.Next(line)) << path;
  }
}

}  // namespace

}  // namespace virelka
