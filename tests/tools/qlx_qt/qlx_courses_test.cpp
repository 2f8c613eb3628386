// qlx courses end to end: the program's own output for our sample files.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using nlohmann::ordered_json;
using testing_support::RunCommand;

// Kept as a string because the output must repeat exactly this path.
const std::string kExample = (testing_support::ExamplesDir() / "example_event.qlx").string();

// A leg beside a missing punch is null in its place, the known legs after it are kept, and
// unknown legs at the end are left out; runners without any known leg are told in the notes.
TEST(QlxCoursesTest, UnknownLegsAreNullAndTheNotesSayWhatWasLeftOut) {
  testing_support::TempDir dir;
  auto person = [](const char* family, int time, const std::vector<int>& punches) {
    std::string xml = std::string("<PersonResult><Person><Name><Family>") + family +
                      "</Family></Name></Person><Result><Time>" + std::to_string(time) + "</Time><Status>OK</Status>";
    for (std::size_t k = 0; k < punches.size(); ++k) {
      const std::string code = "<ControlCode>" + std::to_string(31 + k) + "</ControlCode>";
      xml += punches[k] < 0 ? "<SplitTime status=\"Missing\">" + code + "</SplitTime>"
                            : "<SplitTime>" + code + "<Time>" + std::to_string(punches[k]) + "</Time></SplitTime>";
    }
    return xml + "</Result></PersonResult>";
  };
  const std::string xmlPath = dir.File("gaps.xml");
  std::ofstream(xmlPath) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">"
                            "<Event><Name>Gaps</Name></Event><ClassResult><Class><Name>H21</Name></Class>"
                         << person("Middle", 1000, {200, -1, 700}) << person("Last", 1100, {250, 500, -1})
                         << person("None", 1200, {-1, -1, -1}) << "</ClassResult></ResultList>\n";
  const auto run = RunCommand(QLX_PATH, {"courses", xmlPath});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  ASSERT_EQ(1u, json["courses"].size());
  const ordered_json& runners = json["courses"][0]["runners"];
  ASSERT_EQ(2u, runners.size()) << "no known leg: left out";
  EXPECT_EQ(ordered_json::parse("[200, null, null, 300]"), runners[0]["splits"]);
  EXPECT_EQ(ordered_json::parse("[250, 250]"), runners[1]["splits"]) << "the unknown legs at the end left out";
  // The reader's own notes (missing punches) come first; the import's says who was left out.
  ASSERT_FALSE(json["notes"].empty());
  const ordered_json& left = json["notes"].back();
  EXPECT_EQ("H21", left["class"]);
  EXPECT_EQ(1, left["count"]);
  EXPECT_NE(std::string::npos, left["text"].get<std::string>().find("without any known leg time")) << left;
}

TEST(QlxCoursesTest, ReportsTheExampleEvent) {
  const auto run = RunCommand(QLX_PATH, {"courses", kExample});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ((std::vector<std::string>{"status", "loaded", "path", "title", "displayName", "courses", "notes"}), keys);
  EXPECT_EQ(0, json["status"]);
  EXPECT_EQ(true, json["loaded"]);
  EXPECT_EQ(kExample, json["path"]);
  EXPECT_EQ("Кубок района, 12 мая", json["title"]);
  EXPECT_EQ("Кубок района, 12 мая", json["displayName"]);
  ASSERT_EQ(1u, json["courses"].size());
  const ordered_json& course = json["courses"][0];
  EXPECT_EQ(3, course["controls"]);
  EXPECT_EQ(4200, course["length"]);
  EXPECT_EQ(3, course["legCount"]);
  EXPECT_EQ("М21, Ж21", course["label"]);
  EXPECT_EQ(ordered_json::parse(R"(["М21","Ж21"])"), course["groups"]);
  ASSERT_EQ(3u, course["runners"].size());
  EXPECT_EQ(ordered_json::parse(R"({"group":"М21","name":"Иванов Иван","result":1510,"splits":[365,432,340,373]})"),
            course["runners"][0]);
  EXPECT_EQ("Смирнова Анна", course["runners"][2]["name"]);
}

