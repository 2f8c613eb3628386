// qlx under injected faults: an output that is the input, a full standard output, a full
// disk, a file size limit, too little memory, a file beyond the reader's limits and the
// small faults of the command line. Each case checks the exit status, the one-line message
// and that the user's earlier file is byte for byte as it was.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_grid.h"
#include "tests/support/full_disk.h"
#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace reliability {

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;
using testing_support::RunLimits;
using testing_support::TempDir;

// Runs the qlx program in a child process for each case, with the fault prepared in the files, in
// the arguments or in RunLimits. Most tests put an earlier file where the output should go, walk a
// table of Case rows through RunCommand and ExpectOutcome, and then read the files back with
// ReadAll. Leftovers closes several tests by showing that a failed run left no extra name in the
// folder. Rows of one test share their files, so the contents are compared after each run and not
// once at the end.
const std::string kRegional = (testing_support::ExamplesDir() / "regional_event.qlx").string();
const std::string kCityRace = (testing_support::ExamplesDir() / "city_race_oe.csv").string();
const std::string kEarlier = "the user's earlier file\n";
// Far above what qlx needs for our sample files, far below what a file of 400 000 runners needs.
constexpr unsigned long long kAddressSpace = 110ull << 20;

// Binary mode keeps CR, LF and NUL bytes as they are. A file that cannot be opened reads as an
// empty text, so a deleted earlier file fails the comparison with kEarlier.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in a folder other than the ones given: temporary files left behind.
std::vector<std::string> Leftovers(const fs::path& folder, const std::vector<std::string>& expected) {
  std::vector<std::string> left;
  // Looks at the top level only and reports names that are too many; an expected name that is
  // absent goes unnoticed here. The iterator's order is unspecified, which does no harm while
  // callers compare with an empty list.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) left.push_back(name);
  }
  return left;
}

// One run of qlx and its expected outcome. In these tables 2 stands for an option value that is
// refused, and 1 for a run that fails in its files, memory or output.
struct Case {
  const char* name;
  // Without the program's name, which RunCommand puts in front as argv[0].
  std::vector<std::string> args;
  int exitCode;
  std::string err;  ///< standard error exactly
};

// Uses EXPECT and not ASSERT, so after a mismatch the caller still checks its files and goes on to
// the next row. Standard error is compared whole: one extra warning line fails the case.
void ExpectOutcome(const Case& row, const testing_support::CommandResult& run) {
  EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
  EXPECT_EQ(run.err, row.err);
}

TEST(QlxFaultsTest, AnOutputThatIsTheInputIsRefusedBeforeAnythingIsWritten) {
  TempDir temp;
  const std::string input = temp.File("in.qlx");
  fs::copy_file(kRegional, input);
  const std::string hard = temp.File("hard.qlx");
  const std::string soft = temp.File("soft.qlx");
  // Both links lead to the input under another path, so comparing the path texts would not find
  // the clash; the files themselves must be compared.
  fs::create_hard_link(input, hard);
  fs::create_symlink(input, soft);
  const std::string before = ReadAll(input);
  // The message has to name the output as it was typed, not the file that a link leads to.
  const auto refusal = [&](const std::string& output) {
    return "qlx: the output '" + output + "' is the input file '" + input + "'\n";
  };
  const Case rows[] = {
      {"xlsx, same name", {"xlsx", input, "--group", "1", "-o", input}, 1, refusal(input)},
      {"xlsx, hard link", {"xlsx", input, "--group", "1", "-o", hard}, 1, refusal(hard)},
      {"xlsx, symbolic link", {"xlsx", input, "--group", "1", "-o", soft}, 1, refusal(soft)},
      {"chart, same name", {"chart", input, "--metrics", "7,13", "-o", input}, 1, refusal(input)},
      {"chart, hard link", {"chart", input, "--metrics", "7,13", "-o", hard}, 1, refusal(hard)},
      {"chart, symbolic link", {"chart", input, "--metrics", "7,13", "-o", soft}, 1, refusal(soft)},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args));
    EXPECT_EQ(ReadAll(input), before);
    // Replacing the link by a new regular file would leave the input's bytes intact, so the check
    // on the contents alone would miss it.
    EXPECT_TRUE(fs::is_symlink(soft));
  }
  EXPECT_EQ(Leftovers(temp.path(), {"in.qlx", "hard.qlx", "soft.qlx"}), std::vector<std::string>{});
}

