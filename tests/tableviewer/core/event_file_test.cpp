/*
 * Checks how a results file turns into a LoadedEvent, from bytes on disk to group tables with
 * times and places. Cases about whole files write one into a TempDir and pass it to LoadEventFile,
 * which answers with a status that LoadFailureMessage turns into words. Cases about the line rules
 * call ReadEventLines or ReadEventText directly; these do not ask for a version line and report
 * bad input by throwing FormatError. Lines are counted from 0, but runners in a table from 1,
 * since row 0 of a table holds the best times.
 */
#include "tableviewer/core/event_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/format_error.h"
#include "tableviewer/core/text_lines.h"
#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace tavrino {
namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;
using testing_support::WriteQlx;
using Status = LoadOutcome::Status;

// Names, titles and status words of a .qlx event keep the file's CP1251 bytes, while the literals
// here are UTF-8, so Cyrillic text would never compare equal without this conversion. ASCII passes
// unchanged.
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
  // The arguments are runner, then column. Column 1 holds the result in seconds: 1510 is 25 * 60 +
  // 10, or 0:25:10.
  EXPECT_EQ(1510, event.GroupTables[0].At(1, 1));
  // "сн" stands in the result column: no result, so a runner who is never ranked.
  EXPECT_EQ(Cp("Сидоров Олег"), event.GroupTables[0].Name(3));
  EXPECT_EQ(Cp("сн"), event.GroupTables[0].statuses.at(3));
  // Column 2 holds the place for the result. 0 means unranked, so code that sorts by place must
  // not let it come before 1.
  EXPECT_EQ(0, event.GroupTables[0].Place(3, 2));
}

// A status word or a blank in the result column: by the blank rule alone these runners
// would win with their first leg as the result.
TEST(EventFileTest, RunnersWithoutAResultAreNeverRanked) {
  // The @ lines fix the fields, so the blanks in the rows below are data: the name takes 26
  // columns from column 1, the result 8 from column 27, and the legs begin at column 36.
  TempDir dir;
  // clang-format off
  const LoadOutcome outcome = LoadEventFile(WriteQlx(dir.File("dnf.qlx"), {
      "Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок",
      "#М21,2 КП,3.000 км",
      "Михайлов Иван              п.п.    1:59 2:10 3:00",
      "Иванов Иван                0:25:10 6:05 7:12 5:40",
      "Захарова Полина                    4:15 5:00 6:00",
      "Петров Пётр                0:27:02 6:30 7:01 6:44",
  }));
  // clang-format on
  ASSERT_EQ(Status::kLoaded, outcome.status);
  const GroupTable& table = outcome.event.GroupTables.at(0);
  EXPECT_EQ(Cp("Михайлов Иван"), table.Name(1));
  EXPECT_EQ(Cp("Захарова Полина"), table.Name(3));
  // 0:25:10 beats 0:27:02, so runners 2 and 4 get places 1 and 2. The two runners without a result
  // get 0 and use up no place between them.
  EXPECT_EQ((std::vector<int>{0, 1, 0, 2}),
            (std::vector<int>{table.Place(1, 2), table.Place(2, 2), table.Place(3, 2), table.Place(4, 2)}));
  // The legs stay in their columns, and no unranked leg is a best or has a place.
  EXPECT_EQ(119, table.At(1, 3));
  EXPECT_EQ(255, table.At(3, 3));
  // Row 0 holds the best leg among ranked runners: 6:05 is 365, although the unranked 1:59 (119)
  // and 4:15 (255) are shorter.
  EXPECT_EQ(365, table.At(0, 3));
  EXPECT_EQ(0, table.Place(1, 4));
  EXPECT_EQ(1, table.Place(2, 4));
  EXPECT_EQ(Cp("п.п."), table.statuses.at(1));
  // A blank result column leaves no entry at all, so callers have to look before using at(), which
  // throws for a missing key.
  EXPECT_EQ(0u, table.statuses.count(3));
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
  // #B names no controls, and the count is still 3: name, result and the leg to the finish. Each
  // control adds one column.
  EXPECT_EQ(std::optional<int>(3), event.Groups[1].ColumnCount);
}

