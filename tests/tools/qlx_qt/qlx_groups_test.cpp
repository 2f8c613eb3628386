// End to end: qlx groups prints Tavrino's groups, tables and grids as JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using nlohmann::json;
using testing_support::RunCommand;
using testing_support::TempDir;

// Serves the tests that look at values. It parses stdout, so spacing and member order are lost;
// the test of the exact bytes calls RunCommand itself. The exit code check does not stop the
// parse, which throws if a refusal prints no JSON.
json RunGroups(const std::string& path, int expectedExit) {
  const testing_support::CommandResult result = RunCommand(QLX_PATH, {"groups", path});
  EXPECT_EQ(expectedExit, result.exitCode) << result.err;
  return json::parse(result.out);
}

TEST(QlxGroupsTest, PrintsTheExampleEvent) {
  TempDir dir;
  // WriteQlx returns the path it wrote, and the temporary folder must live until the tool has read
  // it.
  const json out = RunGroups(testing_support::WriteQlx(dir.File("e.qlx"), testing_support::ExampleEventLines()), 0);
  EXPECT_EQ(true, out["ok"]);
  EXPECT_EQ("Кубок района, 12 мая", out["title"]);
  ASSERT_EQ(2u, out["groups"].size());
  const json& m21 = out["groups"][0];
  EXPECT_EQ("М21", m21["name"]);
  EXPECT_EQ("3 КП", m21["controlsText"]);
  EXPECT_EQ("4.200 км", m21["lengthText"]);
  // With lines counted from zero the header is at 5 and the three runners are at 6, 7 and 8.
  EXPECT_EQ(6, m21["firstLine"]);
  EXPECT_EQ(8, m21["lastLine"]);
  EXPECT_EQ(3, m21["controls"]);
  EXPECT_EQ(6, m21["columnCount"]);
  // The row of fastest times and three runners.
  ASSERT_EQ(4u, m21["table"].size());
  // The fastest time of a leg may come from different runners: 421 on leg 2 belongs to the second
  // runner, the other three to the first.
  EXPECT_EQ(json::parse(R"J(["", 0, 0, 365, 0, 421, 0, 0, 0, 340, 0, 0, 0, 373, 0, 0, 0])J"), m21["table"][0]);
  // The running totals start with leg 2, because after leg 1 the total equals the leg itself.
  EXPECT_EQ(json::parse(R"J(["Иванов Иван", 1510, 1, 365, 1, 432, 2, 797, 1, 340, 1, 1137, 1, 373, 1, 1510, 1])J"),
            m21["table"][1]);
  // The heading and, for each of three runners, one row of leg times and one of running totals.
  ASSERT_EQ(7u, m21["grid"].size());
  // The heading shows the leg number and the fastest time of row 0 as minutes and seconds: 365 is
  // 6:05.
  EXPECT_EQ(json::parse(R"J([" ", " ", "1   /   6:05", "2   /   7:01", "3   /   5:40", "4   /   6:13"])J"),
            m21["grid"][0]);
  // The place stands in brackets after the time: 432 is 7:12, second behind 7:01.
  EXPECT_EQ(json::parse(R"J(["Иванов Иван", "0:25:10 (1)", "6:05 (1)", "7:12 (2)", "5:40 (1)", "6:13 (1)"])J"),
            m21["grid"][1]);
  // Runs parallel to the grid, with null for the name and result columns, although the result's
  // place does appear in the grid text.
  EXPECT_EQ(json::parse(R"J([null, null, 1, 2, 1, 1])J"), m21["places"][1]);
  EXPECT_EQ(json::parse(R"J([null, null, null, null, null, null])J"), m21["places"][0]);
}

