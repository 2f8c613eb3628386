// qlx on the results formats other than QLX: the same commands, the file told by content.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/data/formats/adjusted_fixtures.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace {

using nlohmann::ordered_json;
using testing_support::RunCommand;

// Returns a std::string, as the argument list of RunCommand needs.
std::string Example(const char* name) { return (testing_support::ExamplesDir() / name).string(); }

// The temporary stream is closed at the end of the statement, so the tool started next sees the
// complete file. Binary mode keeps the line ends as written, which matters for line numbers in
// messages.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Holds what is expected of the first course and its first runner; the other courses and runners
// are not compared in this test.
struct CoursesCase {
  const char* file;
  const char* title;
  const char* firstLabel;
  const char* firstRunner;
  int firstResult;
  std::vector<int> firstSplits;
};

TEST(QlxFormatsTest, CoursesOfEveryFormat) {
  // In each row the splits are leg times with the finish leg last and add up to the result, as in
  // 490 + 575 + 585 + 220 = 1870. The two CSV samples give an empty title.
  const CoursesCase cases[] = {
      {"spring_cup_iof3.xml", "Vårcupen 2026, sprint", "H21, D21", "Åström Jöns", 1300, {245, 285, 282, 378, 110}},
      {"spring_cup_iof2.xml", "Höstkavlen 2026", "H21, D21", "Sjöberg Nils", 3730, {725, 1115, 1642, 248}},
      {"city_race_oe.csv", "", "M21, W21", "Novák Petr", 1870, {490, 575, 585, 220}},
      {"relay_oe.csv", "", "H-1", "Ólafsson Jón", 1510, {540, 510, 460}},
  };
  for (const CoursesCase& c : cases) {
    const auto run = RunCommand(QLX_PATH, {"courses", Example(c.file)});
    // Stops at the first format that fails, since the indexes below need a loaded course.
    ASSERT_EQ(0, run.exitCode) << c.file << run.err;
    const ordered_json json = ordered_json::parse(run.out);
    EXPECT_EQ(c.title, json["title"]) << c.file;
    const ordered_json& course = json["courses"][0];
    EXPECT_EQ(c.firstLabel, course["label"]) << c.file;
    EXPECT_EQ(c.firstRunner, course["runners"][0]["name"]) << c.file;
    EXPECT_EQ(c.firstResult, course["runners"][0]["result"]) << c.file;
    // The vector is turned into a JSON array, so both the values and the number of splits must
    // agree.
    EXPECT_EQ(ordered_json(c.firstSplits), course["runners"][0]["splits"]) << c.file;
  }
}

