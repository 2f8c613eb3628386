// qlx courses FILE: Virelka's course catalogue of a QLX file as JSON.

#include <iostream>
#include <string>
#include <vector>

#include "window/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tools/qlx_qt/commands.h"
#include "tools/json/json_writer.h"
#include "tools/qlx_qt/notes_json.h"

namespace qlx {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::kSplitSlots;
using virelka::RunnerRecord;

namespace {

void WriteRunner(JsonWriter& out, const RunnerRecord& runner, platform::TextEncoding encoding) {
  out.BeginObject();
  out.Key("group");
  out.String(platform::ToUtf8(runner.Group(), encoding));
  out.Key("name");
  out.String(platform::ToUtf8(runner.Name(), encoding));
  out.Key("result");
  out.Integer(runner.result);
  // The slots up to the first empty one, an unknown leg as null in its place; unknown
  // legs at the end are left out.
  int end = 0;
  while (end < kSplitSlots && (runner.splits[end] != 0 || !runner.LegKnown(end))) ++end;
  while (end > 0 && !runner.LegKnown(end - 1)) --end;
  out.Key("splits");
  out.BeginArray();
  for (int i = 0; i < end; ++i) {
    if (runner.LegKnown(i)) {
      out.Integer(runner.splits[i]);
    } else {
      out.Null();
    }
  }
  out.EndArray();
  out.EndObject();
}

void WriteCourse(JsonWriter& out, const CCourse& course, platform::TextEncoding encoding) {
  out.BeginObject();
  out.Key("controls");
  out.Integer(course.key.controls);
  out.Key("length");
  out.Integer(course.key.length);
  out.Key("legCount");
  out.Integer(course.legCount);
  out.Key("label");
  out.String(platform::ToUtf8(course.Label(), encoding));
  out.Key("groups");
  out.BeginArray();
  // Items count from 1, and the first number that Has denies ends the list; an empty list gives an
  // empty array.
  for (int i = 1; course.groups.Has(i); ++i) out.String(platform::ToUtf8(course.groups.Item(i), encoding));
  out.EndArray();
  out.Key("runners");
  out.BeginArray();
  for (const RunnerRecord& runner : course.runners) WriteRunner(out, runner, encoding);
  out.EndArray();
  out.EndObject();
}

}  // namespace

ExitCode RunCourses(int argc, char** argv) {
  CLI::App app{"Prints Virelka's course catalogue of a results file (QLX, IOF XML 3.0 or 2.0.3, OE/OS CSV) as JSON."};
  app.name("qlx courses");
  std::string file;
  app.add_option("FILE", file, "the results file to read (the format is told by its contents)")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  CResultFile results;
  const int status = results.LoadRunners(file.c_str());
  JsonWriter out(std::cout);
  out.BeginObject();
  out.Key("status");
  out.Integer(status);
  out.Key("loaded");
  out.Boolean(results.loaded);
  out.Key("path");
  out.String(results.path);  // the file system's bytes, not code page text
  out.Key("title");
  out.String(platform::ToUtf8(results.title, results.textEncoding));
  // DisplayName is the title or the path, so each part is converted as what it is.
  out.Key("displayName");
  out.String(results.title.empty() ? results.DisplayName()
                                   : platform::ToUtf8(results.DisplayName(), results.textEncoding));
  out.Key("courses");
  out.BeginArray();
  for (int i = 1; results.courses.Has(i); ++i) WriteCourse(out, results.courses.Item(i), results.textEncoding);
  out.EndArray();
  WriteNotes(out, results.notes);
  out.EndObject();
  out.EndDocument();
  if (status == 0) return ExitCode::kOk;
  return Fail(ExitCode::kFailure, LoadFailureMessage(file, status, results.lastError));
}

}  // namespace qlx
