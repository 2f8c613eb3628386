// The QLX reader through CResultFile::Load: which files and lines it accepts, and what
// the model holds afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "window/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace virelka {

namespace {

using std::string_literals::operator""s;
using testing_support::Cp1251Text;
using testing_support::ExampleEventLines;
using testing_support::LineEnd;
using testing_support::TempDir;
using testing_support::WriteBytes;

using Lines = std::vector<std::string>;

// The literals here are UTF-8, where a Cyrillic letter takes two bytes. In CP1251 it takes one, so
// byte columns and letter columns agree.
std::string Cp(const std::string& utf8) { return platform::Utf8ToCp1251(utf8); }
std::string Utf8(const std::string& cp1251) { return platform::Cp1251ToUtf8(cp1251); }

const Lines kHeader = {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36"};

// The header, a title and the body lines.
Lines Event(const Lines& body) {
  Lines lines = kHeader;
  lines.push_back("Тест");
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

// A runner line laid out for the header above: name in columns 1-26, result right-aligned
// in 27-34, leg times from column 36.
std::string Runner(const std::string& name, const std::string& result, const std::string& legs = "") {
  // The padding is worked out on the CP1251 bytes, as the columns are. Padding the UTF-8 text
  // would put the result too far left after a Cyrillic name.
  std::string line = Cp(name);
  // The maximum keeps a name longer than 26 bytes whole; such a name pushes the result to the
  // right.
  line.resize(std::max<std::size_t>(line.size(), 26), ' ');
  const std::string r = Cp(result);
  // The comparison guards the unsigned subtraction: a result over 8 bytes would wrap around to a
  // huge count. "0:25:10" has 7 bytes and gets one blank.
  line += std::string(r.size() < 8 ? 8 - r.size() : 0, ' ') + r;
  if (!legs.empty()) line += " " + Cp(legs);
  return Utf8(line);
}

// Each load writes the same path and goes into the same m_file, so a test can load several times
// and see what a load leaves of the one before. References from Course are good only until the
// next load.
class QlxReaderTest : public ::testing::Test {
 protected:
  int LoadBytes(const std::string& bytes) {
    WriteBytes(m_path, bytes);
    return m_file.Load(m_path.c_str());
  }
  int LoadLines(const Lines& lines, LineEnd end = LineEnd::kCrLf) { return LoadBytes(Cp1251Text(lines, end)); }

  const CCourse& Course(int i) const { return m_file.courses.Item(i); }
  std::string Name(const RunnerRecord& r) const { return Utf8(std::string(r.Name())); }
  // Leg times are stored from slot 0 and the first 0 ends them, so the count is the index of that
  // slot. The bound stops the walk if every slot is filled.
  int StoredLegs(const RunnerRecord& r) const {
    int k = 0;
    while (k < kSplitSlots && r.splits[k] != 0) ++k;
    return k;
  }

  TempDir m_dir;
  // Must be declared after m_dir, because members are initialized in declaration order and this
  // one asks m_dir for its path.
  std::string m_path = m_dir.File("event.qlx");
  CResultFile m_file;
};

struct LoadRow {
  const char* label;
  Lines lines;
  // What Load returns: 0 for success, otherwise the number of the line at which it failed, counted
  // from 1 with blank lines included, or -1 when there was no line to read.
  int expected;
};

TEST_F(QlxReaderTest, HeaderLines) {
  const LoadRow rows[] = {
      {"version 2", {"Version 2"}, 1},
      {"version in lower case", {"version 1"}, 1},
      {"version without number", {"Version"}, 1},
      {"version beyond 32 bits", {"Version 4294967297"}, 1},
      {"version after blank lines", {"", "  ", "Version 3"}, 3},
      {"leading blanks before version", Lines{"   Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "T"}, 0},
      {"version without blank", Lines{"Version1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "T"}, 0},
      {"keyword in lower case", {"Version 1", "@name 1,26"}, 2},
      {"keyword glued to numbers", {"Version 1", "@NAME1,26"}, 2},
      {"mark alone", {"Version 1", "@NAME 1,26", "@"}, 3},
      {"mark and blanks", {"Version 1", "@   "}, 2},
      {"unknown keyword", {"Version 1", "@WIDTH 5"}, 2},
      {"blank before the comma", {"Version 1", "@NAME 1 ,26"}, 2},
      {"second number missing", {"Version 1", "@RESULT 27"}, 2},
      {"negative column", {"Version 1", "@NAME -1,26"}, 2},
      {"width zero", {"Version 1", "@RESULT 27,0"}, 2},
      {"width zero fails at its own line, not the title's",
       {"Version 1", "@NAME 1,0", "@RESULT 27,8", "@SPLITS 36", "T"},
       2},
      {"splits negative", {"Version 1", "@SPLITS -1"}, 2},
      {"splits without number", {"Version 1", "@SPLITS x"}, 2},
      {"width beyond 32 bits", {"Version 1", "@NAME 1,4294967296"}, 2},
      {"start column 0 fails at the title", {"Version 1", "@NAME 0,26", "@RESULT 27,8", "@SPLITS 36", "T"}, 5},
      {"two of three header lines", {"Version 1", "@NAME 1,26", "@RESULT 27,8", "", "T", "#M,1 КП,1.0 км"}, 5},
      {"header missing, no title", {"Version 1", "@NAME 1,26", ""}, 3},
      {"version only", {"Version 1"}, 1},
      {"keyword after blanks", {"Version 1", "@  NAME  1,26", "@\tRESULT 27,8", "@SPLITS   36", "T"}, 0},
      {"later line overrides", {"Version 1", "@NAME 0,26", "@RESULT 27,8", "@SPLITS 36", "@NAME 1,26", "T"}, 0},
      {"text after the numbers", {"Version 1", "@NAME 1,26 bytes", "@RESULT 27,8;", "@SPLITS 36 on", "T"}, 0},
      {"no title, no body", kHeader, 0},
  };
  for (const LoadRow& row : rows) EXPECT_EQ(row.expected, LoadLines(row.lines)) << row.label;
}

TEST_F(QlxReaderTest, GroupLines) {
  const LoadRow rows[] = {
      {"plain", Event({"#М21,3 КП,4.200 км"}), 0},
      {"blanks around the fields", Event({"# М21 , 3 КП , 4.200 км"}), 0},
      {"unit words play no part", Event({"#М21,3,4.200"}), 0},
      {"text after the third field", Event({"#М21,3 КП,4.200 км,лес"}), 0},
      {"name of 10 bytes", Event({"#Ж21Ж21Ж21Ж,3 КП,4.200 км"}), 0},
      {"name of 11 bytes", Event({"#Ж21Ж21Ж21Ж2,3 КП,4.200 км"}), 6},
      {"empty name", Event({"#,3 КП,4.200 км"}), 6},
      {"mark alone", Event({"#"}), 6},
      {"no control field", Event({"#М21"}), 6},
      {"no length field", Event({"#М21,3 КП"}), 6},
      {"empty control field", Event({"#М21,,4.200 км"}), 6},
      {"controls zero", Event({"#М21,0 КП,4.200 км"}), 6},
      {"controls negative", Event({"#М21,-3 КП,4.200 км"}), 6},
      {"controls unreadable", Event({"#М21,КП 3,4.200 км"}), 6},
      {"controls beyond 32 bits", Event({"#М21,4294967299 КП,4.200 км"}), 6},
      {"length without point", Event({"#М21,3 КП,4 км"}), 6},
      {"length with comma", Event({"#М21,3 КП,4,200 км"}), 6},
      {"kilometres negative", Event({"#М21,3 КП,-4.200 км"}), 6},
      {"metres negative", Event({"#М21,3 КП,4.-200 км"}), 6},
      {"largest length", Event({"#М21,3 КП,2147483.647 км"}), 0},
      {"length beyond 32 bits", Event({"#М21,3 КП,2147483.648 км"}), 6},
      {"second group line fails", Event({"#М21,3 КП,4.200 км", Runner("Иванов Иван", "0:25:10", "6:05"), "", "#Ж21"}),
       9},
  };
  for (const LoadRow& row : rows) EXPECT_EQ(row.expected, LoadLines(row.lines)) << row.label;
}

struct ByteRow {
  const char* label;
  std::string bytes;
  int expected;
};

TEST_F(QlxReaderTest, FilesAndBytes) {
  // Five lines, the four of the header and the title. One row replaces the first of them:
  // substr(11) drops the 9 bytes of "Version 1" and its CR LF.
  const std::string header = Cp1251Text(Event({}));
  const ByteRow rows[] = {
      {"empty file", "", -1},
      {"blank lines only", "\r\n  \r\n\t\r\n", 3},
      {"one blank without line end", " ", 1},
      {"0x1A first",
       "\x1A"
       "Version 1\r\n",
       -1},
      {"byte-order mark", "\xEF\xBB\xBFVersion 1\r\n", 1},
      {"NUL before version: a blank line", "\0Version 1\r\nVersion 2\r\n"s, 2},
      {"NUL after version ends the line's text", "Version 1\0 2\r\n"s + header.substr(11), 0},
      {"NUL in a group line cuts it short", header + "#М21\0,3 КП,4.200 км\r\n"s, 6},
      {"0x1A ends the input before a bad line", header + "\x1A#\r\n", 0},
      {"LF only", Cp1251Text(ExampleEventLines(), LineEnd::kLf), 0},
      {"no line end at the end", Cp1251Text(Event({"#М21,3 КП,4.200 км"})) + "#", 7},
  };
  for (const ByteRow& row : rows) EXPECT_EQ(row.expected, LoadBytes(row.bytes)) << row.label;
}

TEST_F(QlxReaderTest, ReadsTheExampleEvent) {
  ASSERT_EQ(0, LoadLines(ExampleEventLines()));
  EXPECT_TRUE(m_file.loaded);
  EXPECT_EQ(m_path, m_file.path);
  EXPECT_EQ("Кубок района, 12 мая", Utf8(m_file.title));
  ASSERT_EQ(1, m_file.courses.Count());
  const CCourse& course = Course(1);
  // The key holds the number of controls and the length in metres, 4 * 1000 + 200 for "4.200".
  EXPECT_EQ((CourseKey{3, 4200}), course.key);
  EXPECT_EQ("М21, Ж21", Utf8(course.Label()));
  EXPECT_EQ(3, course.legCount);
  ASSERT_EQ(3u, course.runners.size());
  const char* names[] = {"Иванов Иван", "Петров Пётр", "Смирнова Анна"};
  const char* groups[] = {"М21", "М21", "Ж21"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(names[i], Name(course.runners[i]));
    EXPECT_EQ(groups[i], Utf8(std::string(course.runners[i].Group())));
    // Three controls give four leg times, the last one to the finish, while legCount stays at 3.
    EXPECT_EQ(4, StoredLegs(course.runners[i]));
  }
  const RunnerRecord& first = course.runners[0];
  EXPECT_EQ(1510, first.result);
  // Times are held in seconds: 6:05 is 6 * 60 + 5 = 365. The four legs add up to 1510, which is
  // the result 0:25:10.
  EXPECT_EQ((std::vector<std::int32_t>{365, 432, 340, 373}), std::vector<std::int32_t>(first.splits, first.splits + 4));
}

TEST_F(QlxReaderTest, LineEndsDoNotChangeTheModel) {
  ASSERT_EQ(0, LoadLines(ExampleEventLines(), LineEnd::kLf));
  // A copy, not a reference: the next load replaces the courses in m_file, and a reference would
  // no longer show the LF model.
  const CCourse lf = Course(1);
  ASSERT_EQ(0, LoadLines(ExampleEventLines(), LineEnd::kCrLf));
  const CCourse& crlf = Course(1);
  ASSERT_EQ(lf.runners.size(), crlf.runners.size());
  for (std::size_t i = 0; i < lf.runners.size(); ++i) {
    EXPECT_EQ(lf.runners[i], crlf.runners[i]) << i;
  }
  EXPECT_EQ("Кубок района, 12 мая", Utf8(m_file.title));
}

TEST_F(QlxReaderTest, FailedLoadLeavesNothing) {
  ASSERT_EQ(0, LoadLines(ExampleEventLines()));
  Lines lines = ExampleEventLines();
  lines[5] = "#М21,3 КП";
  EXPECT_EQ(6, LoadLines(lines));
  // The successful load before must not show through: a failed load clears the path too, so even
  // the display name is empty.
  EXPECT_FALSE(m_file.loaded);
  EXPECT_EQ("", m_file.path);
  EXPECT_EQ("", m_file.title);
  EXPECT_EQ("", m_file.DisplayName());
  EXPECT_EQ(0, m_file.courses.Count());
}

// A runner line that cannot be used is skipped and the load still returns 0. The line must reach
// the leg column even if no leg time is there: name and result alone make 34 bytes and are
// rejected, while two more blanks reach column 36 and are accepted. Two leading blanks move the
// result, so that columns 27 to 34 hold just "0:25:" of it.
TEST_F(QlxReaderTest, RunnerLines) {
  struct Row {
    const char* label;
    std::string line;
    int accepted;  // 1 when the runner is used
    int legs;      // leg times stored
    // Rows that give no header of their own use the common one.
    Lines header = kHeader;
  } rows[] = {
      {"plain", Runner("Иванов Иван", "0:25:10", "6:05 7:12 5:40 6:13"), 1, 4},
      {"empty name", Runner("", "0:25:10", "6:05"), 0, 0},
      {"result of minutes only", Runner("Иванов Иван", "45:30", "6:05"), 0, 0},
      {"no result", Runner("Иванов Иван", "сн", "6:05"), 0, 0},
      {"result zero", Runner("Иванов Иван", "0:00:00", "6:05"), 0, 0},
      {"result negative", Runner("Иванов Иван", "-1:00:00", "6:05"), 1, 1},
      {"result beyond 32 bits", Runner("Иванов Иван", "99999999999:00:00", "6:05"), 0, 0},
      {"dash ends the leg times", Runner("Иванов Иван", "0:25:10", "6:05 7:12 - 5:40"), 1, 2},
      {"zero ends the leg times", Runner("Иванов Иван", "0:25:10", "6:05 0:00 5:40"), 1, 1},
      {"leg beyond 32 bits ends them", Runner("Иванов Иван", "0:25:10", "6:05 99999999999:00 5:40"), 1, 1},
      {"negative leg kept", Runner("Иванов Иван", "0:25:10", "6:05 -1:30 5:40"), 1, 3},
      {"no leg times, line long enough", Runner("Иванов Иван", "0:25:10") + "  ", 1, 0},
      {"no leg times, line too short", Runner("Иванов Иван", "0:25:10"), 0, 0},
      {"leading blanks count in the columns", "  " + Runner("Иванов Иван", "0:25:10", "6:05"), 0, 0},
      {"header mark in the body", "@NAME 1,26", 0, 0},
      // Result in 1-7, legs from 9, the one-byte name in the line's last byte.
      {"line exactly as long as the name column, the last of the three",
       "1:02:03 1:00 X",
       1,
       1,
       {"Version 1", "@NAME 14,5", "@RESULT 1,7", "@SPLITS 9"}},
  };
  for (const Row& row : rows) {
    Lines lines = row.header;
    lines.insert(lines.end(), {"Тест", "#М21,3 КП,4.200 км", row.line});
    ASSERT_EQ(0, LoadLines(lines)) << row.label;
    // A rejected runner leaves no course at all, so the count is tested before Course(1) is
    // touched.
    const int used = m_file.courses.Count() == 1 ? static_cast<int>(Course(1).runners.size()) : 0;
    EXPECT_EQ(row.accepted, used) << row.label;
    if (used == 1) {
      EXPECT_EQ(row.legs, StoredLegs(Course(1).runners[0])) << row.label;
    }
  }
}

TEST_F(QlxReaderTest, RunnerNamesUpTo26Bytes) {
  const std::string name26 = "Ааааааааааааа Бббббббббббб";
  const std::string name27 = name26 + "б";
  // The name column is 30 bytes wide here, so both names fit into it and the results still start
  // at the same place. What rejects the second runner is the limit of 26 bytes on a name, which is
  // not met by cutting.
  ASSERT_EQ(0, LoadLines({"Version 1", "@NAME 1,30", "@RESULT 31,8", "@SPLITS 40", "T", "#М21,1 КП,1.000 км",
                          name26 + "     0:25:10 6:05", name27 + "    0:25:10 6:05"}));
  ASSERT_EQ(26u, Cp(name26).size());
  ASSERT_EQ(1, m_file.courses.Count());
  ASSERT_EQ(1u, Course(1).runners.size());
  EXPECT_EQ(name26, Name(Course(1).runners[0]));
}

TEST_F(QlxReaderTest, LegTimesStopAtForty) {
  std::string legs;
  // Five more leg times than are kept.
  for (int i = 0; i < 45; ++i) legs += "1:00 ";
  ASSERT_EQ(0, LoadLines(Event({"#М21,45 КП,9.000 км", Runner("Иванов Иван", "0:45:00", legs)})));
  const RunnerRecord& r = Course(1).runners[0];
  EXPECT_EQ(40, StoredLegs(r));
  // Slot 40 stays 0 even when 40 times are stored, so a walk that stops at the first 0 still finds
  // its end.
  EXPECT_EQ(0, r.splits[40]);
  EXPECT_EQ(40, Course(1).legCount);
}

TEST_F(QlxReaderTest, LegCountOfADeclaredFiftyControlsStaysAtForty) {
  // The two blanks bring the line to the leg column, so the runner counts although he has no leg
  // times. The key keeps the declared 50; only legCount is held at 40.
  ASSERT_EQ(0, LoadLines(Event({"#М21,50 КП,9.000 км", Runner("Иванов Иван", "0:45:00") + "  "})));
  EXPECT_EQ((CourseKey{50, 9000}), Course(1).key);
  EXPECT_EQ(40, Course(1).legCount);
}

TEST_F(QlxReaderTest, CoursesAndGroups) {
  const std::string a = Runner("Иванов Иван", "0:25:10", "6:05 7:12 5:40 6:13");
  const std::string b = Runner("Петров Пётр", "0:27:02", "6:30 7:01 6:44 6:47");
  const std::string c = Runner("Смирнова Анна", "0:31:15", "7:20 8:02 7:33 8:20");
  // Courses are told apart by controls and length, not by group. М21 and Ж21 share the first
  // course, and the second М21 line returns to it without repeating the name in the label. Runners
  // stay in file order across the group lines.
  ASSERT_EQ(
      0, LoadLines(Event({"#М21,3 КП,4.200 км", a, "#Ж21,3 КП,4.2 км", c, "#Ж21,3 КП,4.200 км", c, "#М21,3 КП,4.200 км",
                          b, "#М35,4 КП,4.200 км", "#М40,4 КП,4.200 км", Runner("Краткий", "0:10:00", "-")})));
  ASSERT_EQ(3, m_file.courses.Count());
  EXPECT_EQ((CourseKey{3, 4200}), Course(1).key);
  EXPECT_EQ("М21, Ж21", Utf8(Course(1).Label()));
  ASSERT_EQ(3u, Course(1).runners.size());
  EXPECT_EQ("Иванов Иван", Name(Course(1).runners[0]));
  EXPECT_EQ("Смирнова Анна", Name(Course(1).runners[1]));
  EXPECT_EQ("Петров Пётр", Name(Course(1).runners[2]));
  // The digits after the point are read as a whole number of metres, so "4.2" is 4 * 1000 + 2 =
  // 4002 and makes a course of its own, with Ж21 in both.
  EXPECT_EQ((CourseKey{3, 4002}), Course(2).key);
  EXPECT_EQ("Ж21", Utf8(Course(2).Label()));
  // A group whose runners are all rejected creates no course; М35 had none at all.
  EXPECT_EQ((CourseKey{4, 4200}), Course(3).key);
  EXPECT_EQ("М40", Utf8(Course(3).Label()));
  EXPECT_EQ(4, Course(3).legCount);  // no runner gives a finish leg above 0
}

TEST_F(QlxReaderTest, GroupFieldsWithBlanksAround) {
  ASSERT_EQ(0, LoadLines(Event({"# М21 , 3 КП , 4.200 км", Runner("Иванов Иван", "0:25:10", "6:05")})));
  ASSERT_EQ(1, m_file.courses.Count());
  EXPECT_EQ((CourseKey{3, 4200}), Course(1).key);
  EXPECT_EQ("М21", Utf8(Course(1).Label()));
  EXPECT_EQ("М21", Utf8(std::string(Course(1).runners[0].Group())));
}

TEST_F(QlxReaderTest, GroupLineRightAfterTheHeaderIsTheTitle) {
  Lines lines = kHeader;
  lines.push_back("#М21,3 КП,4.200 км");
  lines.push_back(Runner("Иванов Иван", "0:25:10", "6:05 7:12 5:40 6:13"));
  // In the body this is no header line any more. It is taken as a runner line, is too short for
  // one and is skipped, so the leg column stays at 36.
  lines.push_back("@SPLITS 40");
  ASSERT_EQ(0, LoadLines(lines));
  EXPECT_EQ("#М21,3 КП,4.200 км", Utf8(m_file.title));
  ASSERT_EQ(1, m_file.courses.Count());
  const CCourse& course = Course(1);
  // No group line came before the runner, so the course has the zero key and one group with an
  // empty name.
  EXPECT_EQ((CourseKey{0, 0}), course.key);
  EXPECT_EQ(1, course.groups.Count());
  EXPECT_EQ("", course.groups.Item(1));
  EXPECT_EQ("", course.Label());
  EXPECT_EQ(1u, course.runners.size());
  EXPECT_EQ(3, course.legCount);  // raised to 4 by the runner, settled at the finish leg
}

TEST_F(QlxReaderTest, WithoutTitleTheDisplayNameIsThePath) {
  // A header without title or body is a complete file. Unlike after a failed load, the path is
  // kept, and the display name falls back to it.
  ASSERT_EQ(0, LoadLines(kHeader));
  EXPECT_TRUE(m_file.loaded);
  EXPECT_EQ("", m_file.title);
  EXPECT_EQ(0, m_file.courses.Count());
  EXPECT_EQ(m_path, m_file.DisplayName());
}

TEST_F(QlxReaderTest, HeaderColumnsAreHonoured) {
  Lines lines = {"Version 1", "@NAME 3,5", "@RESULT 10,7", "@SPLITS 19", "T", "#М21,1 КП,1.000 км"};
  // Column 19 is the blank before "1:00"; blanks ahead of the first leg time are skipped. The
  // result is 3600 + 2 * 60 + 3 = 3723 seconds.
  lines.push_back("xxАБВГДyy1:02:03zz 1:00 2:03");  // name in 3-7, result in 10-16, legs from 19
  ASSERT_EQ(0, LoadLines(lines));
  const RunnerRecord& r = Course(1).runners[0];
  EXPECT_EQ("АБВГД", Name(r));
  EXPECT_EQ(3723, r.result);
  EXPECT_EQ(60, r.splits[0]);
  EXPECT_EQ(123, r.splits[1]);
}

TEST_F(QlxReaderTest, RefusesWhatIsNoRegularFile) {
  // A reader that opened the FIFO and waited for a writer would hang here, and one that read
  // /dev/zero would find no end, so both must be turned away before any reading.
  const std::string fifo = m_dir.File("fifo.qlx");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::string rows[] = {m_dir.path().string(), fifo, "/dev/zero", m_dir.File("missing.qlx")};
  for (const std::string& path : rows) {
    EXPECT_EQ(-1, m_file.Load(path.c_str())) << path;
    EXPECT_FALSE(m_file.loaded) << path;
    EXPECT_EQ("", m_file.path) << path;
  }
}

TEST_F(QlxReaderTest, UnreadableFile) {
  if (geteuid() == 0) GTEST_SKIP() << "every file is readable for root";
  WriteBytes(m_path, Cp1251Text(ExampleEventLines()));
  // The content is a good event, so the -1 can come only from the denied access. Root is not bound
  // by the mode, hence the skip above.
  ASSERT_EQ(0, chmod(m_path.c_str(), 0));
  EXPECT_EQ(-1, m_file.Load(m_path.c_str()));
}

TEST_F(QlxReaderTest, MultiMegabyteLines) {
  // 600,000 leg times of 5 bytes each, of which 40 are stored. The last line of the file,
  // 4,000,000 blanks and an x, has an empty name and adds no runner. Every line stays below the 16
  // MiB limit of the line reader.
  std::string legs;
  while (legs.size() < 3'000'000) legs += "1:00 ";
  const std::string title(2'000'000, 'T');
  // Written as bytes: the lines are plain ASCII apart from the group line.
  const std::string bytes = Cp1251Text(kHeader) + title + "\r\n" + Cp1251Text({"#М21,40 КП,9.000 км"}) +
                            Cp(Runner("Ivanov Ivan", "0:45:00")) + " " + legs + "\r\n" + std::string(4'000'000, ' ') +
                            "x";
  ASSERT_EQ(0, LoadBytes(bytes));
  EXPECT_EQ(title, m_file.title);
  ASSERT_EQ(1, m_file.courses.Count());
  EXPECT_EQ(1u, Course(1).runners.size());
  EXPECT_EQ(40, StoredLegs(Course(1).runners[0]));
}

TEST_F(QlxReaderTest, HugeHeaderValues) {
  // Start plus width of these columns does not fit into 32 bits. The header is accepted all the
  // same, and since no runner line reaches such a column, no course is made.
  Lines lines = {
      "Version 1", "@NAME 2147483647,2147483647", "@RESULT 2147483647,2147483647",         "@SPLITS 2147483647",
      "T",         "#М21,3 КП,4.200 км",          Runner("Иванов Иван", "0:25:10", "6:05")};
  EXPECT_EQ(0, LoadLines(lines));
  EXPECT_EQ(0, m_file.courses.Count());
  lines[1] = "@NAME 1,2147483647";  // the width counts only up to 255
  lines[2] = "@RESULT 27,2147483647";
  lines[3] = "@SPLITS 36";
  EXPECT_EQ(0, LoadLines(lines));
  EXPECT_EQ(0, m_file.courses.Count());  // the name runs into the result: too long
}

TEST_F(QlxReaderTest, BinaryGarbageNeverBreaksTheReader) {
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(12345);
  const std::string header = Cp1251Text(Event({"#М21,3 КП,4.200 км"}));
  // Bytes that steer the reader: marks, separators, digits, line ends and the end mark.
  const std::string steering = "@#,:.- 0123456789\r\n\x1A\t\0"s;
  for (int round = 0; round < 300; ++round) {
    // Odd rounds start after a good header, title and group line, so their garbage gets as far as
    // the runner lines. Even rounds put it in front of the version line.
    std::string bytes = round % 2 ? header : "";
    const int size = static_cast<int>(random() % 3000);
    for (int i = 0; i < size; ++i) {
      // About one byte in three comes from the steering set, the others are arbitrary.
      bytes += random() % 3 ? static_cast<char>(random() % 256) : steering[random() % steering.size()];
    }
    const int r = LoadBytes(bytes);
    EXPECT_GE(r, -1) << round;
    // Whatever the bytes, loaded must agree with the return value.
    EXPECT_EQ(r == 0, m_file.loaded) << round;
    for (int c = 1; m_file.courses.Has(c); ++c) {
      const CCourse& course = Course(c);
      EXPECT_LE(course.legCount, 40) << round;
      for (const RunnerRecord& runner : course.runners) {
        // These hold for every stored runner: a zero result is rejected, and slot 40 is left at 0
        // as the end of the leg times.
        EXPECT_NE(0, runner.result) << round;
        EXPECT_LE(StoredLegs(runner), 40) << round;
        EXPECT_EQ(0, runner.splits[40]) << round;
      }
    }
  }
}

TEST_F(QlxReaderTest, ExampleSampleIsWindows1251WithCrLf) {
  // Binary mode keeps the CRs and a possible 0x1A as they are in the file, which the byte
  // comparison below needs.
  std::ifstream in(testing_support::ExamplesDir() / "example_event.qlx", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(Cp1251Text(ExampleEventLines(), LineEnd::kCrLf), bytes);
  EXPECT_EQ(0u, bytes.find("Version 1\r\n@NAME 1,26\r\n"));
  EXPECT_NE(std::string::npos, bytes.find(Cp("#Ж21,3 КП,4.200 км") + "\r\n"));
}

TEST_F(QlxReaderTest, ReadsTheRegionalSample) {
  const std::string path = (testing_support::ExamplesDir() / "regional_event.qlx").string();
  ASSERT_EQ(0, m_file.Load(path.c_str()));
  EXPECT_GE(m_file.courses.Count(), 5);
  std::size_t runners = 0;
  int groups = 0;
  for (int c = 1; m_file.courses.Has(c); ++c) {
    const CCourse& course = Course(c);
    runners += course.runners.size();
    // Groups are counted per course, so a group found in two courses counts twice.
    groups += course.groups.Count();
    EXPECT_EQ(course.key.controls, course.legCount) << c;  // every course lists its finish legs
  }
  EXPECT_GE(runners, 300u);
  EXPECT_GE(groups, 15);
}

}  // namespace

}  // namespace virelka