TEST(QlxFormatsTest, GroupsShowEveryRunner) {
  const auto run = RunCommand(QLX_PATH, {"groups", Example("spring_cup_iof3.xml")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const ordered_json json = ordered_json::parse(run.out);
  ASSERT_TRUE(json["notes"].is_array());
  ASSERT_EQ(3u, json["groups"].size());
  const ordered_json& h21 = json["groups"][0];
  EXPECT_EQ("H21", h21["name"]);
  EXPECT_EQ("4 КП", h21["controlsText"]);
  EXPECT_EQ("3.400 км", h21["lengthText"]);
  EXPECT_EQ(4, h21["controls"]);
  // Four runners, the one without an OK result last in the file and without a result.
  ASSERT_EQ(5u, h21["table"].size());
  EXPECT_EQ("王 小明", h21["table"][3][0]);
  EXPECT_EQ("Lindqvist Måns", h21["table"][4][0]);
  EXPECT_EQ(35999, h21["table"][4][1]);
  // The missing punch of 王 小明 leaves both legs beside it empty.
  EXPECT_EQ(35999, h21["table"][3][5]);
  EXPECT_EQ(35999, h21["table"][3][9]);
}

// A result that is not the finish less the start by the clocks (a penalty, a credit) keeps
// its place by the result, and both programs' views leave its finish leg unknown: Virelka's
// catalogue leaves it out of the splits, Tavrino's table marks it unknown; a note says so.
TEST(QlxFormatsTest, AdjustedResultsLeaveTheFinishLegUnknownInBothViews) {
  struct Want {
    const char* name;
    ordered_json splits;
    double result;
    int place;
    double finishLeg;
  };
  const Want wants[] = {{"Penalty Pia", {300, 300}, 960, 3, 35999},
                        {"Credit Cai", {320, 380}, 940, 1, 35999},
                        {"Plain Per", {310, 340, 300}, 950.8, 2, 300.8}};
  testing_support::TempDir dir;
  for (const testing_support::AdjustedFixture& fixture : testing_support::AdjustedFixtures()) {
    SCOPED_TRACE(fixture.name);
    const std::string path = dir.File(std::string(fixture.name) + (fixture.bytes.starts_with("<") ? ".xml" : ".csv"));
    WriteFile(path, fixture.bytes);
    const auto courses = RunCommand(QLX_PATH, {"courses", path});
    ASSERT_EQ(0, courses.exitCode) << courses.err;
    const ordered_json catalogue = ordered_json::parse(courses.out);
    ASSERT_EQ(1u, catalogue["notes"].size());
    EXPECT_EQ(2, catalogue["notes"][0]["count"]);
    const ordered_json& runners = catalogue["courses"][0]["runners"];
    ASSERT_EQ(3u, runners.size());
    const auto groups = RunCommand(QLX_PATH, {"groups", path});
    ASSERT_EQ(0, groups.exitCode) << groups.err;
    const ordered_json tables = ordered_json::parse(groups.out);
    ASSERT_EQ(1u, tables["notes"].size());
    const ordered_json& table = tables["groups"][0]["table"];
    ASSERT_EQ(4u, table.size());
    for (std::size_t i = 0; i < 3; ++i) {
      const Want& want = wants[i];
      EXPECT_EQ(want.name, runners[i]["name"]);
      EXPECT_EQ(static_cast<int>(want.result), runners[i]["result"]) << want.name;
      EXPECT_EQ(want.splits, runners[i]["splits"]) << want.name;
      // A row: name, result, place, then a leg and its place and the time at the control
      // and its place for each control; the finish leg after the last control's.
      const ordered_json& row = table[i + 1];
      EXPECT_EQ(want.name, row[0]);
      EXPECT_NEAR(want.result, row[1].get<double>(), 0.01) << want.name;
      EXPECT_EQ(want.place, row[2]) << want.name;
      EXPECT_NEAR(want.finishLeg, row[9].get<double>(), 0.01) << want.name;
    }
  }
}

// The workbook keeps every character of the file's texts.
TEST(QlxFormatsTest, XlsxOfAnotherFormat) {
  testing_support::TempDir dir;
  const std::string out = dir.File("h21.xlsx");
  const auto run = RunCommand(QLX_PATH, {"xlsx", Example("spring_cup_iof3.xml"), "--group", "1", "-o", out});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // A separate script reads the workbook back and prints its cells as JSON by address, so the
  // check does not rely on the code that wrote it.
  const auto read = RunCommand("/usr/bin/python3", {READ_WORKBOOK_SCRIPT, out});
  ASSERT_EQ(0, read.exitCode) << read.err;
  const ordered_json cells = ordered_json::parse(read.out)["cells"];
  EXPECT_EQ("Vårcupen 2026, sprint", cells["B2"]["value"]);
  // The heading joins the group's name, controls text and length text, with two spaces after the
  // name.
  EXPECT_EQ("H21  4 КП 3.400 км", cells["C4"]["value"]);
  // Each runner takes two rows, so the first three start at rows 8, 10 and 12.
  EXPECT_EQ("Åström Jöns", cells["A8"]["value"]);
  EXPECT_EQ("Dvořák Jiří", cells["A10"]["value"]);
  EXPECT_EQ("王 小明", cells["A12"]["value"]);
}

struct RefusalCase {
  const char* name;
  std::string text;
  std::string message;
};

TEST(QlxFormatsTest, RefusesWhatIsNoResultList) {
  const RefusalCase cases[] = {
      {"start list", "<?xml version=\"1.0\"?>\n<StartList iofVersion=\"3.0\"/>\n", "not a result list"},
      {"entry list", "<EntryList/>\n", "not a result list"},
      {"course data", "<CourseData iofVersion=\"3.0\"/>\n", "not a result list"},
      {"malformed XML", "<ResultList>\n<Event>\n</ResultList>\n", "line 3"},
      {"CSV without its columns", "Stno;Surname;First name\n", "missing columns: Short, Time, Finish punch"},
  };
  testing_support::TempDir dir;
  for (const RefusalCase& c : cases) {
    const std::string path = dir.File("file.xml");
    WriteFile(path, c.text);
    const auto courses = RunCommand(QLX_PATH, {"courses", path});
    EXPECT_EQ(1, courses.exitCode) << c.name;
    EXPECT_NE(std::string::npos, courses.err.find(c.message)) << c.name << ": " << courses.err;
    EXPECT_TRUE(ordered_json::parse(courses.out)["courses"].empty()) << c.name;
    const auto groups = RunCommand(QLX_PATH, {"groups", path});
    EXPECT_EQ(1, groups.exitCode) << c.name;
    const auto refusal = ordered_json::parse(groups.out);
    EXPECT_EQ(false, refusal["ok"]) << c.name;
    // The refusal is on standard error too.
    EXPECT_NE(std::string::npos, groups.err.find(refusal["error"].get<std::string>())) << c.name << ": " << groups.err;
  }
}

TEST(QlxFormatsTest, HelpListsTheFormats) {
  const auto run = RunCommand(QLX_PATH, {"--help"});
  EXPECT_EQ(0, run.exitCode);
  for (const char* format : {"QLX", "IOF XML 3.0", "2.0.3", "OE/OS CSV", "convert", "SVG or PDF", "every group"}) {
    EXPECT_NE(std::string::npos, run.out.find(format)) << format;
  }
  // Each command reads a results file of any format, not QLX only.
  for (const char* command : {"courses", "chart", "groups", "xlsx", "analysis", "html", "convert"}) {
    const auto help = RunCommand(QLX_PATH, {command, "--help"});
    EXPECT_EQ(0, help.exitCode) << command;
    EXPECT_NE(std::string::npos, help.out.find("the results file to read")) << command << ": " << help.out;
  }
}

// What each program reads of a converted file equals what it reads of the original.
TEST(QlxFormatsTest, ConvertRoundTrips) {
  testing_support::TempDir dir;
  const std::string original = dir.File("race.xml");
  std::string xml =
      "<?xml version=\"1.0\"?>\n<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">"
      "<Event><Name>Round trip</Name></Event>";
  const char* const classes[] = {"H21", "D21"};
  for (int c = 0; c < 2; ++c) {
    xml += std::string("<ClassResult><Class><Name>") + classes[c] +
           "</Name></Class><Course><Length>4500</Length><NumberOfControls>3</NumberOfControls></Course>";
    for (int r = 0; r < 4; ++r) {
      const int base = 200 + 17 * r + 5 * c;
      xml += "<PersonResult><Person><Name><Family>Runner" + std::to_string(r) + "</Family><Given>" + classes[c] +
             "</Given></Name></Person><Result><Time>" + std::to_string(4 * base + 30) + "</Time><Status>" +
             (r == 3 ? "MissingPunch" : "OK") + "</Status>";
      for (int k = 1; k <= 3; ++k) {
        const bool missing = r == 2 && k == 2;
        xml += std::string("<SplitTime") + (missing ? " status=\"Missing\"" : "") + "><ControlCode>" +
               std::to_string(30 + k) + "</ControlCode>" +
               (missing ? "" : "<Time>" + std::to_string(k * base) + "</Time>") + "</SplitTime>";
      }
      xml += "</Result></PersonResult>";
    }
    xml += "</ClassResult>";
  }
  xml += "</ResultList>\n";
  WriteFile(original, xml);
  const std::string converted = dir.File("race.qlx");
  const auto run = RunCommand(QLX_PATH, {"convert", original, "-o", converted});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("IOF XML 3.0")) << run.err;

  const auto before = ordered_json::parse(RunCommand(QLX_PATH, {"courses", original}).out);
  const auto after = ordered_json::parse(RunCommand(QLX_PATH, {"courses", converted}).out);
  EXPECT_EQ(before["title"], after["title"]);
  // A QLX line's leg list ends at its first dash; the XML keeps the known legs after it.
  ordered_json expected = before["courses"];
  for (ordered_json& course : expected) {
    for (ordered_json& runner : course["runners"]) {
      ordered_json& splits = runner["splits"];
      for (std::size_t i = 0; i < splits.size(); ++i) {
        if (splits[i].is_null()) {
          splits.erase(splits.begin() + static_cast<std::ptrdiff_t>(i), splits.end());
          break;
        }
      }
    }
  }
  EXPECT_EQ(expected, after["courses"]);
  EXPECT_EQ(ordered_json::parse(R"([234, null, null, 264])"), before["courses"][0]["runners"][2]["splits"]);
  const auto groupsBefore = ordered_json::parse(RunCommand(QLX_PATH, {"groups", original}).out);
  const auto groupsAfter = ordered_json::parse(RunCommand(QLX_PATH, {"groups", converted}).out);
  ASSERT_EQ(groupsBefore["groups"].size(), groupsAfter["groups"].size());
  for (std::size_t g = 0; g < groupsBefore["groups"].size(); ++g) {
    EXPECT_EQ(groupsBefore["groups"][g]["name"], groupsAfter["groups"][g]["name"]);
    // A QLX file holds legs only: after a missing leg the times at the later controls, which
    // the original gives, are unknown (with no place) in the converted file.
    auto table = groupsBefore["groups"][g]["table"];
    for (auto& row : table) {
      if (row.size() < 5) continue;
      bool legMissing = row[3] == 35999;
      for (std::size_t leg = 5; leg + 3 < row.size(); leg += 4) {
        legMissing = legMissing || row[leg] == 35999;
        if (legMissing) {
          row[leg + 2] = 35999;
          row[leg + 3] = 0;
        }
      }
    }
    EXPECT_EQ(table, groupsAfter["groups"][g]["table"]);
    EXPECT_EQ(groupsBefore["groups"][g]["lengthText"], groupsAfter["groups"][g]["lengthText"]);
  }
}

TEST(QlxFormatsTest, ConvertTransliteratesAndRefusesItsInput) {
  testing_support::TempDir dir;
  const std::string converted = dir.File("spring.qlx");
  const auto run = RunCommand(QLX_PATH, {"convert", Example("spring_cup_iof3.xml"), "-o", converted});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // A changed text is a note on stderr and not a failure: the exit code is still 0.
  EXPECT_NE(std::string::npos, run.err.find("6 texts held characters outside Windows-1251")) << run.err;
  const auto courses = ordered_json::parse(RunCommand(QLX_PATH, {"courses", converted}).out);
  EXPECT_EQ("Varcupen 2026, sprint", courses["title"]);
  // Letters missing from Windows-1251 become their plain Latin base letters.
  EXPECT_EQ("Astrom Jons", courses["courses"][0]["runners"][0]["name"]);
  // Cyrillic is part of Windows-1251, so this name must come through unchanged.
  EXPECT_EQ("Соколова Ирина", courses["courses"][0]["runners"][4]["name"]);

  const std::string copy = dir.File("copy.csv");
  // Works on a copy, so that the sample stays intact even if the tool were to write over its
  // input.
  std::filesystem::copy_file(Example("city_race_oe.csv"), copy);
  const auto same = RunCommand(QLX_PATH, {"convert", copy, "-o", copy});
  EXPECT_EQ(1, same.exitCode);
  EXPECT_NE(std::string::npos, same.err.find("is the input")) << same.err;
  // A file that is QLX already is refused as input, and the refusal must not leave an output file
  // behind.
  const auto qlx = RunCommand(QLX_PATH, {"convert", converted, "-o", dir.File("again.qlx")});
  EXPECT_EQ(1, qlx.exitCode);
  EXPECT_FALSE(std::filesystem::exists(dir.File("again.qlx")));
}

}  // namespace
