// qlx groups and qlx courses stream their JSON through our own writer: the example event
// gives the committed documents byte for byte, and every document is in the canonical form
// a JSON library parses and dumps again unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

namespace {

using Json = nlohmann::ordered_json;
using testing_support::RunCommand;

// Writes the JSON compactly, leaves characters outside ASCII as they are and replaces invalid
// UTF-8 with U+FFFD, where the library's default handler would throw. ordered_json keeps keys in
// the order they were parsed, so comparing this text with the program's output compares key order
// too.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened reads as an empty string, so a missing committed document shows up
  // as a failed comparison.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The output with the example's absolute path written as the committed documents have it.
std::string WithCommittedPath(std::string out, const std::string& path) {
  // The path goes in unescaped, so it matches as long as it holds no quote, backslash or control
  // character. Without a match the output comes back unchanged and the caller's comparison shows
  // the difference.
  const std::string given = "\"path\":\"" + path + "\"";
  if (const std::size_t at = out.find(given); at != std::string::npos) {
    out.replace(at, given.size(), "\"path\":\"example_event.qlx\"");
  }
  return out;
}

// Without hours the minutes run past 59: 3725 s is 1:02:05 with hours and 62:05 without.
std::string Clock(int seconds, bool withHours) {
  char text[16];
  if (withHours) {
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  }
  return text;
}

// The columns must agree with the @NAME, @RESULT and @SPLITS lines of GeneratedEventLines. For
// "Smith Ann" and 1:02:05, the 9 characters of the name get 17 spaces and the 7 of the result one
// more, so the result ends in column 34 and the legs start in column 36.
std::string RunnerLine(const std::string& name, const std::string& result, const std::string& legs) {
  std::string line = name;
  // The name field is 26 characters (Windows-1251 bytes), the result right-aligned in the next 8.
  const auto characters = static_cast<int>(platform::Utf8ToCp1251(name).size());
  // Clamped at zero, since a negative difference cast to size_t would ask for an enormous string.
  line.append(static_cast<std::size_t>(std::max(0, 26 - characters)), ' ');
  line.append(static_cast<std::size_t>(std::max(0, 8 - static_cast<int>(result.size()))), ' ');
  return line + result + (legs.empty() ? "" : " " + legs);
}

// An event of a few groups of many runners, with the usual non-finishers, missing punches and
// names that need escaping in JSON: the same lines every run.
std::vector<std::string> GeneratedEventLines() {
  std::vector<std::string> lines = {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36",
                                    "Первенство \"Азимут\" \\ «зима» 2026"};
  // The lengths of these two lists are the bounds passed to next() when a name is drawn, so they
  // must change together.
  const std::vector<std::string> surnames = {"Волков", "О\"Нил", "Back\\slash", "Щукин-Ёлкин", "Юдина", "Smith"};
  const std::vector<std::string> givens = {"Артём", "Иван", "Жанна", "Эдуард", "Ann"};
  struct GroupPlan {
    std::string line;
    int controls;
    int runners;
  };
  // The control count stands both in the group line and as a number, and the two must agree: the
  // number decides how many legs a runner gets.
  const GroupPlan plans[] = {
      {"#М21Е,12 КП,9.800 км", 12, 150}, {"#Ж35,5 КП,3.1 км", 5, 40}, {"#Д\"12\",3 КП,2.0 км", 3, 25}};
  std::uint32_t seed = 2026;
  // Unsigned arithmetic wraps modulo 2^32, and the shift drops the low bits, which repeat soonest
  // in a generator of this kind. The result is 0 to bound - 1. Each call moves the seed on, so
  // adding or dropping one changes what is generated after it.
  auto next = [&seed](int bound) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(bound));
  };
  for (const GroupPlan& plan : plans) {
    lines.push_back(plan.line);
    struct Runner {
      int result;
      std::string line;
    };
    std::vector<Runner> finishers;
    std::vector<std::string> others;
    for (int n = 0; n < plan.runners; ++n) {
      const std::string name =
          surnames[static_cast<std::size_t>(next(6))] + " " + givens[static_cast<std::size_t>(next(5))];
      // Of the hundred values, 0-3 give "сн" without legs, 4-7 "п.п." with one leg dashed, 8-11 a
      // finisher with one leg dashed, and the rest a finisher with a time for each leg.
      const int kind = next(100);
      std::vector<int> legs;
      // One leg more than there are controls, for the finish, each of 60 to 459 s. They are drawn
      // before the kind is looked at, so "сн" runners use up these draws as well.
      for (int leg = 0; leg <= plan.controls; ++leg) legs.push_back(60 + next(400));
      if (kind < 4) {
        others.push_back(RunnerLine(name, "сн", ""));
        continue;
      }
      // The dash falls on one of legs 0 to controls - 1, so the finish leg keeps its time; -1
      // matches no leg.
      const int dash = kind < 12 ? next(plan.controls) : -1;
      std::string legText;
      int total = 0;
      for (std::size_t leg = 0; leg < legs.size(); ++leg) {
        // A dashed leg still counts, so such a finisher's result is more than the sum of the legs
        // shown.
        total += legs[leg];
        if (!legText.empty()) legText += ' ';
        legText += static_cast<int>(leg) == dash ? "-" : Clock(legs[leg], false);
      }
      if (kind < 8) {
        others.push_back(RunnerLine(name, "п.п.", legText));
      } else {
        finishers.push_back({total, RunnerLine(name, Clock(total, true), legText)});
      }
    }
    // A stable sort leaves runners of equal result in the order drawn, so ties can't reorder the
    // lines.
    std::stable_sort(finishers.begin(), finishers.end(),
                     [](const Runner& a, const Runner& b) { return a.result < b.result; });
    for (const Runner& runner : finishers) lines.push_back(runner.line);
    lines.insert(lines.end(), others.begin(), others.end());
  }
  return lines;
}

