// qlx analysis, qlx xlsx and qlx html refuse a file whose group would take more memory than 8 × the
// file's size + 64 MiB, before they make it, and take every file of ordinary lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using testing_support::RunCommand;
using testing_support::TempDir;

constexpr const char* kRefusal = "needs more memory than a results file of this size may take";

std::string Clock(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// One group of runners over legs legs. Short lines give every leg as one second ("1"), the
// name as one letter; ordinary lines a name of the usual length (Latin letters, so that the
// columns count bytes) and every leg as m:ss.
std::string WriteGroup(const TempDir& temp, const std::string& name, int runners, int legs, bool shortLines) {
  std::vector<std::string> lines = {"Version 1",  "@NAME 1,26",    "@RESULT 27,8",
                                    "@SPLITS 36", "Большой старт", "#М21," + std::to_string(legs - 1) + " КП,4.200 км"};
  lines.reserve(lines.size() + static_cast<std::size_t>(runners));
  for (int r = 0; r < runners; ++r) {
    std::string line = shortLines ? "A" : "Runner" + std::to_string(100000 + r) + " Ivan";
    line.resize(26, ' ');
    std::string splits;
    int total = 0;
    for (int leg = 0; leg < legs; ++leg) {
      const int seconds = shortLines ? 1 : 60 + (r * 7 + leg * 13) % 50;
      total += seconds;
      char text[16];
      std::snprintf(text, sizeof text, shortLines ? "%d" : "%d:%02d", shortLines ? seconds : seconds / 60,
                    seconds % 60);
      splits += std::string(" ") + text;
    }
    const std::string result = Clock(total);
    line += std::string(8 - result.size(), ' ') + result + splits;
    lines.push_back(line);
  }
  return testing_support::WriteQlx(temp.File(name), lines);
}

struct Command {
  const char* what;
  const char* command;
  std::vector<std::string> args;  ///< after the file
  bool writes;                    ///< -o OUT follows
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"analysis --group", "analysis", {"--group", "1"}, false},
      {"analysis --course", "analysis", {"--course", "1"}, false},
      {"analysis --legs", "analysis", {"--legs"}, false},
      {"xlsx --group", "xlsx", {"--group", "1"}, true},
      {"xlsx --all", "xlsx", {"--all"}, true},
      {"html", "html", {}, true},
  };
  return commands;
}

testing_support::CommandResult RunQlx(const Command& command, const std::string& file, const std::string& output) {
  std::vector<std::string> args = {command.command, file};
  args.insert(args.end(), command.args.begin(), command.args.end());
  if (command.writes) {
    args.push_back("-o");
    args.push_back(output);
  }
  return RunCommand(QLX_PATH, args);
}

// 30 000 runners over 41 legs of one second each: 3.5 MB of lines, a budget of 91 MiB, and a
// group whose analysis or workbook takes well over 100 MiB.
TEST(QlxMemoryBudget, HugeGroupOfShortLinesIsRefusedBeforeAnythingIsWritten) {
  TempDir temp;
  const std::string file = WriteGroup(temp, "short.qlx", 30000, 41, true);
  for (const Command& command : Commands()) {
    const std::string output = temp.File("out.xlsx");
    const auto run = RunQlx(command, file, output);
    EXPECT_EQ(1, run.exitCode) << command.what;
    EXPECT_NE(std::string::npos, run.err.find(kRefusal)) << command.what << ": " << run.err;
    EXPECT_NE(std::string::npos, run.err.find("'" + file + "'")) << command.what << ": " << run.err;
    EXPECT_EQ("", run.out) << command.what;
    EXPECT_FALSE(std::filesystem::exists(output)) << command.what;
  }
}

