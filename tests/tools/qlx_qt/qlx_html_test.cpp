// qlx html end to end: the page of every format, and the command's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {
namespace {

using testing_support::RunCommand;
using testing_support::TempDir;

std::string Example(const char* name) { return (testing_support::ExamplesDir() / name).string(); }

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(QlxHtmlTest, WritesThePageOfEveryFormat) {
  TempDir temp;
  for (const char* sample :
       {"regional_event.qlx", "spring_cup_iof3.xml", "spring_cup_iof2.xml", "city_race_oe.csv", "relay_oe.csv"}) {
    const std::string output = temp.File(std::string(sample) + ".html");
    const auto run = RunCommand(QLX_PATH, {"html", Example(sample), "-o", output});
    ASSERT_EQ(run.exitCode, 0) << sample << ": " << run.err;
    EXPECT_EQ(run.out, "") << sample;
    const std::string page = FileText(output);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << sample;
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src &#39;none&#39;"),
              std::string::npos)
        << sample;
    EXPECT_NE(page.find("<script type=\"application/json\" id=\"event-data\">{\"version\":1,"), std::string::npos)
        << sample;
  }
  // The page's own language where the browser's is neither.
  const std::string russian = temp.File("ru.html");
  ASSERT_EQ(RunCommand(QLX_PATH, {"html", Example("regional_event.qlx"), "-o", russian, "--language", "ru"}).exitCode,
            0);
  EXPECT_EQ(FileText(russian).find("<html lang=\"ru\">"), 16u);
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;  // after "html"; @ stands for the temporary folder
  int exitCode;
  const char* message;  // a part of the one line on stderr
};

TEST(QlxHtmlTest, RefusesWithOneLineAndWritesNothing) {
  TempDir temp;
  const std::string folder = temp.path().string();
  std::ofstream(temp.File("notes.txt")) << "not a results file\n";
  const std::string input = temp.File("cup.qlx");
  std::filesystem::copy_file(Example("example_event.qlx"), input);
  const Refusal refusals[] = {
      {"no output", {input}, 2, "--output"},
      {"an unknown language", {input, "-o", folder + "/a.html", "--language", "de"}, 2, "de"},
      {"the output is the input", {input, "-o", input}, 1, "cup.qlx"},
      {"no such file", {folder + "/missing.qlx", "-o", folder + "/b.html"}, 1, "missing.qlx"},
      {"not a results file", {temp.File("notes.txt"), "-o", folder + "/c.html"}, 1, "Error in the format of file"},
      {"a missing folder", {input, "-o", folder + "/nowhere/d.html"}, 1, "d.html"},
      // qlx says it in English whatever the page's language.
      {"a missing folder, a Russian page", {input, "-o", folder + "/nowhere/e.html", "--language", "ru"}, 1, "e.html"},
  };
  for (const Refusal& refusal : refusals) {
    std::vector<std::string> args = {"html"};
    args.insert(args.end(), refusal.args.begin(), refusal.args.end());
    const auto run = RunCommand(QLX_PATH, args);
    EXPECT_EQ(run.exitCode, refusal.exitCode) << refusal.name << ": " << run.err;
    EXPECT_NE(run.err.find(refusal.message), std::string::npos) << refusal.name << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << refusal.name << ": " << run.err;
  }
  EXPECT_EQ(FileText(input), FileText(Example("example_event.qlx")));
  for (const char* name : {"a.html", "b.html", "c.html"}) EXPECT_FALSE(std::filesystem::exists(temp.File(name)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
      << "no temporary file stays";
}

}  // namespace
}  // namespace qlx
