/*
 * Checks how a line reader cuts files into lines, first against written-out tables and then
 * against a simple second cutter on random files. The helpers write the bytes to a temporary file,
 * open it and drain it with Next. PlainCut works on the bytes in memory and is the reference for
 * ReaderCut. The later tests set small limits on file and line size and ask TooLarge after the
 * last Next, because Next gives false both at the end of the input and at a limit.
 */
#include "window/model/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <random>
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
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
  // failed open the loop below ends at once, since Next gives false.
  EXPECT_TRUE(reader.Open(path.c_str()));
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  EXPECT_FALSE(reader.Next(line));  // the end stays the end
  return lines;
}

using std::string_literals::operator""s;

// A line feed ends a line and does not start another, so "a\n" is one line and "\n\n" is two empty
// ones.
TEST(LineReaderTest, CutsLinesAsATextStream) {
  struct Row {
    const char* label;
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
      {"0x1A ends the input",
       "a\x1A"
       "b\nc",
       {"a"}},
      {"0x1A at a line start",
       "a\n\x1A"
       "b",
       {"a"}},
      {"0x1A first",
       "\x1A"
       "a\n",
       {}},
      {"NUL bytes stay", "a\0b\n\0\n"s, {"a\0b"s, "\0"s}},
  };
  for (const Row& row : rows) EXPECT_EQ(row.expected, ReadLines(row.bytes)) << row.label;
}

TEST(LineReaderTest, LinesLongerThanTheBuffer) {
  // A CR LF that straddles a buffer boundary still counts as one line end.
  const std::string first(64 * 1024 - 1, 'x');
  const std::string second(300 * 1024, 'y');
  // The first line has 65535 bytes, so its CR is the last byte of the first 64 KiB and its LF the
  // first byte of the next. The second line spans several such blocks and has no line end.
  EXPECT_EQ((std::vector<std::string>{first, second}), ReadLines(first + "\r\n" + second));
}

TEST(LineReaderTest, OpensOnlyRegularFiles) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  // Opening a FIFO for reading normally blocks until a writer comes, so a reader that did so would
  // hang this test instead of failing it.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::string rows[] = {dir.path().string(), fifo, "/dev/null", dir.File("missing.qlx"), ""};
  for (const std::string& path : rows) {
    LineReader reader;
    EXPECT_FALSE(reader.Open(path.c_str())) << path;
    std::string line;
    EXPECT_FALSE(reader.Next(line)) << path;
  }
}

// The lines and their texts' lengths (up to the first NUL) as a text stream cuts them.
struct CutLine {
  std::string line;
  std::size_t textLength;
  bool operator==(const CutLine&) const = default;
};

// The reference cut: the input ends at the first 0x1A, lines end at LF, and a final piece without
// LF is still a line. The loop condition keeps a closing LF from adding an empty line.
std::vector<CutLine> PlainCut(std::string bytes) {
  if (const auto mark = bytes.find('\x1A'); mark != std::string::npos) bytes.resize(mark);
  std::vector<CutLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    std::string line = bytes.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    // Only a CR directly before a found LF is part of the line end, and only one: "a\r\r\n" gives
    // "a\r", and a CR at the end of the file stays.
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t nul = line.find('\0');
    // The line keeps its NUL bytes while the text length stops at the first: "a\0b" has size 3 and
    // text length 1.
    lines.push_back({line, nul == std::string::npos ? line.size() : nul});
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::vector<CutLine> ReaderCut(const std::string& bytes) {
  TempDir dir;
  const std::string path = dir.File("lines.qlx");
  WriteBytes(path, bytes);
  LineReader reader;
  EXPECT_TRUE(reader.Open(path.c_str()));
  std::vector<CutLine> lines;
  std::string_view line;
  std::size_t textLength = 0;
  while (reader.Next(line, textLength)) {
    // The view must be followed by a NUL in the reader's memory, so that its data can also be used
    // as a C string.
    EXPECT_EQ('\0', line.data()[line.size()]);
    lines.push_back({std::string(line), textLength});
  }
  EXPECT_FALSE(reader.TooLarge());
  return lines;
}

TEST(LineReaderTest, LineEndsNulBytesAndEndMarksAtEveryPosition) {
  // Random files of line ends, CRs and NUL bytes, now and then an end mark, with lines
  // from empty to longer than a 64-byte block and files larger than the read buffer.
  std::mt19937 random(64);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = round % 50 == 0 ? 700'000 : random() % 3000;
    std::string bytes(size, 'a');
    const unsigned lineLength = 1 + random() % 150;
    for (char& c : bytes) {
      // One value in four times lineLength gives LF, so lines average from 4 to 600 bytes. CR, NUL
      // and 'b' are each as frequent as LF.
      const unsigned r = random() % (lineLength * 4);
      c = r < 4 ? "\n\r\0b"[r] : 'a';
    }
    // The size can be 0, and the test for it must come first, or the modulo would divide by zero.
    if (round % 7 == 0 && size > 0) bytes[random() % size] = '\x1A';
    ASSERT_EQ(PlainCut(bytes), ReaderCut(bytes)) << "round " << round;
  }
}

