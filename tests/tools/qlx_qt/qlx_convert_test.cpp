// qlx convert writes what reads back: names QLX cannot carry as they are get the smallest
// change that reads back (said per runner), long results keep their runner, and a file
// that yields no runner writes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using nlohmann::ordered_json;
using testing_support::RunCommand;

struct XmlRunner {
  std::string family;
  std::string given;
  int result;
};

// An IOF XML 3.0 result list of one class of three controls.
std::string ResultList(const std::vector<XmlRunner>& runners) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" "
      "iofVersion=\"3.0\"><Event><Name>Names</Name></Event><ClassResult><Class><Name>H21</Name></Class>"
      "<Course><Length>4500</Length><NumberOfControls>3</NumberOfControls></Course>";
  for (const XmlRunner& runner : runners) {
    xml += "<PersonResult><Person><Name><Family>" + runner.family + "</Family><Given>" + runner.given +
           "</Given></Name></Person><Result><Time>" + std::to_string(runner.result) + "</Time><Status>OK</Status>";
    for (int k = 1; k <= 3; ++k) {
      xml += "<SplitTime><ControlCode>" + std::to_string(30 + k) + "</ControlCode><Time>" +
             std::to_string(runner.result * k / 4) + "</Time></SplitTime>";
    }
    xml += "</Result></PersonResult>";
  }
  return xml + "</ClassResult></ResultList>\n";
}

std::string Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(QlxConvertTest, NamesThatReadAsTimesOrGroupLinesAreChangedAsLittleAsReadsBack) {
  testing_support::TempDir dir;
  const std::vector<XmlRunner> runners = {
      {"#Hash", "Anna", 1500},   {"Smith", "2", 1600},   {"Anna", "1:05", 1700},  {"Berg", "Olof", 1800},
      {"Long", "Hours", 400000}, {"Half", "Day", 43200}, {"(Guest)", "Bo", 1900},
  };
  const std::string original = Write(dir.File("names.xml"), ResultList(runners));
  const std::string converted = dir.File("names.qlx");
  const auto run = RunCommand(QLX_PATH, {"convert", original, "-o", converted});
  ASSERT_EQ(0, run.exitCode) << run.err;
  // Each changed name is said on its own line.
  for (const char* name : {"'#Hash Anna'", "'Smith 2'", "'Anna 1:05'", "'(Guest) Bo'"}) {
    EXPECT_NE(std::string::npos, run.err.find(std::string("runner ") + name + " of group 'H21' is written as"))
        << name << "\n"
        << run.err;
  }
  EXPECT_EQ(std::string::npos, run.err.find("'Berg Olof'")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("runner 'Long Hours' of group 'H21': Tavrino shows no result")) << run.err;

  // Virelka reads every runner with its result, the long ones too.
  const auto courses = ordered_json::parse(RunCommand(QLX_PATH, {"courses", converted}).out);
  std::vector<std::pair<std::string, int>> virelka;
  for (const auto& course : courses["courses"]) {
    for (const auto& runner : course["runners"]) virelka.emplace_back(runner["name"], runner["result"]);
  }
  std::sort(virelka.begin(), virelka.end());
  std::vector<std::pair<std::string, int>> expected = {
      {"\u00A0#Hash Anna", 1500}, {"\u00A0(Guest) Bo", 1900}, {"Anna\u00A01:05", 1700}, {"Berg Olof", 1800},
      {"Half Day", 43200},        {"Long Hours", 400000},     {"Smith\u00A02", 1600},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, virelka);

  // Tavrino reads one group of seven runners, each under its own name.
  const auto groups = ordered_json::parse(RunCommand(QLX_PATH, {"groups", converted}).out);
  ASSERT_EQ(1u, groups["groups"].size());
  const auto& table = groups["groups"][0]["table"];
  ASSERT_EQ(8u, table.size()) << table.dump();
}

TEST(QlxConvertTest, AStatementQuotesANameWithALineBreakOnOneLine) {
  testing_support::TempDir dir;
  const std::vector<XmlRunner> runners = {
      {"New&#10;Line", "1:05", 1700}, {"Tab&#9;Back\\slash", "Hours", 400000}, {"Berg", "Olof", 1800}};
  const std::string converted = dir.File("lines.qlx");
  const auto run =
      RunCommand(QLX_PATH, {"convert", Write(dir.File("lines.xml"), ResultList(runners)), "-o", converted});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("qlx: runner 'New\\nLine 1:05' of group 'H21' is written as '")) << run.err;
  EXPECT_NE(std::string::npos,
            run.err.find("qlx: runner 'Tab\\tBack\\\\slash Hours' of group 'H21': Tavrino shows no result"))
      << run.err;
  // One statement a line: every line is qlx's.
  std::size_t lines = 0;
  for (std::size_t at = 0; at < run.err.size(); at = run.err.find('\n', at) + 1) {
    EXPECT_EQ(run.err.compare(at, 5, "qlx: "), 0) << run.err.substr(at, 40);
    ++lines;
  }
  EXPECT_EQ(lines, 3u) << run.err;
}

TEST(QlxConvertTest, ARunnerWithoutANameIsQuotedAsTheFileHasIt) {
  testing_support::TempDir dir;
  const auto run = RunCommand(
      QLX_PATH, {"convert", Write(dir.File("nameless.xml"), ResultList({{"", "", 1700}})), "-o", dir.File("n.qlx")});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("qlx: runner '' of group 'H21' is written as '\u00A0-'")) << run.err;
}

TEST(QlxConvertTest, AFileWithoutRunnersWritesNothing) {
  testing_support::TempDir dir;
  const std::string original = Write(dir.File("empty.xml"), ResultList({}));
  const std::string converted = dir.File("empty.qlx");
  const auto run = RunCommand(QLX_PATH, {"convert", original, "-o", converted});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("qlx: File \"" + original + "\" holds no runner.\n", run.err);
  EXPECT_FALSE(std::filesystem::exists(converted));
}

}  // namespace

}  // namespace qlx