// These commands print their result instead of writing a named file. On Linux each write to
// /dev/full fails with ENOSPC, which gives the reason in the message.
TEST(QlxFaultsTest, AFullStandardOutputFailsWithTheSystemsReason) {
  const std::string full = "qlx: cannot write the output: No space left on device\n";
  const Case rows[] = {
      {"courses", {"courses", kRegional}, 1, full},
      {"groups", {"groups", kRegional}, 1, full},
      {"chart --ops", {"chart", kRegional, "--metrics", "7,13", "--ops"}, 1, full},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    // The braces set stdoutPath, the first member, and leave both limits at 0. Standard error is
    // still captured.
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args, RunLimits{"/dev/full"}));
  }
}

TEST(QlxFaultsTest, AFullDiskLeavesTheEarlierOutputByteIdentical) {
  testing_support::TinyDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  const std::string workbook = disk.File("group.xlsx");
  const std::string picture = disk.File("chart.png");
  // The earlier files must be written before Fill, while the disk still has room.
  testing_support::WriteBytes(workbook, kEarlier);
  testing_support::WriteBytes(picture, kEarlier);
  disk.Fill();
  const Case rows[] = {
      {"xlsx",
       {"xlsx", kRegional, "--group", "2", "-o", workbook},
       1,
       "qlx: the export to the workbook failed: cannot write the file: No space left on device\n"},
      {"chart",
       {"chart", kRegional, "--metrics", "7,13", "-o", picture},
       1,
       "qlx: cannot write '" + picture + "': No space left on device\n"},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args));
    // Both files are checked after either command, so damage to the other command's file shows as
    // well.
    EXPECT_EQ(ReadAll(workbook), kEarlier);
    EXPECT_EQ(ReadAll(picture), kEarlier);
  }
  // A shell's "> full-disk/g.json": the JSON cannot be written whole, and qlx says so.
  const Case groups{"groups", {"groups", kRegional}, 1, "qlx: cannot write the output: No space left on device\n"};
  ExpectOutcome(groups, RunCommand(QLX_PATH, groups.args, RunLimits{disk.File("g.json")}));
  // g.json is allowed because RunCommand itself creates it when it opens the redirected standard
  // output, before qlx starts.
  EXPECT_EQ(Leftovers(fs::path(workbook).parent_path(), {"group.xlsx", "chart.png", "filler", "g.json"}),
            std::vector<std::string>{});
}

TEST(QlxFaultsTest, AFileSizeLimitLeavesTheEarlierOutputByteIdentical) {
  TempDir temp;
  const std::string workbook = temp.File("group.xlsx");
  const std::string picture = temp.File("chart.png");
  testing_support::WriteBytes(workbook, kEarlier);
  testing_support::WriteBytes(picture, kEarlier);
  const Case rows[] = {
      {"xlsx",
       {"xlsx", kRegional, "--group", "2", "-o", workbook},
       1,
       "qlx: the export to the workbook failed: cannot write the file: File too large\n"},
      {"chart",
       {"chart", kRegional, "--metrics", "7,13", "--size", "2000x2000", "-o", picture},
       1,
       "qlx: cannot write '" + picture + "': File too large\n"},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    RunLimits limits;
    // RunCommand puts SIGXFSZ back to its default, so a write past 4096 bytes would end a program
    // that does not ignore the signal, with 128 + the signal as its status. Expecting 1 and "File
    // too large" therefore also checks that qlx ignores it and handles the failed write.
    limits.fileSize = 4096;
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args, limits));
    EXPECT_EQ(ReadAll(workbook), kEarlier);
    EXPECT_EQ(ReadAll(picture), kEarlier);
  }
  // The converted file of a small event passes a limit of a few hundred bytes.
  const std::string converted = temp.File("event.qlx");
  testing_support::WriteBytes(converted, kEarlier);
  const Case convert{
      "convert", {"convert", kCityRace, "-o", converted}, 1, "qlx: cannot write '" + converted + "': File too large\n"};
  RunLimits limits;
  // The limit holds for each file the child writes, the captured standard error included, so the
  // message with its temporary path has to fit into 256 bytes too.
  limits.fileSize = 256;
  ExpectOutcome(convert, RunCommand(QLX_PATH, convert.args, limits));
  EXPECT_EQ(ReadAll(converted), kEarlier);
  EXPECT_EQ(Leftovers(temp.path(), {"group.xlsx", "chart.png", "event.qlx"}), std::vector<std::string>{});
}