// A reader with small limits over bytes; the lines read, and whether it stopped at a limit.
struct Limited {
  bool opened;
  std::vector<std::string> lines;
  bool tooLarge;
};

// Reads as ReadLines does, but under the given limits and without requiring the open to succeed.
// TooLarge is asked last, when a limit met while reading has shown itself.
Limited ReadLimited(const std::string& bytes, std::int64_t fileBytes, std::size_t lineBytes) {
  TempDir dir;
  const std::string path = dir.File("limited.qlx");
  WriteBytes(path, bytes);
  LineReader reader(virelka::LineReaderLimits{fileBytes, lineBytes});
  Limited result{reader.Open(path.c_str()), {}, false};
  std::string line;
  while (reader.Next(line)) result.lines.push_back(line);
  EXPECT_FALSE(reader.Next(line));
  result.tooLarge = reader.TooLarge();
  return result;
}

TEST(LineReaderTest, LinesUpToTheLimitAreRead) {
  struct Row {
    const char* label;
    std::string bytes;
    std::vector<std::string> expected;
  } rows[] = {
      {"line of the limit", "abcde\nxy", {"abcde", "xy"}},
      {"line of the limit with CR LF", "abcde\r\nxy", {"abcde", "xy"}},
      {"last line of the limit", "xy\nabcde", {"xy", "abcde"}},
      {"file of the limit", std::string("ab\ncd\n") + "0123456789" + "012", {"ab", "cd", "0123456789012"}},
  };
  for (const Row& row : rows) {
    // The line limit is 5 bytes, except for the row with three lines: its last line has 13, hence
    // 5 + 8. The CR of a CR LF does not count, so "abcde\r\n" fits into 5.
    const Limited read = ReadLimited(row.bytes, 20, 5 + (row.expected.size() == 3 ? 8 : 0));
    EXPECT_TRUE(read.opened) << row.label;
    EXPECT_EQ(row.expected, read.lines) << row.label;
    EXPECT_FALSE(read.tooLarge) << row.label;
  }
}

TEST(LineReaderTest, RefusesWhatPassesTheLimits) {
  struct Row {
    const char* label;
    std::string bytes;
    bool opened;
    std::vector<std::string> linesBefore;  // handed out before the refusal
  } rows[] = {
      {"line one byte over", "ab\nabcdef\nxy", true, {"ab"}},
      {"over-long line with CR LF", "abcdef\r\n", true, {}},
      {"over-long last line", "ab\nabcdef", true, {"ab"}},
      {"a CR that is no line end counts", "abcde\r", true, {}},
      {"file one byte over at open", std::string(21, '\n'), false, {}},
  };
  for (const Row& row : rows) {
    // With a limit of 5, "abcde\r" is refused because its CR has no LF after it and so is the
    // line's sixth byte. The file of 21 line feeds breaks the file limit of 20 instead and fails
    // at the open.
    const Limited read = ReadLimited(row.bytes, 20, 5);
    EXPECT_EQ(row.opened, read.opened) << row.label;
    EXPECT_EQ(row.linesBefore, read.lines) << row.label;
    EXPECT_TRUE(read.tooLarge) << row.label;
  }
}

TEST(LineReaderTest, CountsTheBytesReadWhateverTheSizeAtOpenSaid) {
  // The file grows after the open: the size checked then was within the limit.
  TempDir dir;
  const std::string path = dir.File("growing.qlx");
  WriteBytes(path, "ab\n");
  // The line limit of 100 is well above the 30 bytes appended below, so only the file limit can
  // stop this reader.
  LineReader reader(virelka::LineReaderLimits{20, 100});
  ASSERT_TRUE(reader.Open(path.c_str()));
  {
    // The inner block closes the stream, which flushes the bytes to the file before the reader
    // goes on. The file then has 3 + 31 = 34 bytes against a limit of 20.
    std::ofstream more(path, std::ios::binary | std::ios::app);
    more << std::string(30, 'x') << "\n";
  }
  std::string line;
  // Not even "ab", which was complete at the open, is handed out.
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.TooLarge());
}

TEST(LineReaderTest, TheLimitsAreAGibibyteAndSixteenMebibytes) {
  EXPECT_EQ(std::int64_t{1} << 30, virelka::kMaxFileBytes);
  EXPECT_EQ(std::size_t{16} << 20, virelka::kMaxLineBytes);
  // A sparse file one byte over the limit is refused at the open, without being read.
  TempDir dir;
  const std::string path = dir.File("huge.qlx");
  WriteBytes(path, "");
  // Truncate needs an existing file, hence the empty write before it. Growing a file this way
  // stores no data blocks on file systems with sparse files.
  ASSERT_EQ(0, ::truncate(path.c_str(), virelka::kMaxFileBytes + 1));
  LineReader reader;
  EXPECT_FALSE(reader.Open(path.c_str()));
  EXPECT_TRUE(reader.TooLarge());
  EXPECT_EQ(EFBIG, reader.OpenError());
}

}  // namespace

}  // namespace virelka
