// qlx courses FILE: Virelka's course catalogue of a QLX file as JSON.

#include <iostream>
#include <string>

#include "data/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tools/qlx_qt/commands.h"
#include "tools/json/json_writer.h"

namespace qlx {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::RunnerRecord;
using virelka::kSplitSlots;

namespace {

void WriteRunner(JsonWriter& out, const RunnerRecord& runner) {
  out.BeginObject();
  out.Key("group");
  out.String(platform::Cp1251ToUtf8(runner.Group()));
  out.Key("name");
  out.String(platform::Cp1251ToUtf8(runner.Name()));
  out.Key("result");
  out.Integer(runner.result);
  out.Key("splits");
  out.BeginArray();
  for (int i = 0; i < kSplitSlots && runner.splits[i] != 0; ++i) out.Integer(runner.splits[i]);
  out.EndArray();
  out.EndObject();
}

void WriteCourse(JsonWriter& out, const CCourse& course) {
  out.BeginObject();
  out.Key("controls");
  out.Integer(course.key.controls);
  out.Key("length");
  out.Integer(course.key.length);
  out.Key("legCount");
  out.Integer(course.legCount);
  out.Key("label");
  out.String(platform::Cp1251ToUtf8(course.Label()));
  out.Key("groups");
  out.BeginArray();
  for (int i = 1; course.groups.Has(i); ++i) out.String(platform::Cp1251ToUtf8(course.groups.Item(i)));
  out.EndArray();
  out.Key("runners");
  out.BeginArray();
  for (const RunnerRecord& runner : course.runners) WriteRunner(out, runner);
  out.EndArray();
  out.EndObject();
}

}  // namespace

ExitCode RunCourses(int argc, char** argv) {
  CLI::App app{"Prints Virelka's course catalogue of a QLX file as JSON."};
  app.name("qlx courses");
  std::string file;
  app.add_option("FILE", file, "the QLX file to read")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  CResultFile results;
  const int status = results.Load(file.c_str());
  JsonWriter out(std::cout);
  out.BeginObject();
  out.Key("status");
  out.Integer(status);
  out.Key("loaded");
  out.Boolean(results.loaded);
  out.Key("path");
  out.String(results.path);  // the file system's bytes, not code page text
  out.Key("title");
  out.String(platform::Cp1251ToUtf8(results.title));
  // DisplayName is the title or the path, so each part is converted as what it is.
  out.Key("displayName");
  out.String(results.title.empty() ? results.DisplayName() : platform::Cp1251ToUtf8(results.DisplayName()));
  out.Key("courses");
  out.BeginArray();
  for (int i = 1; results.courses.Has(i); ++i) WriteCourse(out, results.courses.Item(i));
  out.EndArray();
  out.EndObject();
  out.EndDocument();
  if (status == 0) return ExitCode::kOk;
  return Fail(ExitCode::kFailure, LoadFailureMessage(file, status, results.lastError));
}

}  // namespace qlx