TEST(QlxCoursesTest, RefusedFileGivesStatusAndExitOne) {
  testing_support::TempDir dir;
  auto lines = testing_support::ExampleEventLines();
  lines[5] = "#М21,3 КП";
  const std::string path = testing_support::WriteQlx(dir.File("bad.qlx"), lines);
  const auto run = RunCommand(QLX_PATH, {"courses", path});
  EXPECT_EQ(1, run.exitCode);
  // A refused file still gives a JSON report, with the path, the display name and the courses left
  // empty.
  const ordered_json json = ordered_json::parse(run.out);
  EXPECT_EQ(6, json["status"]);
  EXPECT_EQ(false, json["loaded"]);
  EXPECT_EQ("", json["path"]);
  EXPECT_EQ("", json["displayName"]);
  EXPECT_TRUE(json["courses"].empty());
  EXPECT_NE(std::string::npos, run.err.find("line 6")) << run.err;
}

TEST(QlxCoursesTest, FolderIsRefused) {
  testing_support::TempDir dir;
  const auto run = RunCommand(QLX_PATH, {"courses", dir.path().string()});
  EXPECT_EQ(1, run.exitCode);
  // A folder has a status of its own, apart from 0 for a loaded file and 6 for the refused header.
  EXPECT_EQ(-1, ordered_json::parse(run.out)["status"]);
}

TEST(QlxCoursesTest, UsageErrors) {
  // No path, two paths and an unknown option; each must give a single line on stderr and no JSON
  // at all.
  const std::vector<std::vector<std::string>> rows = {
      {"courses"}, {"courses", "a.qlx", "b.qlx"}, {"courses", "--bogus", "a"}};
  for (const auto& args : rows) {
    const auto run = RunCommand(QLX_PATH, args);
    EXPECT_EQ(2, run.exitCode) << args.size();
    EXPECT_EQ("", run.out);
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
  }
}

TEST(QlxCoursesTest, PathBytesPassAsTheyAre) {
  testing_support::TempDir dir;
  const std::string path =
      testing_support::WriteQlx(dir.File("событие.qlx"), {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36"});
  // A file that yields no runner is no success; the message names it in its own bytes.
  const auto run = RunCommand(QLX_PATH, {"courses", path});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("qlx: File \"" + path + "\" holds no runner.\n", run.err);
  const ordered_json json = ordered_json::parse(run.out);
  EXPECT_EQ(false, json["loaded"]);
  EXPECT_EQ(ordered_json::array(), json["courses"]);
}

// A speaker's export of one radio control: valid results, but every leg runs to or from a
// control not punched, so Virelka has no leg of anybody to compare; the refusal says so
// rather than that the file holds nobody.
TEST(QlxCoursesTest, ValidResultsWithoutAKnownLegAreNamedInTheRefusal) {
  testing_support::TempDir dir;
  const std::string path = dir.File("radio.csv");
  testing_support::WriteBytes(path,
                              "Surname;First name;Short;Start;Time;Classifier;Finish punch;"
                              "Control1;Punch1;Control2;Punch2;Control3;Punch3\n"
                              "Ilves;Anna;W21;10:00:00;30:00;0;;31;-----;44;12:00;33;-----\n"
                              "Kask;Eva;W21;10:02:00;32:00;0;;31;-----;44;13:00;33;-----\n");
  const auto run = RunCommand(QLX_PATH, {"courses", path});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("qlx: File \"" + path +
                "\" holds no runner with a known leg time (2 with a valid result, but no time between two known "
                "punches).\n",
            run.err);
}

// A live list before the finishes: every runner is out or gave up; the refusal says that no
// runner has a valid result yet rather than that the file holds nobody.
TEST(QlxCoursesTest, RunnersWithoutAValidResultAreNamedInTheRefusal) {
  testing_support::TempDir dir;
  const std::string path = dir.File("live.csv");
  testing_support::WriteBytes(path,
                              "Surname;First name;Short;Start;Time;Classifier;Finish punch;Control1;Punch1\n"
                              "Ilves;Anna;W21;10:00:00;;;;31;12:00\n"
                              "Kask;Eva;W21;10:02:00;;2;;31;13:00\n");
  const auto run = RunCommand(QLX_PATH, {"courses", path});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("qlx: File \"" + path + "\" holds no runner with a valid result (2 without one).\n", run.err);
}

}  // namespace

}  // namespace qlx
