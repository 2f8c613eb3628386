// qlx courses FILE: Virelka's course catalogue of a QLX file as JSON.

#include <string>

#include "data/result_file.h"
#include "platform/core/text_encoding.h"
#include "tools/commands.h"

namespace qlx {
namespace {

nlohmann::ordered_json RunnerJson(const RunnerRecord& runner) {
  nlohmann::ordered_json splits = nlohmann::ordered_json::array();
  // The first zero ends the splits, so slots 180, 180, 240, 0 give three numbers. The bound is
  // tested first, which keeps a full array from being read past its last slot.
  for (int i = 0; i < kSplitSlots && runner.splits[i] != 0; ++i) splits.push_back(runner.splits[i]);
  nlohmann::ordered_json json;
  json["group"] = platform::Cp1251ToUtf8(runner.Group());
  json["name"] = platform::Cp1251ToUtf8(runner.Name());
  json["result"] = runner.result;
  json["splits"] = std::move(splits);
  return json;
}

nlohmann::ordered_json CourseJson(const CCourse& course) {
  nlohmann::ordered_json groups = nlohmann::ordered_json::array();
  // Items count from 1, and the first index that Has refuses ends the loop; a course without
  // groups gets an empty array, not null.
  for (int i = 1; course.groups.Has(i); ++i) groups.push_back(platform::Cp1251ToUtf8(course.groups.Item(i)));
  nlohmann::ordered_json runners = nlohmann::ordered_json::array();
  for (const RunnerRecord& runner : course.runners) runners.push_back(RunnerJson(runner));
  nlohmann::ordered_json json;
  json["controls"] = course.key.controls;
  json["length"] = course.key.length;
  json["legCount"] = course.legCount;
  json["label"] = platform::Cp1251ToUtf8(course.Label());
  json["groups"] = std::move(groups);
  json["runners"] = std::move(runners);
  return json;
}

}  // namespace

ExitCode RunCourses(int argc, char** argv) {
  CLI::App app{"Prints Virelka's course catalogue of a QLX file as JSON."};
  app.name("qlx courses");
  std::string file;
  app.add_option("FILE", file, "the QLX file to read")->required();
  // This tests whether a code is present, not its value, so a help request also ends the command
  // here, with kOk.
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  CResultFile results;
  const int status = results.Load(file.c_str());
  nlohmann::ordered_json courses = nlohmann::ordered_json::array();
  for (int i = 1; results.courses.Has(i); ++i) courses.push_back(CourseJson(results.courses.Item(i)));
  nlohmann::ordered_json json;
  json["status"] = status;
  json["loaded"] = results.loaded;
  json["path"] = results.path;  // the file system's bytes, not code page text
  json["title"] = platform::Cp1251ToUtf8(results.title);
  // DisplayName is the title or the path, so each part is converted as what it is.
  json["displayName"] = results.title.empty() ? results.DisplayName() : platform::Cp1251ToUtf8(results.DisplayName());
  json["courses"] = std::move(courses);
  // The document is printed before the status is judged, so a failed load still leaves JSON on
  // standard output, with its error on standard error.
  PrintJson(json);
  if (status == 0) return ExitCode::kOk;
  if (status < 0) return Fail(ExitCode::kFailure, "cannot read '" + file + "' as a results file: " + UnreadableReason(file));
  return Fail(ExitCode::kFailure, "'" + file + "': line " + std::to_string(status) + " is not accepted");
}

}  // namespace qlx
