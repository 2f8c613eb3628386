// qlx groups and qlx courses stream their JSON through our own writer; their bytes must stay
// those of the document built as nlohmann-json values and dumped, as the commands once did.
// The reference documents are built here that way, from the same readers, and compared whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_grid.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/run_command.h"
#include "tests/support/test_paths.h"

namespace qlx {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::RunnerRecord;
using virelka::kSplitSlots;

namespace {

using Json = nlohmann::ordered_json;
using testing_support::RunCommand;

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

Json Utf8(const std::string& cp1251) { return platform::Cp1251ToUtf8(cp1251); }

Json TableNumber(double value) {
  if (value == std::floor(value) && std::fabs(value) < 9e15) return Json(static_cast<long long>(value));
  return Json(value);
}

Json ExpectedGroups(const std::string& path) {
  const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(path);
  EXPECT_EQ(tavrino::LoadOutcome::Status::kLoaded, outcome.status) << path;
  const tavrino::LoadedEvent& event = outcome.event;
  Json json;
  json["ok"] = true;
  json["title"] = Utf8(event.EventTitle);
  json["groups"] = Json::array();
  for (std::size_t g = 0; g < event.Groups.size(); ++g) {
    const tavrino::GroupInfo& group = event.Groups[g];
    const tavrino::GroupTable& table = event.GroupTables[g];
    Json rows = Json::array();
    for (int r = 0; r < table.RowCount(); ++r) {
      Json row = Json::array();
      if (table.entryCount > 0) {
        row.push_back(Utf8(table.Name(r)));
        for (std::size_t e = 1; e < table.entryCount; ++e) row.push_back(TableNumber(table.At(r, e)));
      }
      rows.push_back(std::move(row));
    }
    const tavrino::GridContents grid = tavrino::FillGroupGrid(table);
    Json texts = Json::array();
    Json places = Json::array();
    for (int r = 0; r < grid.rowCount; ++r) {
      Json textRow = Json::array();
      Json placeRow = Json::array();
      for (int c = 0; c < grid.columnCount; ++c) {
        textRow.push_back(Utf8(grid.Text(c, r)));
        placeRow.push_back(grid.Place(c, r) ? Json(*grid.Place(c, r)) : Json(nullptr));
      }
      texts.push_back(std::move(textRow));
      places.push_back(std::move(placeRow));
    }
    Json item;
    item["name"] = Utf8(group.GroupName);
    item["controlsText"] = group.ControlsText ? Utf8(*group.ControlsText) : Json(nullptr);
    item["lengthText"] = group.LengthText ? Utf8(*group.LengthText) : Json(nullptr);
    item["firstLine"] = group.FirstLine;
    item["lastLine"] = group.LastLine;
    item["controls"] = table.controls;
    item["columnCount"] = group.ColumnCount ? Json(*group.ColumnCount) : Json(nullptr);
    item["table"] = std::move(rows);
    item["grid"] = std::move(texts);
    item["places"] = std::move(places);
    json["groups"].push_back(std::move(item));
  }
  return json;
}

Json ExpectedCourses(const std::string& path) {
  CResultFile results;
  const int status = results.Load(path.c_str());
  Json courses = Json::array();
  for (int i = 1; results.courses.Has(i); ++i) {
    const CCourse& course = results.courses.Item(i);
    Json groups = Json::array();
    for (int k = 1; course.groups.Has(k); ++k) groups.push_back(Utf8(course.groups.Item(k)));
    Json runners = Json::array();
    for (const RunnerRecord& runner : course.runners) {
      Json splits = Json::array();
      for (int s = 0; s < kSplitSlots && runner.splits[s] != 0; ++s) splits.push_back(runner.splits[s]);
      Json item;
      item["group"] = Utf8(std::string(runner.Group()));
      item["name"] = Utf8(std::string(runner.Name()));
      item["result"] = runner.result;
      item["splits"] = std::move(splits);
      runners.push_back(std::move(item));
    }
    Json item;
    item["controls"] = course.key.controls;
    item["length"] = course.key.length;
    item["legCount"] = course.legCount;
    item["label"] = Utf8(course.Label());
    item["groups"] = std::move(groups);
    item["runners"] = std::move(runners);
    courses.push_back(std::move(item));
  }
  Json json;
  json["status"] = status;
  json["loaded"] = results.loaded;
  json["path"] = results.path;
  json["title"] = Utf8(results.title);
  json["displayName"] = results.title.empty() ? Json(results.DisplayName()) : Utf8(results.DisplayName());
  json["courses"] = std::move(courses);
  return json;
}

std::string Clock(int seconds, bool withHours) {
  char text[16];
  if (withHours) {
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  }
  return text;
}

std::string RunnerLine(const std::string& name, const std::string& result, const std::string& legs) {
  std::string line = name;
  // The name field is 26 characters (Windows-1251 bytes), the result right-aligned in the next 8.
  const auto characters = static_cast<int>(platform::Utf8ToCp1251(name).size());
  line.append(static_cast<std::size_t>(std::max(0, 26 - characters)), ' ');
  line.append(static_cast<std::size_t>(std::max(0, 8 - static_cast<int>(result.size()))), ' ');
  return line + result + (legs.empty() ? "" : " " + legs);
}

// An event of a few groups of many runners, with the usual non-finishers, missing punches and
// names that need escaping in JSON: the same lines every run.
std::vector<std::string> GeneratedEventLines() {
  std::vector<std::string> lines = {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36",
                                    "Первенство \"Азимут\" \\ «зима» 2026"};
  const std::vector<std::string> surnames = {"Волков", "О\"Нил", "Back\\slash", "Щукин-Ёлкин", "Юдина", "Smith"};
  const std::vector<std::string> givens = {"Артём", "Иван", "Жанна", "Эдуард", "Ann"};
  struct GroupPlan {
    std::string line;
    int controls;
    int runners;
  };
  const GroupPlan plans[] = {{"#М21Е,12 КП,9.800 км", 12, 150}, {"#Ж35,5 КП,3.1 км", 5, 40}, {"#Д\"12\",3 КП,2.0 км", 3, 25}};
  std::uint32_t seed = 2026;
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
      const std::string name = surnames[static_cast<std::size_t>(next(6))] + " " + givens[static_cast<std::size_t>(next(5))];
      const int kind = next(100);
      std::vector<int> legs;
      for (int leg = 0; leg <= plan.controls; ++leg) legs.push_back(60 + next(400));
      if (kind < 4) {
        others.push_back(RunnerLine(name, "сн", ""));
        continue;
      }
      const int dash = kind < 12 ? next(plan.controls) : -1;
      std::string legText;
      int total = 0;
      for (std::size_t leg = 0; leg < legs.size(); ++leg) {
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
    std::stable_sort(finishers.begin(), finishers.end(), [](const Runner& a, const Runner& b) { return a.result < b.result; });
    for (const Runner& runner : finishers) lines.push_back(runner.line);
    lines.insert(lines.end(), others.begin(), others.end());
  }
  return lines;
}

TEST(QlxJsonOutputTest, SameBytesAsTheDumpedDocument) {
  testing_support::TempDir dir;
  const std::string generated = testing_support::WriteQlx(dir.File("generated.qlx"), GeneratedEventLines());
  const std::string files[] = {
      (testing_support::ExamplesDir() / "example_event.qlx").string(),
      (testing_support::ExamplesDir() / "regional_event.qlx").string(),
      generated,
  };
  for (const std::string& path : files) {
    const testing_support::CommandResult groups = RunCommand(QLX_PATH, {"groups", path});
    EXPECT_EQ(0, groups.exitCode) << path << groups.err;
    const Json expectedGroups = ExpectedGroups(path);
    EXPECT_EQ(Dump(expectedGroups), groups.out) << path;
    EXPECT_EQ(expectedGroups, Json::parse(groups.out)) << path;

    const testing_support::CommandResult courses = RunCommand(QLX_PATH, {"courses", path});
    EXPECT_EQ(0, courses.exitCode) << path << courses.err;
    EXPECT_EQ(Dump(ExpectedCourses(path)), courses.out) << path;
  }
}

TEST(QlxJsonOutputTest, GeneratedEventHasTheCasesItIsMadeFor) {
  testing_support::TempDir dir;
  const std::string path = testing_support::WriteQlx(dir.File("generated.qlx"), GeneratedEventLines());
  const std::string out = RunCommand(QLX_PATH, {"groups", path}).out;
  EXPECT_NE(std::string::npos, out.find(R"("О\"Нил )")) << "a quote in a name";
  EXPECT_NE(std::string::npos, out.find(R"("Back\\slash )")) << "a backslash in a name";
  const Json groups = Json::parse(out);
  ASSERT_EQ(3u, groups["groups"].size());
  int nonFinishers = 0;
  for (const Json& row : groups["groups"][0]["table"]) nonFinishers += row.size() > 1 && row[1] == 35999 ? 1 : 0;
  EXPECT_LT(2, nonFinishers);
  EXPECT_EQ("Первенство \"Азимут\" \\ «зима» 2026", groups["title"]);
  EXPECT_EQ("Д\"12\"", groups["groups"][2]["name"]);
  EXPECT_EQ(151u, groups["groups"][0]["table"].size());
  const Json courses = Json::parse(RunCommand(QLX_PATH, {"courses", path}).out);
  EXPECT_EQ(0, courses["status"]);
  EXPECT_EQ(3u, courses["courses"].size());
}

// The path is the file system's bytes: invalid UTF-8 in it is replaced the same way.
TEST(QlxJsonOutputTest, PathThatIsNotUtf8) {
  testing_support::TempDir dir;
  const std::string path = testing_support::WriteQlx(dir.File("bad\xFF\xD0-\xE0\x80\"\\\x01.qlx"), testing_support::ExampleEventLines());
  const testing_support::CommandResult courses = RunCommand(QLX_PATH, {"courses", path});
  EXPECT_EQ(Dump(ExpectedCourses(path)), courses.out);
  EXPECT_NE(std::string::npos, courses.out.find("bad\xEF\xBF\xBD\xEF\xBF\xBD-\xEF\xBF\xBD\xEF\xBF\xBD\\\"\\\\\\u0001.qlx"))
      << courses.out;
}

}  // namespace

}  // namespace qlx
