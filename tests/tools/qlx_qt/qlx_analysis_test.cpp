// qlx analysis end to end: the worked example of docs/analysis.md, read as Tavrino's group
// and as Virelka's course, gives the same numbers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using nlohmann::ordered_json;
using testing_support::RunCommand;

// Runs the qlx program's analysis command on example files and checks its exit code, its JSON on
// standard output and its error text. The group and the course reading of one file go through the
// same expectations, so a difference between them fails there, while what belongs to one reading
// is checked in its own test. A further test pools two groups into one course, and a table covers
// the refusals.
const std::string kLossExample = (testing_support::ExamplesDir() / "loss_example.qlx").string();

// The parts of the worked example that both readings must give.
void ExpectWorkedExample(const ordered_json& json, const char* how) {
  EXPECT_EQ(true, json["ok"]) << how;
  EXPECT_EQ("Пример разбора потерь", json["title"]) << how;
  // Whole values are compared, so an added or missing key in a leg fails as well as a wrong
  // number.
  EXPECT_EQ(ordered_json::parse(R"([
      {"leg":1,"reference":100,"runners":1,"candidates":3,"uncertain":true},
      {"leg":2,"reference":200,"runners":1,"candidates":3,"uncertain":true},
      {"leg":3,"reference":150,"runners":1,"candidates":3,"uncertain":true},
      {"leg":4,"reference":50,"runners":1,"candidates":3,"uncertain":true}])"),
            json["legs"])
      << how;
  const ordered_json& runners = json["runners"];
  // A failed ASSERT leaves this helper, not the calling test; it guards the fixed indexes 0 to 3
  // used below.
  ASSERT_EQ(4u, runners.size()) << how;
  EXPECT_EQ("Алексеев Антон", runners[0]["name"]) << how;
  EXPECT_EQ(1, runners[0]["index"]) << how;
  EXPECT_EQ(0, runners[0]["totalLoss"]) << how;
  // The index is reference over actual pace: 1 / 1.2 = 0.833333. The comparison is exact, so the
  // output has to be rounded to six decimals.
  EXPECT_EQ(0.833333, runners[1]["index"]) << how;
  EXPECT_EQ(0, runners[1]["mistakes"]) << how;

  const ordered_json& volkov = runners[2];
  EXPECT_EQ("Волков Виктор", volkov["name"]) << how;
  EXPECT_EQ(true, volkov["complete"]) << how;
  EXPECT_EQ(0.909091, volkov["index"]) << how;
  EXPECT_EQ(75, volkov["totalLoss"]) << how;
  EXPECT_EQ(1, volkov["mistakes"]) << how;
  EXPECT_EQ(false, volkov["uncertain"]) << how;
  // The expected time is the leg's reference divided by the index: 150 / 0.909091 = 165. The loss
  // is 240 - 165 = 75, which alone accounts for the runner's total.
  EXPECT_EQ(ordered_json::parse(R"({"time":240,"expected":165,"loss":75,"mistake":true,"uncertain":true})"),
            volkov["legs"][2])
      << how;
  // On leg 1, 100 / 0.909091 = 110 is just the time run, so a runner slower than the reference
  // still loses nothing.
  EXPECT_EQ(ordered_json::parse(R"({"time":110,"expected":110,"loss":0,"mistake":false,"uncertain":true})"),
            volkov["legs"][0])
      << how;

  const ordered_json& gromov = runners[3];
  EXPECT_EQ(false, gromov["complete"]) << how;
  EXPECT_EQ(1, gromov["index"]) << how;
  EXPECT_EQ(2, gromov["usableLegs"]) << how;
  EXPECT_EQ(true, gromov["uncertain"]) << how;
  EXPECT_EQ(60, gromov["totalLoss"]) << how;
  // A leg without a time keeps its place in the array and holds nulls, so leg n stays at index n -
  // 1.
  EXPECT_EQ(ordered_json::parse(R"({"time":null,"expected":null,"loss":null,"mistake":false,"uncertain":false})"),
            gromov["legs"][3])
      << how;
}

TEST(QlxAnalysisTest, TavrinoGroupOfTheWorkedExample) {
  const auto run = RunCommand(QLX_PATH, {"analysis", kLossExample, "--group", "1"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  EXPECT_EQ(1, json["group"]);
  EXPECT_EQ("М21", json["label"]);
  ExpectWorkedExample(json, "group");
}

TEST(QlxAnalysisTest, VirelkaCourseOfTheWorkedExample) {
  const auto run = RunCommand(QLX_PATH, {"analysis", kLossExample, "--course", "1"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  EXPECT_EQ(1, json["course"]);
  ExpectWorkedExample(json, "course");
}

// Course 1 joins both groups: the third runner comes from Ж21, and three candidates on leg 1 show
// that runners of both groups compete for the reference.
TEST(QlxAnalysisTest, PooledCourseTakesEveryGroup) {
  const std::string example = (testing_support::ExamplesDir() / "example_event.qlx").string();
  const auto run = RunCommand(QLX_PATH, {"analysis", example, "--course", "1"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  EXPECT_EQ("М21, Ж21", json["label"]);
  ASSERT_EQ(3u, json["runners"].size());
  EXPECT_EQ("Ж21", json["runners"][2]["group"]);
  EXPECT_EQ(3, json["legs"][0]["candidates"]);
  EXPECT_EQ(365, json["legs"][0]["reference"]);
}

// One command that must fail. Exit code 2 goes with a wrong combination of options, 1 with a
// well-formed command whose group, course or file is not there. The message is a part of the error
// text, not the whole of it.
struct RefusalRow {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

TEST(QlxAnalysisTest, Refusals) {
  testing_support::TempDir dir;
  const std::vector<RefusalRow> rows = {
      {"neither option", {"analysis", kLossExample}, 2, "--group"},
      {"both options", {"analysis", kLossExample, "--group", "1", "--course", "1"}, 2, "excludes"},
      {"group past the list", {"analysis", kLossExample, "--group", "2"}, 1, "group 2 is not in the list"},
      {"group zero", {"analysis", kLossExample, "--group", "0"}, 1, "group 0 is not in the list"},
      {"course past the catalogue", {"analysis", kLossExample, "--course", "3"}, 1, "course 3 is not in the catalogue"},
      {"no such file (group)", {"analysis", dir.File("none.qlx"), "--group", "1"}, 1, "none.qlx"},
      {"no such file (course)", {"analysis", dir.File("none.qlx"), "--course", "1"}, 1, "No such file"},
  };
  for (const RefusalRow& row : rows) {
    const auto run = RunCommand(QLX_PATH, row.args);
    EXPECT_EQ(row.exitCode, run.exitCode) << row.name;
    EXPECT_NE(std::string::npos, run.err.find(row.message)) << row.name << ": " << run.err;
    // A refusal prints nothing on standard output, so a caller that reads JSON gets no partial
    // result.
    EXPECT_EQ("", run.out) << row.name;
  }
}

}  // namespace

}  // namespace qlx