// The whole output for the example event, byte for byte: compact, members in this order,
// whole numbers without a fraction, one line.
TEST(QlxGroupsTest, ExampleEventBytes) {
  TempDir dir;
  const std::string path = testing_support::WriteQlx(dir.File("e.qlx"), testing_support::ExampleEventLines());
  const std::string expected =
      R"J({"ok":true,"title":"Кубок района, 12 мая","notes":[],)J"
      R"J("groups":[{"name":"М21","controlsText":"3 КП","lengthText":"4.200 км","firstLine":6,"lastLine":8,"controls":3,"columnCount":6,)J"
      R"J("table":[["",0,0,365,0,421,0,0,0,340,0,0,0,373,0,0,0],["Иванов Иван",1510,1,365,1,432,2,797,1,340,1,1137,1,373,1,1510,1],["Петров Пётр",1622,2,390,2,421,1,811,2,404,2,1215,2,407,2,1622,2],["Сидоров Олег",35999,0,35999,0,35999,0,35999,0,35999,0,35999,0,35999,0,35999,0]],)J"
      R"J("grid":[[" "," ","1   /   6:05","2   /   7:01","3   /   5:40","4   /   6:13"],["Иванов Иван","0:25:10 (1)","6:05 (1)","7:12 (2)","5:40 (1)","6:13 (1)"],[" "," ","6:05 (1)","13:17 (1)","18:57 (1)","25:10 (1)"],["Петров Пётр","0:27:02 (2)","6:30 (2)","7:01 (1)","6:44 (2)","6:47 (2)"],[" "," ","6:30 (2)","13:31 (2)","20:15 (2)","27:02 (2)"],["Сидоров Олег","сн","","","",""],[" "," ","","","",""]],)J"
      R"J("places":[[null,null,null,null,null,null],[null,null,1,2,1,1],[null,null,1,1,1,1],[null,null,2,1,2,2],[null,null,2,2,2,2],[null,null,null,null,null,null],[null,null,null,null,null,null]]})J"
      R"J(,{"name":"Ж21","controlsText":"3 КП","lengthText":"4.200 км","firstLine":10,"lastLine":10,"controls":3,"columnCount":6,)J"
      R"J("table":[["",0,0,440,0,482,0,0,0,453,0,0,0,500,0,0,0],["Смирнова Анна",1875,1,440,1,482,1,922,1,453,1,1375,1,500,1,1875,1]],)J"
      R"J("grid":[[" "," ","1   /   7:20","2   /   8:02","3   /   7:33","4   /   8:20"],["Смирнова Анна","0:31:15 (1)","7:20 (1)","8:02 (1)","7:33 (1)","8:20 (1)"],[" "," ","7:20 (1)","15:22 (1)","22:55 (1)","31:15 (1)"]],)J"
      R"J("places":[[null,null,null,null,null,null],[null,null,1,1,1,1],[null,null,1,1,1,1]]}]})J"
      "\n";
  const testing_support::CommandResult result = RunCommand(QLX_PATH, {"groups", path});
  EXPECT_EQ(0, result.exitCode) << result.err;
  EXPECT_EQ(expected, result.out);
}

TEST(QlxGroupsTest, GroupWithoutRunnersOrFields) {
  TempDir dir;
  const json out = RunGroups(testing_support::WriteQlx(dir.File("e.qlx"), {"Version 1", "2", "3", "4", "Т", "#Пусто",
                                                                           "#Б,2", "Иванов 0:10:00 3:00 3:00 4:00"}),
                             0);
  const json& empty = out["groups"][0];
  EXPECT_EQ(nullptr, empty["controlsText"]);
  EXPECT_EQ(nullptr, empty["lengthText"]);
  EXPECT_EQ(nullptr, empty["columnCount"]);
  EXPECT_EQ(0, empty["controls"]);
  EXPECT_EQ(json::parse("[[]]"), empty["table"]);
  EXPECT_EQ(json::parse(R"J([[" ", " "]])J"), empty["grid"]);
  EXPECT_EQ(2, out["groups"][1]["controls"]);
}

// A QLX file of one group of runners whose first runner line raises it to controls controls.
std::vector<std::string> WideGroupLines(int runners, int controls) {
  std::vector<std::string> lines = {"Version 1", "2", "3", "4", "T", "#М21,3 КП", "first 1:00:00"};
  for (int i = 0; i <= controls; ++i) lines.back() += " 0:01";
  for (int i = 1; i < runners; ++i) lines.push_back("r" + std::to_string(i) + " 1:00:00");
  return lines;
}

TEST(QlxGroupsTest, RefusedFiles) {
  TempDir dir;
  struct RefusedCase {
    const char* name;
    std::string path;
    std::string error;
  };
  const RefusedCase cases[] = {
      {"four lines", testing_support::WriteQlx(dir.File("short.qlx"), {"1", "2", "3", "#4"}),
       "Error in the format of file \"" + dir.File("short.qlx") + "\""},
      {"too many controls",
       testing_support::WriteQlx(dir.File("big.qlx"), {"Version 1", "2", "3", "4", "T", "#A,1001", "x 1:00:00"}),
       "Error in the format of file \"" + dir.File("big.qlx") + "\""},
      {"a group too large for the tables", testing_support::WriteQlx(dir.File("wide.qlx"), WideGroupLines(2100, 1000)),
       "File \"" + dir.File("wide.qlx") +
           "\" is too large for the tables: group \"М21\" (2,100 runners, 1000 controls) needs 8,414,537 table "
           "cells, and the tables of all groups together hold at most 8,388,608."},
      {"folder", dir.path().string(), "Cannot read file \"" + dir.path().string() + "\": Is a directory."},
  };
  for (const RefusedCase& c : cases) {
    const json out = RunGroups(c.path, 1);
    EXPECT_EQ(false, out["ok"]) << c.name;
    EXPECT_EQ(c.error, out["error"]) << c.name;
  }
}

}  // namespace

}  // namespace qlx
