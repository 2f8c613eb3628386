// End to end: qlx groups prints Tavrino's groups, tables and grids as JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace {

using nlohmann::json;
using testing_support::RunCommand;
using testing_support::TempDir;

// Each test gets its parsed output from here. The exit code is checked with EXPECT, so parsing
// goes on after a mismatch, and json::parse throws on text that is not JSON, so a refused file
// must print JSON on stdout too.
json RunGroups(const std::string& path, int expectedExit) {
  const testing_support::CommandResult result = RunCommand(QLX_PATH, {"groups", path});
  EXPECT_EQ(expectedExit, result.exitCode) << result.err;
  return json::parse(result.out);
}

TEST(QlxGroupsTest, PrintsTheExampleEvent) {
  TempDir dir;
  const json out = RunGroups(testing_support::WriteQlx(dir.File("e.qlx"), testing_support::ExampleEventLines()), 0);
  EXPECT_EQ(true, out["ok"]);
  EXPECT_EQ("Кубок района, 12 мая", out["title"]);
  ASSERT_EQ(2u, out["groups"].size());
  const json& m21 = out["groups"][0];
  EXPECT_EQ("М21", m21["name"]);
  EXPECT_EQ("3 КП", m21["controlsText"]);
  EXPECT_EQ("4.200 км", m21["lengthText"]);
  // These indexes count from zero and cover the runners without the header: 6 to 8 are the three
  // runners of this group.
  EXPECT_EQ(6, m21["firstLine"]);
  EXPECT_EQ(8, m21["lastLine"]);
  EXPECT_EQ(3, m21["controls"]);
  // Name and result, then one column for each of three controls and the finish: 2 + 3 + 1.
  EXPECT_EQ(6, m21["columnCount"]);
  ASSERT_EQ(4u, m21["table"].size());
  // Row 0 carries the fastest time of each leg and leaves its result, places and running totals at
  // 0.
  EXPECT_EQ(json::parse(R"J(["", 0, 0, 365, 0, 421, 0, 0, 0, 340, 0, 0, 0, 373, 0, 0, 0])J"), m21["table"][0]);
  // Leg 1 is a time and a place; each later leg adds the running total and its place: 365 + 432 =
  // 797, then 1137, then 1510.
  EXPECT_EQ(json::parse(R"J(["Иванов Иван", 1510, 1, 365, 1, 432, 2, 797, 1, 340, 1, 1137, 1, 373, 1, 1510, 1])J"),
            m21["table"][1]);
  // One heading row and two rows for each of three runners.
  ASSERT_EQ(7u, m21["grid"].size());
  EXPECT_EQ(json::parse(R"J([" ", " ", "1   /   6:05", "2   /   7:01", "3   /   5:40", "4   /   6:13"])J"), m21["grid"][0]);
  EXPECT_EQ(json::parse(R"J(["Иванов Иван", "0:25:10 (1)", "6:05 (1)", "7:12 (2)", "5:40 (1)", "6:13 (1)"])J"),
            m21["grid"][1]);
  EXPECT_EQ(json::parse(R"J([null, null, 1, 2, 1, 1])J"), m21["places"][1]);
  EXPECT_EQ(json::parse(R"J([null, null, null, null, null, null])J"), m21["places"][0]);
}

TEST(QlxGroupsTest, GroupWithoutRunnersOrFields) {
  TempDir dir;
  // The first header has no fields and is followed at once by the next header, so its group has
  // neither texts nor runners.
  const json out = RunGroups(testing_support::WriteQlx(dir.File("e.qlx"), {"1", "2", "3", "4", "Т", "#Пусто", "#Б,2"}), 0);
  const json& empty = out["groups"][0];
  EXPECT_EQ(nullptr, empty["controlsText"]);
  EXPECT_EQ(nullptr, empty["lengthText"]);
  EXPECT_EQ(nullptr, empty["columnCount"]);
  EXPECT_EQ(0, empty["controls"]);
  EXPECT_EQ(json::parse("[[]]"), empty["table"]);
  EXPECT_EQ(json::parse(R"J([[" ", " "]])J"), empty["grid"]);
  // A bare number is enough for the control count; the "КП" suffix is not needed.
  EXPECT_EQ(2, out["groups"][1]["controls"]);
}

TEST(QlxGroupsTest, RefusedFiles) {
  TempDir dir;
  struct RefusedCase {
    const char* name;
    std::string path;
    std::string error;
  };
  const RefusedCase cases[] = {
      {"four lines", testing_support::WriteQlx(dir.File("short.qlx"), {"1", "2", "3", "#4"}), "Ошибка в формате файла"},
      {"too many controls", testing_support::WriteQlx(dir.File("big.qlx"), {"1", "2", "3", "4", "T", "#A,1001", "x 1:00:00"}),
       "Ошибка в формате файла"},
      {"folder", dir.path().string(), "Не удалось прочитать файл \"" + dir.path().string() + "\": это папка, а не файл"},
  };
  for (const RefusedCase& c : cases) {
    // A refusal exits with 1 and still prints an object with "ok" and "error".
    const json out = RunGroups(c.path, 1);
    EXPECT_EQ(false, out["ok"]) << c.name;
    EXPECT_EQ(c.error, out["error"]) << c.name;
  }
}

}  // namespace