TEST(QlxJsonOutputTest, ExampleEventGivesTheCommittedDocuments) {
  const std::string path = (testing_support::ExamplesDir() / "example_event.qlx").string();
  const std::filesystem::path expected = testing_support::TestDataDir() / "qlx_json";
  const struct {
    const char* command;
    const char* document;
  } rows[] = {{"courses", "example_event.courses.json"}, {"groups", "example_event.groups.json"}};
  for (const auto& row : rows) {
    const testing_support::CommandResult result = RunCommand(QLX_PATH, {row.command, path});
    EXPECT_EQ(0, result.exitCode) << row.command << result.err;
    EXPECT_EQ(ReadFile(expected / row.document), WithCommittedPath(result.out, path)) << row.command;
  }
}

TEST(QlxJsonOutputTest, DocumentsAreInCanonicalForm) {
  testing_support::TempDir dir;
  const std::string generated = testing_support::WriteQlx(dir.File("generated.qlx"), GeneratedEventLines());
  const std::string files[] = {
      (testing_support::ExamplesDir() / "example_event.qlx").string(),
      (testing_support::ExamplesDir() / "regional_event.qlx").string(),
      generated,
  };
  for (const std::string& path : files) {
    for (const char* command : {"groups", "courses"}) {
      const testing_support::CommandResult result = RunCommand(QLX_PATH, {command, path});
      EXPECT_EQ(0, result.exitCode) << path << " " << command << result.err;
      // Equality here covers spacing, key order, escapes, number format and the closing newline at
      // once. Output that isn't JSON makes parse throw, which also fails the test.
      EXPECT_EQ(Dump(Json::parse(result.out)), result.out) << path << " " << command;
    }
  }
}

TEST(QlxJsonOutputTest, GeneratedEventHasTheCasesItIsMadeFor) {
  testing_support::TempDir dir;
  const std::string path = testing_support::WriteQlx(dir.File("generated.qlx"), GeneratedEventLines());
  const std::string out = RunCommand(QLX_PATH, {"groups", path}).out;
  // Searches the raw output, before parsing, because the escape itself is what matters: the
  // pattern starts at the value's opening quote.
  EXPECT_NE(std::string::npos, out.find(R"("О\"Нил )")) << "a quote in a name";
  EXPECT_NE(std::string::npos, out.find(R"("Back\\slash )")) << "a backslash in a name";
  const Json groups = Json::parse(out);
  // Stops the test here on a wrong count, since groups 0 and 2 are indexed below.
  ASSERT_EQ(3u, groups["groups"].size());
  int nonFinishers = 0;
  // A row counts as a non-finisher when its second cell is 35999; the size check keeps shorter
  // rows from being indexed past their end.
  for (const Json& row : groups["groups"][0]["table"]) nonFinishers += row.size() > 1 && row[1] == 35999 ? 1 : 0;
  EXPECT_LT(2, nonFinishers);
  EXPECT_EQ("Первенство \"Азимут\" \\ «зима» 2026", groups["title"]);
  EXPECT_EQ("Д\"12\"", groups["groups"][2]["name"]);
  // The 150 runners of the first plan and one row more.
  EXPECT_EQ(151u, groups["groups"][0]["table"].size());
  const Json courses = Json::parse(RunCommand(QLX_PATH, {"courses", path}).out);
  EXPECT_EQ(0, courses["status"]);
  EXPECT_EQ(3u, courses["courses"].size());
}

// The path is the file system's bytes: invalid UTF-8 in it is replaced the same way.
TEST(QlxJsonOutputTest, PathThatIsNotUtf8) {
  testing_support::TempDir dir;
  // Invalid in three ways: FF can't occur in UTF-8, D0 lacks its continuation byte, and E0 can't
  // be followed by 80. The quote, backslash and control character that follow are valid but need
  // escaping.
  const std::string path =
      testing_support::WriteQlx(dir.File("bad\xFF\xD0-\xE0\x80\"\\\x01.qlx"), testing_support::ExampleEventLines());
  const testing_support::CommandResult courses = RunCommand(QLX_PATH, {"courses", path});
  EXPECT_EQ(Dump(Json::parse(courses.out)), courses.out);
  // FF, D0, E0 and 80 each become a U+FFFD of their own, four in all, with the hyphen between the
  // pairs kept.
  EXPECT_NE(std::string::npos,
            courses.out.find("bad\xEF\xBF\xBD\xEF\xBF\xBD-\xEF\xBF\xBD\xEF\xBF\xBD\\\"\\\\\\u0001.qlx"))
      << courses.out;
}

}  // namespace

}  // namespace qlx