// Files of ordinary lines near the sizes real events reach: 20 000 runners over six legs, and
// 10 000 over 41 legs, the largest group the estimate is held to take.
TEST(QlxMemoryBudget, LargeFilesOfOrdinaryLinesAreTaken) {
  // The estimates are the same code in every build; under AddressSanitizer these runs take
  // most of a minute of its bookkeeping, and what they weigh is the plain build's memory.
  if (!testing_support::AddressSpaceLimitSkipReason().empty()) GTEST_SKIP() << "slow under AddressSanitizer";
  TempDir temp;
  struct Case {
    int runners;
    int legs;
  };
  for (const Case& size : {Case{20000, 6}, Case{10000, 41}}) {
    const std::string file = WriteGroup(temp, "ordinary.qlx", size.runners, size.legs, false);
    for (const Command& command : Commands()) {
      const std::string output = temp.File("out.xlsx");
      std::filesystem::remove(output);
      const auto run = RunQlx(command, file, output);
      EXPECT_EQ(0, run.exitCode) << command.what << " " << size.runners << "x" << size.legs << ": " << run.err;
      EXPECT_EQ(command.writes, std::filesystem::exists(output)) << command.what;
    }
  }
}

// An OE CSV of runners rows rows as short as the layout allows, each a valid result over one
// control; ordinary rows carry a name, a club and every column the export writes.
std::string WriteCsv(const TempDir& temp, const std::string& name, int runners, bool ordinary) {
  std::string text = ordinary
                         ? "Surname;First name;Club;City;Short;Start;Time;Classifier;Finish punch;Control1;Punch1\n"
                         : "Surname;First name;Short;Time;Classifier;Finish punch;Control1;Punch1\n";
  for (int r = 0; r < runners; ++r) {
    const std::string id = std::to_string(r);
    text += ordinary ? "Runner" + id + ";Ivan;Orienteering Club " + id + ";Town;H21;10:00:00;31:00;0;;31;15:30\n"
                     : "R" + id + ";;H;1:00;0;;31;0:30\n";
  }
  const std::string path = temp.File(name);
  testing_support::WriteBytes(path, text);
  return path;
}

// qlx convert reads its output back with both programs' readers while it still holds what
// it wrote: rows of 20 bytes take far more than 8 times their size there, and the file is
// refused before the reading back; as many ordinary rows are converted.
TEST(QlxMemoryBudget, ConvertOfTinyRowsIsRefusedBeforeReadingBack) {
  TempDir temp;
  const std::string output = temp.File("out.qlx");
  const std::string tiny = WriteCsv(temp, "tiny.csv", 100000, false);
  const auto refused = RunCommand(QLX_PATH, {"convert", tiny, "-o", output});
  EXPECT_EQ(1, refused.exitCode) << refused.err;
  EXPECT_NE(std::string::npos, refused.err.find(kRefusal)) << refused.err;
  EXPECT_NE(std::string::npos, refused.err.find("writing it as QLX")) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(output));

  const std::string ordinary = WriteCsv(temp, "ordinary.csv", 100000, true);
  const auto taken = RunCommand(QLX_PATH, {"convert", ordinary, "-o", output});
  EXPECT_EQ(0, taken.exitCode) << taken.err;
  EXPECT_TRUE(std::filesystem::exists(output));
}

// Virelka's record of a runner takes some 300 bytes, far more than a row of 20 bytes: such
// a file is refused once read, before the records are made; ordinary rows are taken.
TEST(QlxMemoryBudget, VirelkasReadingOfTinyRowsIsRefusedBeforeItsRecordsAreMade) {
  TempDir temp;
  const std::string tiny = WriteCsv(temp, "tiny.csv", 100000, false);
  const auto refused = RunCommand(QLX_PATH, {"courses", tiny});
  EXPECT_EQ(1, refused.exitCode) << refused.err;
  EXPECT_NE(std::string::npos, refused.err.find("Not enough memory to read file")) << refused.err;

  const std::string ordinary = WriteCsv(temp, "ordinary.csv", 100000, true);
  const auto taken = RunCommand(QLX_PATH, {"courses", ordinary});
  EXPECT_EQ(0, taken.exitCode) << taken.err;
}

}  // namespace

}  // namespace qlx