// A group of runners runner lines whose first line raises the group to controls controls
// (the table is sized by it); the other lines are short.
std::string WideGroup(const std::string& name, int runners, int controls) {
  // The group line announces only 3 controls, so the large number can come only from the first
  // runner's legs. For 1000 controls the loop adds 1001 legs, one to each control and one to the
  // finish.
  std::string lines = name + ",3 КП\nfirst 1:00:00";
  for (int i = 0; i <= controls; ++i) lines += " 0:01";  // the last is the finish leg
  // Starts at 1 because the first runner is already written; the total is then exactly runners.
  for (int i = 1; i < runners; ++i) lines += "\nr" + std::to_string(i) + " 1:00:00";
  return lines + "\n";
}

TEST(EventFileTest, AGroupTooLargeForTheTablesIsNamedWithTheLimit) {
  struct LimitCase {
    const char* name;
    std::string groups;
    std::string message;  // after "Файл \"path\" "
  };
  const std::string head = "Version 1\n@NAME 1,26\n@RESULT 27,8\n@SPLITS 36\nTitle\n";
  // The cell counts fit (runners + 1) * (4 * controls + 5) + 32. The first group needs 2101 * 4005
  // + 32 = 8 414 537, above the limit by itself. In the second case 1501 * 4005 + 32 = 6 011 537
  // still fits, but 1001 * 4005 + 32 = 4 009 037 more would make 10 020 574, so the second group
  // is the one named.
  const LimitCase cases[] = {
      {"one group beyond the limit", WideGroup("#М21", 2100, 1000),
       "слишком велик для таблиц: группе «М21» (2 100 участников, 1000 КП) нужно 8 414 537 ячеек таблицы, а "
       "таблицы всех групп вместе вмещают не более 8 388 608."},
      {"beyond what the groups before it left", WideGroup("#A", 1500, 1000) + WideGroup("#Ж35", 1000, 1000),
       "слишком велик для таблиц: группе «Ж35» (1 000 участников, 1000 КП) нужно 4 009 037 ячеек таблицы, а "
       "таблицы всех групп вместе вмещают не более 8 388 608, из них группы перед ней занимают 6 011 537."},
  };
  TempDir dir;
  for (const LimitCase& c : cases) {
    const std::string path = dir.File("wide.qlx");
    // The file is CP1251, yet the expected message has the group name in UTF-8, so the name must
    // be converted on its way into the message.
    WriteBytes(path, Cp(head + c.groups));
    const LoadOutcome outcome = LoadEventFile(path);
    EXPECT_EQ(Status::kFormatError, outcome.status) << c.name;
    EXPECT_EQ("Файл \"" + path + "\" " + c.message, LoadFailureMessage(outcome, path)) << c.name;
  }
}

TEST(EventFileTest, GroupLineAsLastLineHasNoRunners) {
  const LoadedEvent event = ReadEventLines({"1", "2", "3", "4", "title", "#A", "x 0:10:00", "#B", "#C"});
  ASSERT_EQ(3u, event.Groups.size());
  EXPECT_EQ(0, event.Groups[1].RunnerCount());
  EXPECT_EQ(0, event.Groups[2].RunnerCount());
  // A group line with nothing after it leaves the count unset, not 3, so readers of ColumnCount
  // have to check it first.
  EXPECT_EQ(std::nullopt, event.Groups[2].ColumnCount);
}

TEST(EventFileTest, FormatErrors) {
  struct ErrorCase {
    const char* name;
    std::string bytes;
    std::string message;
  };
  std::string manyControls = "1\n2\n3\n4\nt\n#A,1001 КП\nx 1:00:00\n";
  std::string raisedControls = "1\n2\n3\n4\nt\n#A,3 КП\nx 1:00:00";
  for (int i = 0; i < 1002; ++i) raisedControls += " 1:00";
  const ErrorCase cases[] = {
      {"empty file", "", "Ошибка в формате файла: файл пуст"},
      {"four lines", "#A\n#B\n#C\n#D\n", "Ошибка в формате файла"},
      {"no group line", "Version 1\n@NAME 1,26\n@RESULT 27,8\n@SPLITS 36\nTitle\n x 1:00:00\n",
       "Ошибка в формате файла"},
      {"more than 1000 controls", Cp(manyControls), "Ошибка в формате файла"},
      {"raised above 1000 controls", raisedControls, "Ошибка в формате файла"},
      // Groups alone are no success: nothing would be shown.
      {"groups without runners", "Version 1\n@NAME 1,26\n@RESULT 27,8\n@SPLITS 36\nTitle\n#A\n#B\n",
       "Ошибка в формате файла: в файле нет ни одного участника"},
  };
  TempDir dir;
  for (const ErrorCase& c : cases) {
    const std::string path = dir.File("bad.qlx");
    WriteBytes(path, c.bytes);
    const LoadOutcome outcome = LoadEventFile(path);
    EXPECT_EQ(Status::kFormatError, outcome.status) << c.name;
    // The message names the file after the words of the format error.
    std::string expected = c.message;
    // The messages in the table lack the file name. size() counts UTF-8 bytes, the same unit
    // insert() uses, so the quoted path lands right behind the fixed words and before the colon,
    // if there is one.
    expected.insert(std::string_view("Ошибка в формате файла").size(), " \"" + path + "\"");
    EXPECT_EQ(expected, LoadFailureMessage(outcome, path)) << c.name;
  }
}