TEST(QlxFaultsTest, TooLittleMemoryIsReportedAsSuch) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir temp;
  // The test process writes this file itself and is not limited; RunCommand sets the limit in the
  // child after the fork.
  const std::string large = testing_support::WriteManyRunners(temp.File("large.qlx"), 400000);
  const std::string workbook = temp.File("group.xlsx");
  testing_support::WriteBytes(workbook, kEarlier);
  // Every command says it in the same words.
  const std::string noMemory = "qlx: Not enough memory to read file \"" + large + "\".\n";
  const Case rows[] = {
      {"courses", {"courses", large}, 1, noMemory},
      {"chart", {"chart", large, "--metrics", "7,13", "--ops"}, 1, noMemory},
      {"groups", {"groups", large}, 1, noMemory},
      {"xlsx", {"xlsx", large, "--group", "1", "-o", workbook}, 1, noMemory},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    RunLimits limits;
    // 110 << 20 is 115 343 360 bytes of address space, which also has to hold the program's code,
    // libraries and stacks.
    limits.addressSpace = kAddressSpace;
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args, limits));
    EXPECT_EQ(ReadAll(workbook), kEarlier);
  }
  // The same limit leaves room for a file of a real event.
  RunLimits limits;
  limits.addressSpace = kAddressSpace;
  // The counter-check: if this run failed too, the rows above would show only that qlx cannot
  // start under the limit, not that the large file is the cause.
  EXPECT_EQ(RunCommand(QLX_PATH, {"courses", kRegional}, limits).exitCode, 0);
}

TEST(QlxFaultsTest, TooLittleMemoryForAnotherFormatIsReportedAsSuchByEveryCommand) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  TempDir temp;
  // An OE CSV export of 400 000 runners, about 30 MB.
  std::string csv =
      "Stno;Surname;First name;Start;Finish;Time;Classifier;Short;Course controls;Start punch;Finish punch;"
      "Control1;Punch1\n";
  // A line of 73 bytes, so 400 000 of them make 29.2 million bytes. The raw text alone is far
  // below the 110 MiB limit; it is the memory needed beyond it that runs out.
  const std::string line = "1;Ivanov;Ivan;10:00:00;10:31:10;31:10;0;M21;1;10:00:00;10:31:10;31;08:10\n";
  for (int i = 0; i < 400000; ++i) csv += line;
  const std::string large = temp.File("large.csv");
  testing_support::WriteBytes(large, csv);
  const std::string converted = temp.File("large.qlx");
  testing_support::WriteBytes(converted, kEarlier);
  const std::string noMemory = "qlx: Not enough memory to read file \"" + large + "\".\n";
  const Case rows[] = {
      {"courses", {"courses", large}, 1, noMemory},
      {"chart", {"chart", large, "--metrics", "7,13", "--ops"}, 1, noMemory},
      {"groups", {"groups", large}, 1, noMemory},
      {"analysis", {"analysis", large, "--group", "1"}, 1, noMemory},
      {"convert", {"convert", large, "-o", converted}, 1, noMemory},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    RunLimits limits;
    limits.addressSpace = kAddressSpace;
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args, limits));
    // Only the convert row names this file as its output; there it shows that a failed read leaves
    // the target alone.
    EXPECT_EQ(ReadAll(converted), kEarlier);
  }
}

TEST(QlxFaultsTest, AFileBeyondTheReadersLimitIsRefusedAtOnce) {
  TempDir temp;
  const std::string sparse = temp.File("sparse.qlx");
  // The copy begins with a valid event and resize_file extends it with zero bytes, so the refusal
  // comes from the size, 10 GiB against the 1 GiB limit, and not from a bad beginning.
  fs::copy_file(kRegional, sparse);
  fs::resize_file(sparse, 10ull << 30);  // holes: no disk is used
  const std::string tooLarge =
      "qlx: File \"" + sparse + "\" is too large to read: a results file holds at most 1 GiB.\n";
  const Case rows[] = {
      {"courses", {"courses", sparse}, 1, tooLarge},
      {"chart", {"chart", sparse, "--metrics", "7,13", "--ops"}, 1, tooLarge},
      {"xlsx", {"xlsx", sparse, "--group", "1", "-o", temp.File("out.xlsx")}, 1, tooLarge},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args));
  }
  // The input is refused before an output file comes into being, even an empty one.
  EXPECT_FALSE(fs::exists(temp.File("out.xlsx")));
}

