// qlx analysis end to end: the worked example of docs/analysis.md, read as Tavrino's group
// and as Virelka's course, gives the same numbers.

#include <gtest/gtest.h>

#include <cstdio>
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

const std::string kLossExample = (testing_support::ExamplesDir() / "loss_example.qlx").string();

// The parts of the worked example that both readings must give.
void ExpectWorkedExample(const ordered_json& json, const char* how) {
  EXPECT_EQ(true, json["ok"]) << how;
  EXPECT_EQ("Пример разбора потерь", json["title"]) << how;
  EXPECT_EQ(ordered_json::parse(R"([
      {"leg":1,"reference":100,"runners":1,"candidates":3,"uncertain":true},
      {"leg":2,"reference":200,"runners":1,"candidates":3,"uncertain":true},
      {"leg":3,"reference":150,"runners":1,"candidates":3,"uncertain":true},
      {"leg":4,"reference":50,"runners":1,"candidates":3,"uncertain":true}])"),
            json["legs"])
      << how;
  const ordered_json& runners = json["runners"];
  ASSERT_EQ(4u, runners.size()) << how;
  EXPECT_EQ("Алексеев Антон", runners[0]["name"]) << how;
  EXPECT_EQ(1, runners[0]["index"]) << how;
  EXPECT_EQ(0, runners[0]["totalLoss"]) << how;
  EXPECT_EQ(0.833333, runners[1]["index"]) << how;
  EXPECT_EQ(0, runners[1]["mistakes"]) << how;

  const ordered_json& volkov = runners[2];
  EXPECT_EQ("Волков Виктор", volkov["name"]) << how;
  EXPECT_EQ(true, volkov["complete"]) << how;
  EXPECT_EQ(0.909091, volkov["index"]) << how;
  EXPECT_EQ(75, volkov["totalLoss"]) << how;
  EXPECT_EQ(1, volkov["mistakes"]) << how;
  EXPECT_EQ(false, volkov["uncertain"]) << how;
  // The field's legs run exactly at the runners' paces but for two: the measured spread is 0
  // and the prior's 6 % on 24 legs against 14 gives the field's 4.77 %; Волков's 90 %
  // interval on leg 3 (docs/analysis.md) reaches from 55.56 to 92.39 s, past the thresholds.
  EXPECT_EQ(ordered_json::parse(R"({"name":"log-time residuals","level":0.9,"z":1.644854,"mistakeShare":0.1,
      "mistakeSeconds":15,"priorSpread":0.06,"priorLegs":24,"runnerPriorLegs":8,"residuals":14,
      "measuredSpread":0,"fieldSpread":0.047683})"),
            json["method"])
      << how;
  EXPECT_EQ(ordered_json::parse("[]"), json["notes"]) << how;
  EXPECT_EQ(ordered_json::parse(
                R"({"time":240,"expected":165,"loss":75,"low":55.56,"high":92.39,"mistake":true,"uncertain":false})"),
            volkov["legs"][2])
      << how;
  EXPECT_EQ(ordered_json::parse(
                R"({"time":110,"expected":110,"loss":0,"low":0,"high":11.59,"mistake":false,"uncertain":false})"),
            volkov["legs"][0])
      << how;
  EXPECT_EQ(55.56, volkov["totalLow"]) << how;
  EXPECT_EQ(92.39, volkov["totalHigh"]) << how;

  const ordered_json& gromov = runners[3];
  EXPECT_EQ(false, gromov["complete"]) << how;
  EXPECT_EQ(1, gromov["index"]) << how;
  EXPECT_EQ(2, gromov["usableLegs"]) << how;
  EXPECT_EQ(true, gromov["uncertain"]) << how;
  // 60 s on leg 2 pass the thresholds, but with two legs the interval reaches down to 0.
  EXPECT_EQ(0, gromov["totalLoss"]) << how;
  EXPECT_EQ(0, gromov["mistakes"]) << how;
  EXPECT_EQ(1, gromov["uncertainMistakes"]) << how;
  EXPECT_EQ(true, gromov["legs"][1]["uncertain"]) << how;
  EXPECT_EQ(0, gromov["legs"][1]["low"]) << how;
  EXPECT_EQ(
      ordered_json::parse(
          R"({"time":null,"expected":null,"loss":null,"low":null,"high":null,"mistake":false,"uncertain":false})"),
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

TEST(QlxAnalysisTest, LegsArePooledByControlsAndOrderedByMistakeRate) {
  // The IOF example names its controls: the leg S → 31 is run by the 6 runners of both
  // classes on that course; the QLX example has no codes, so its legs are named by course.
  const std::string iof = (testing_support::ExamplesDir() / "spring_cup_iof3.xml").string();
  const auto run = RunCommand(QLX_PATH, {"analysis", iof, "--legs"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  bool seen = false;
  for (const ordered_json& leg : json["legs"]) {
    EXPECT_TRUE(leg["course"].is_null());
    if (leg["from"] == "S" && leg["to"] == "31") {
      seen = true;
      EXPECT_EQ(6, leg["runners"]);
    }
  }
  EXPECT_TRUE(seen);

  const std::string qlx = (testing_support::ExamplesDir() / "regional_event.qlx").string();
  const auto regional = RunCommand(QLX_PATH, {"analysis", qlx, "--legs"});
  ASSERT_EQ(0, regional.exitCode) << regional.err;
  const ordered_json legs = ordered_json::parse(regional.out)["legs"];
  ASSERT_GT(legs.size(), 10u);
  for (std::size_t i = 0; i < legs.size(); ++i) {
    EXPECT_TRUE(legs[i]["course"].is_string()) << i;
    EXPECT_LE(legs[i]["rateLow"].get<double>(), legs[i]["rate"].get<double>()) << i;
    EXPECT_GE(legs[i]["rateHigh"].get<double>(), legs[i]["rate"].get<double>()) << i;
    if (i > 0) {
      EXPECT_GE(legs[i - 1]["rate"].get<double>(), legs[i]["rate"].get<double>()) << i;
    }
  }
  EXPECT_GT(legs[0]["mistakes"].get<int>(), 0);
}

// A group of 100 runners over 7 legs whose third control's clock runs 20 s fast: every leg
// into it 20 s longer and the leg out 20 s shorter. Paces 1 to 1.8, a spread of about 1 %.
std::vector<std::string> ClockOffGroup() {
  const int lengths[] = {120, 200, 150, 300, 180, 240, 60};
  std::vector<std::string> lines = {"Version 1",  "@NAME 1,26", "@RESULT 27,8",
                                    "@SPLITS 36", "Часы",       "#М21,6 КП,4.000 км"};
  unsigned state = 7;
  for (int r = 0; r < 100; ++r) {
    std::string splits;
    int result = 0;
    for (int leg = 0; leg < 7; ++leg) {
      state = state * 1103515245u + 12345u;
      const double wobble = static_cast<double>((state >> 16) % 2001) / 1000.0 - 1;
      int time = static_cast<int>(lengths[leg] * (1 + 0.8 * r / 99.0) * (1 + 0.01 * wobble) + 0.5);
      if (leg == 2) time += 20;
      if (leg == 3) time -= 20;
      result += time;
      char text[16];
      std::snprintf(text, sizeof text, " %d:%02d", time / 60, time % 60);
      splits += text;
    }
    char line[128];
    // Names of letters only: the programs read a number after a name as its first time.
    const std::string name = std::string("Runner ") + static_cast<char>('a' + r / 26) + static_cast<char>('a' + r % 26);
    std::snprintf(line, sizeof line, "%-26s%8s%s", name.c_str(),
                  (std::to_string(result / 3600) + ":" + (result / 60 % 60 < 10 ? "0" : "") +
                   std::to_string(result / 60 % 60) + ":" + (result % 60 < 10 ? "0" : "") + std::to_string(result % 60))
                      .c_str(),
                  splits.c_str());
    lines.push_back(line);
  }
  return lines;
}

TEST(QlxAnalysisTest, AControlWhoseClockIsOffIsANote) {
  testing_support::TempDir dir;
  const std::string file = testing_support::WriteQlx(dir.File("clock.qlx"), ClockOffGroup());
  const auto run = RunCommand(QLX_PATH, {"analysis", file, "--group", "1"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  ASSERT_EQ(1u, json["notes"].size()) << json["notes"].dump();
  const ordered_json& note = json["notes"][0];
  EXPECT_EQ("clockOffset", note["kind"]);
  EXPECT_EQ(3, note["control"]);
  EXPECT_NEAR(20, note["seconds"].get<double>(), 1.0);
  EXPECT_EQ("М21: the clock of control 3 is 20 s fast?", note["text"]);
  EXPECT_EQ("М21: часы КП 3 спешат на 20 с?", note["textRu"]);
  // Never corrected: the first runner's legs keep the offset (150 s ± 1 % + 20, 300 s ± 1 % − 20).
  EXPECT_GE(json["runners"][0]["legs"][2]["time"].get<double>(), 168);
  EXPECT_LE(json["runners"][0]["legs"][3]["time"].get<double>(), 283);
}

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
      {"legs and a group", {"analysis", kLossExample, "--legs", "--group", "1"}, 2, "excludes"},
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
    EXPECT_EQ("", run.out) << row.name;
  }
}

}  // namespace

}  // namespace qlx