TEST(EventFileTest, OddBytesReadByTheLooseRules) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes; a plain literal would end at the first one. Four lines of
  // odd bytes come before the title, which must keep its NUL but lose the CR of its line break.
  std::string bytes = "V\0\n\x01\x02\n\xff\xfe\n\x1a\nT\0itle\r\n"s;
  bytes += "#A\0B,2\0,x\n"s;
  bytes += "\x80\x90 1:0\0:00 \0\0 5:00\n"s;
  // A run of 100000 digits is far beyond any integer type. Reading it must not throw, and the line
  // still counts as one runner.
  bytes += std::string(200000, 'z') + " 1:00:00 " + std::string(100000, '9') + "\n";
  const LoadedEvent event = ReadEventText(bytes);
  EXPECT_EQ(std::string("T\0itle", 6), event.EventTitle);
  ASSERT_EQ(1u, event.Groups.size());
  EXPECT_EQ(std::string("A\0B", 3), event.Groups[0].GroupName);
  // 2 controls plus 3. The NUL behind the digit and the extra field x do not disturb the number.
  EXPECT_EQ(std::optional<int>(5), event.Groups[0].ColumnCount);
  EXPECT_EQ(2, event.GroupTables[0].RunnerCount());
  // As a file it is plainly no results file: it does not begin with its version line.
  TempDir dir;
  const std::string path = dir.File("odd.qlx");
  WriteBytes(path, bytes);
  EXPECT_EQ(Status::kFormatError, LoadEventFile(path).status);
}