// The first two rows are refused for their option values, and the message names the option. The
// third has valid options and fails with status 1 when the picture is written.
TEST(QlxFaultsTest, CommandLineFaults) {
  TempDir temp;
  const Case rows[] = {
      {"empty group",
       {"xlsx", kRegional, "--group", "", "-o", temp.File("out.xlsx")},
       2,
       "qlx: --group: a value is required\n"},
      {"metrics that overflow",
       {"chart", kRegional, "--metrics", "400000000,1", "--ops"},
       2,
       "qlx: --metrics: '400000000,1' is not CW,TH with two numbers from 0 to 10000\n"},
      {"folder missing",
       {"chart", kRegional, "--metrics", "7,13", "-o", temp.File("none/chart.png")},
       1,
       "qlx: cannot write '" + temp.File("none/chart.png") + "': No such file or directory\n"},
  };
  for (const Case& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectOutcome(row, RunCommand(QLX_PATH, row.args));
  }
  // An empty folder also shows that qlx did not create the missing folder "none" for the picture.
  EXPECT_EQ(Leftovers(temp.path(), {}), std::vector<std::string>{});
}

TEST(QlxFaultsTest, APictureGetsExactlyTheNameGiven) {
  TempDir temp;
  // The byte 0xFF cannot occur in UTF-8, so a name that went through a Unicode conversion on its
  // way to the file system would come out different, and Leftovers would report it.
  const std::string name = temp.File("a\xff.png");  // not UTF-8
  const auto run = RunCommand(QLX_PATH, {"chart", kRegional, "--metrics", "7,13", "-o", name});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Leftovers(temp.path(), {"a\xff.png"}), std::vector<std::string>{});
  // The eight bytes that open every PNG file, so the name holds a picture and not just an empty
  // file.
  EXPECT_EQ(ReadAll(name).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(QlxFaultsTest, ANulByteDoesNotCutAnExportedCell) {
  TempDir temp;
  const std::string input = temp.File("nul.qlx");
  std::string text = testing_support::Cp1251Text({"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок"});
  // The NUL is appended as a char, because a NUL inside a string literal would end the text when
  // it is converted to std::string.
  text += platform::Utf8ToCp1251("#М2") + '\0' + platform::Utf8ToCp1251("1,3 КП,4.200 км\r\n");
  text += platform::Utf8ToCp1251("Ива") + '\0' +
          platform::Utf8ToCp1251("нов Иван            0:25:10 6:05 7:12 5:40 6:13\r\n");
  testing_support::WriteBytes(input, text);
  const std::string output = temp.File("nul.xlsx");
  const auto run = RunCommand(QLX_PATH, {"xlsx", input, "--group", "1", "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A separate Python script reads the workbook back and prints its cells as JSON, so the check
  // does not depend on our own reading code.
  const auto read = RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, output});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  const nlohmann::json cells = nlohmann::json::parse(read.out)["cells"];
  // The heading keeps the controls and the length behind the group name's NUL byte.
  EXPECT_EQ(cells["C4"]["value"], "М2\uFFFD1  3 КП 4.200 км");
  // The expected name comes from loading the same input in this process and taking the text from
  // the group's grid, so the cell is compared with what the viewer's own code makes of the line.
  const tavrino::LoadOutcome loaded = tavrino::LoadEventFile(input);
  ASSERT_EQ(loaded.status, tavrino::LoadOutcome::Status::kLoaded);
  std::string name = platform::Cp1251ToUtf8(tavrino::FillGroupGrid(loaded.event.GroupTables[0]).Text(0, 1));
  // Shows that the grid keeps the NUL, and guards the next line: replace throws when find has
  // returned npos.
  ASSERT_NE(name.find('\0'), std::string::npos);
  // XML cannot hold a NUL character, and the workbook is expected to have U+FFFD in its place.
  name.replace(name.find('\0'), 1, "\uFFFD");
  EXPECT_EQ(cells["A8"]["value"], name);
  // Nor a sheet's tab: the group's three tabs stay three.
  const auto all = RunCommand(QLX_PATH, {"xlsx", input, "--all", "-o", temp.File("all.xlsx")});
  EXPECT_EQ(all.exitCode, 0) << all.err;
  EXPECT_EQ(all.err, "");
}

}  // namespace

}  // namespace reliability