TEST(EventFileTest, OnlyWhatBeginsLikeAResultsFileIsRead) {
  using namespace std::string_literals;
  // All cases but the picture and the noise share this body, so the bytes before it decide their
  // status. It contains a runner because groups alone would be a format error anyway.
  const std::string body = "@NAME 1,26\n@RESULT 27,8\n@SPLITS 36\nTitle\n#A,1\nx 0:10:00 5:00 5:00\n";
  struct SniffCase {
    const char* name;
    std::string bytes;
    Status status;
  };
  // A fixed seed repeats the same noise on every run, so a failure can be reproduced.
  std::mt19937 random(3);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
  // Noise that happens to hold group lines and enough lines is what used to read as groups.
  noise += "\n\n\n\n\n#garbage\n";
  // Blanks, tabs, empty lines and a byte-order mark may stand before the version word; a NUL or
  // other text may not. The case of the word matters, while the number behind it may be 2 as well
  // as 1.
  const SniffCase cases[] = {
      {"version line", "Version 1\n" + body, Status::kLoaded},
      {"version line with CR LF", "Version 1\r\n" + body, Status::kLoaded},
      {"blanks and a tab before the version", " \tVersion 1\n" + body, Status::kLoaded},
      {"a byte-order mark before the version", "\xEF\xBB\xBFVersion 1\n" + body, Status::kLoaded},
      {"another version number", "Version 2\n" + body, Status::kLoaded},
      {"no version line", "1\n" + body, Status::kFormatError},
      {"version in lower case", "version 1\n" + body, Status::kFormatError},
      {"an empty line before the version", "\nVersion 1\n" + body, Status::kLoaded},
      {"blank lines of blanks and tabs before it", " \t\n\t\n  Version 1\n" + body, Status::kLoaded},
      {"CR LF blank lines before it", "\r\n\r\nVersion 1\r\n" + body, Status::kLoaded},
      {"a byte-order mark, then an empty line", "\xEF\xBB\xBF\r\nVersion 1\n" + body, Status::kLoaded},
      {"text on the first line that is not blank", "\n\nRelease 1\nVersion 1\n" + body, Status::kFormatError},
      {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n\n\n\n#x\n"s, Status::kFormatError},
      {"a megabyte of noise", noise, Status::kFormatError},
      {"NUL before the version", "\0Version 1\n"s + body, Status::kFormatError},
  };
  TempDir dir;
  for (const SniffCase& c : cases) {
    const std::string path = dir.File("sniff.qlx");
    WriteBytes(path, c.bytes);
    EXPECT_EQ(c.status, LoadEventFile(path).status) << c.name;
  }
}

// Both readings, of copied lines and of the bytes streamed twice, give the same event.
void ExpectSameEvent(const LoadedEvent& a, const LoadedEvent& b, const std::string& what) {
  EXPECT_EQ(a.EventTitle, b.EventTitle) << what;
  // When the counts differ, ASSERT leaves this helper before the loop could index past the end of
  // b. It does not end the calling test, which goes on with its next round.
  ASSERT_EQ(a.Groups.size(), b.Groups.size()) << what;
  for (std::size_t g = 0; g < a.Groups.size(); ++g) {
    EXPECT_EQ(a.Groups[g].GroupName, b.Groups[g].GroupName) << what;
    EXPECT_EQ(a.Groups[g].ControlsText, b.Groups[g].ControlsText) << what;
    EXPECT_EQ(a.Groups[g].LengthText, b.Groups[g].LengthText) << what;
    EXPECT_EQ(a.Groups[g].FirstLine, b.Groups[g].FirstLine) << what;
    EXPECT_EQ(a.Groups[g].LastLine, b.Groups[g].LastLine) << what;
    EXPECT_EQ(a.Groups[g].ColumnCount, b.Groups[g].ColumnCount) << what;
    // Tables are found by the index of their group, which relies on GroupTables having an entry
    // for each group in the same order.
    EXPECT_EQ(a.GroupTables[g].controls, b.GroupTables[g].controls) << what;
    EXPECT_EQ(a.GroupTables[g].names, b.GroupTables[g].names) << what;
    EXPECT_EQ(a.GroupTables[g].values, b.GroupTables[g].values) << what;
  }
}

// clang-format off
TEST(EventFileTest, StreamedReadingEqualsReadingOfLines) {
  std::mt19937 random(5);
  // Ten pieces and four breaks match the bounds 0 to 9 and 0 to 3 of the draws below. Change them
  // together, or a draw reads past the array or leaves a piece out.
  const char* pieces[] = {"#М21,3 КП,4.2 км", "#Ж21,2", "#", "Иванов Иван 0:25:10 6:05 7:12", "Пётр 1:02:03 5:00 - 4:00",
                          "", " ", "\t", "x 45 5:3 61:00", "сн"};
  const char* breaks[] = {"\n", "\r\n", "\r", "\n\r"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 25)(random);
    for (int i = 0; i < count; ++i) {
      text += Cp(pieces[std::uniform_int_distribution<int>(0, 9)(random)]);
      // An empty piece between a CR and a following LF joins the two into one CR LF, so the text
      // may have fewer lines than count. Comparing two readers avoids having to predict that
      // number.
      text += breaks[std::uniform_int_distribution<int>(0, 3)(random)];
    }
    // clang-format on
    if (round % 2) text += "tail";
    const std::string what = "round " + std::to_string(round);
    LoadedEvent fromLines;
    LoadedEvent fromText;
    bool linesFailed = false;
    bool textFailed = false;
    // Each reader has its own try, so the second still runs when the first one throws. Any
    // exception other than FormatError fails the test.
    try {
      fromLines = ReadEventLines(SplitTextLines(text));
    } catch (const FormatError&) {
      linesFailed = true;
    }
    try {
      fromText = ReadEventText(text);
    } catch (const FormatError&) {
      textFailed = true;
    }
    // If both readers threw, neither event was assigned, and the two empty events compare equal
    // below.
    ASSERT_EQ(linesFailed, textFailed) << what;
    ExpectSameEvent(fromLines, fromText, what);
  }
}

// An OE CSV export of many runners: its reading needs far more than a few megabytes.
std::string WriteLargeCsv(const std::string& path, int runners) {
  std::string text =
      "Stno;Surname;First name;Start;Finish;Time;Classifier;Short;Course controls;Start punch;Finish punch;"
      "Control1;Punch1\n";
  // The time agrees with the clock: 10:31:10 less 10:00:00 is 31:10. A line has 73 bytes, so
  // 300000 runners make about 22 million bytes.
  const std::string line = "1;Ivanov;Ivan;10:00:00;10:31:10;31:10;0;M21;1;10:00:00;10:31:10;31;08:10\n";
  text.reserve(text.size() + line.size() * static_cast<std::size_t>(runners));
  for (int i = 0; i < runners; ++i) text += line;
  WriteBytes(path, text);
  return path;
}

TEST(EventFileTest, MemoryRunningOutInAnotherFormatsReaderIsNoFormatError) {
  // Where the address space cannot be limited the reason is not empty, and the test is skipped
  // instead of failing.
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir dir;
  const std::string path = WriteLargeCsv(dir.File("large.csv"), 300000);
  {
    // The same file reads with room enough.
    const LoadOutcome outcome = LoadEventFile(path);
    ASSERT_EQ(Status::kLoaded, outcome.status) << LoadFailureMessage(outcome, path);
  }
  // The file's text alone would fill more than half of these 40 MiB. The outcome of the first load
  // has gone out of scope, so its tables are not held during this run. The returned number tells
  // which check failed: 1 for the status, 2 for the message.
  const int answer = testing_support::RunWithMemoryHeadroom(40ull << 20, [&] {
    const LoadOutcome outcome = LoadEventFile(path);
    if (outcome.status != Status::kOutOfMemory) return 1;
    return LoadFailureMessage(outcome, path) == "Недостаточно памяти для чтения файла \"" + path + "\"." ? 0 : 2;
  });
  EXPECT_EQ(0, answer);
}

TEST(EventFileTest, ReadFailures) {
  TempDir dir;
  // Opening a pipe for reading normally blocks until a writer comes, so a loader that opened it
  // before looking at the file type would hang here.
  const std::string fifo = dir.File("pipe.qlx");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // Sparse: no gigabyte is written.
  const std::string huge = dir.File("huge.qlx");
  WriteBytes(huge, "");
  // One byte over the limit, the smallest size that has to be refused.
  std::filesystem::resize_file(huge, kMaxFileBytes + 1);
  struct FailureCase {
    const char* name;
    std::string path;
    formats::ReadFailure failure;
    int systemError;
  };
  // The missing file and the folder carry an errno value. The pipe and the device carry
  // kNotRegularFile in the same field, and a file that is too large leaves it at 0.
  const FailureCase cases[] = {
      {"missing file", dir.File("nothing.qlx"), formats::ReadFailure::kCannotOpen, ENOENT},
      {"folder", dir.path().string(), formats::ReadFailure::kCannotOpen, EISDIR},
      {"pipe, never opened", fifo, formats::ReadFailure::kCannotOpen, formats::kNotRegularFile},
      {"device", "/dev/zero", formats::ReadFailure::kCannotOpen, formats::kNotRegularFile},
      {"larger than a gigabyte", huge, formats::ReadFailure::kTooLarge, 0},
  };
  for (const FailureCase& c : cases) {
    const LoadOutcome outcome = LoadEventFile(c.path);
    EXPECT_EQ(Status::kReadError, outcome.status) << c.name;
    EXPECT_EQ(c.failure, outcome.error.failure) << c.name;
    EXPECT_EQ(c.systemError, outcome.error.systemError) << c.name;
  }
  // Filled in by hand, so only the wording is tested: EISDIR has to produce the sentence about a
  // folder.
  LoadOutcome folder;
  folder.status = Status::kReadError;
  folder.error = {formats::ReadFailure::kCannotOpen, 0, 0, EISDIR, "", ""};
  EXPECT_EQ("Не удаётся прочитать файл \"/tmp\": это папка, а не файл.", LoadFailureMessage(folder, "/tmp"));
}

}  // namespace
}  // namespace tavrino
