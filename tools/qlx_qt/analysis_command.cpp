// qlx analysis FILE --group N | --course N: the estimated time lost on each leg, as JSON,
// for one of Tavrino's groups or one of Virelka's pooled courses.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/analysis/leg_analysis.h"
#include "data/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_losses.h"
#include "tools/json/json_writer.h"
#include "tools/qlx_qt/commands.h"
#include "window/comparison/runner_losses.h"

namespace qlx {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::RunnerRecord;

namespace {

// Seconds to the hundredth and the index to six places: enough to check by hand, without
// the noise of the last binary digits. Whole values print without a fraction.
void Rounded(JsonWriter& out, double value, double scale) {
  const double rounded = std::round(value * scale) / scale;
  if (std::fabs(rounded) < 9e15 && rounded == std::floor(rounded)) {
    out.Integer(static_cast<long long>(rounded));
  } else {
    out.Double(rounded);
  }
}

void Seconds(JsonWriter& out, double value) { Rounded(out, value, 100); }

void OptionalSeconds(JsonWriter& out, const std::optional<double>& value) {
  if (value) {
    Seconds(out, *value);
  } else {
    out.Null();
  }
}

/// One analysed runner with the texts and times the output shows beside the numbers.
struct NamedRunner {
  std::string group;  ///< UTF-8
  std::string name;   ///< UTF-8
  analysis::RunnerLegs legs;
};

void WriteReferences(JsonWriter& out, const analysis::LossAnalysis& result) {
  out.Key("legs");
  out.BeginArray();
  for (std::size_t leg = 0; leg < result.references.size(); ++leg) {
    const analysis::LegReference& reference = result.references[leg];
    out.BeginObject();
    out.Key("leg");
    out.Integer(static_cast<long long>(leg) + 1);
    out.Key("reference");
    OptionalSeconds(out, reference.time);
    out.Key("runners");
    out.Integer(reference.runners);
    out.Key("candidates");
    out.Integer(reference.candidates);
    out.Key("uncertain");
    out.Boolean(reference.uncertain);
    out.EndObject();
  }
  out.EndArray();
}

void WriteRunner(JsonWriter& out, const NamedRunner& named, const analysis::RunnerLoss& runner) {
  out.BeginObject();
  out.Key("group");
  out.String(named.group);
  out.Key("name");
  out.String(named.name);
  out.Key("complete");
  out.Boolean(named.legs.complete);
  out.Key("index");
  if (runner.index) {
    Rounded(out, *runner.index, 1e6);
  } else {
    out.Null();
  }
  out.Key("usableLegs");
  out.Integer(runner.usableLegs);
  out.Key("uncertain");
  out.Boolean(runner.uncertain);
  out.Key("totalLoss");
  Seconds(out, runner.totalLoss);
  out.Key("mistakes");
  out.Integer(runner.mistakes);
  out.Key("legs");
  out.BeginArray();
  for (std::size_t leg = 0; leg < runner.legs.size(); ++leg) {
    const analysis::LegLoss& cell = runner.legs[leg];
    out.BeginObject();
    out.Key("time");
    OptionalSeconds(out, leg < named.legs.legs.size() ? named.legs.legs[leg] : std::nullopt);
    if (cell.known) {
      out.Key("expected");
      Seconds(out, cell.expected);
      out.Key("loss");
      Seconds(out, cell.loss);
    } else {
      out.Key("expected");
      out.Null();
      out.Key("loss");
      out.Null();
    }
    out.Key("mistake");
    out.Boolean(cell.mistake);
    out.Key("uncertain");
    out.Boolean(cell.known && cell.uncertain);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

void WriteAnalysis(const std::string& title, const char* kind, int number, const std::string& label,
                   const std::vector<NamedRunner>& runners, int legCount) {
  std::vector<analysis::RunnerLegs> input;
  input.reserve(runners.size());
  for (const NamedRunner& runner : runners) input.push_back(runner.legs);
  const analysis::LossAnalysis result = analysis::AnalyseLosses(input, legCount);
  JsonWriter out(std::cout);
  out.BeginObject();
  out.Key("ok");
  out.Boolean(true);
  out.Key("title");
  out.String(title);
  out.Key(kind);
  out.Integer(number);
  out.Key("label");
  out.String(label);
  WriteReferences(out, result);
  out.Key("runners");
  out.BeginArray();
  for (std::size_t r = 0; r < runners.size(); ++r) WriteRunner(out, runners[r], result.runners[r]);
  out.EndArray();
  out.EndObject();
  out.EndDocument();
}

ExitCode AnalyseGroup(const std::string& file, int number) {
  const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(file);
  switch (outcome.status) {
    case tavrino::LoadOutcome::Status::kReadError:
    case tavrino::LoadOutcome::Status::kFormatError:
    case tavrino::LoadOutcome::Status::kOutOfMemory:
      return Fail(ExitCode::kFailure, TavrinoFailureMessage(outcome, file));
    case tavrino::LoadOutcome::Status::kLoaded: break;
  }
  const tavrino::LoadedEvent& event = outcome.event;
  if (number < 1 || static_cast<std::size_t>(number) > event.Groups.size()) {
    return Fail(ExitCode::kFailure, "group " + std::to_string(number) + " is not in the list (it has " +
                                        std::to_string(event.Groups.size()) + ")");
  }
  const tavrino::GroupInfo& group = event.Groups[static_cast<std::size_t>(number) - 1];
  const tavrino::GroupTable& table = event.GroupTables[static_cast<std::size_t>(number) - 1];
  std::vector<NamedRunner> runners;
  for (int row = 1; row < table.RowCount(); ++row) {
    runners.push_back({platform::ToUtf8(group.GroupName, event.textEncoding),
                       platform::ToUtf8(table.Name(row), event.textEncoding), tavrino::LegsOfRow(table, row)});
  }
  WriteAnalysis(platform::ToUtf8(event.EventTitle, event.textEncoding), "group", number,
                platform::ToUtf8(group.GroupName, event.textEncoding), runners,
                table.entryCount == 0 ? 0 : table.controls + 1);
  return ExitCode::kOk;
}

ExitCode AnalyseCourse(const std::string& file, int number) {
  CResultFile results;
  const int status = results.LoadRunners(file.c_str());
  if (status != 0) return Fail(ExitCode::kFailure, LoadFailureMessage(file, status, results.lastError));
  if (!results.courses.Has(number)) {
    return Fail(ExitCode::kFailure, "course " + std::to_string(number) + " is not in the catalogue (it has " +
                                        std::to_string(results.courses.Count()) + ")");
  }
  const CCourse& course = results.courses.Item(number);
  std::vector<NamedRunner> runners;
  runners.reserve(course.runners.size());
  for (const RunnerRecord& runner : course.runners) {
    runners.push_back({platform::ToUtf8(runner.Group(), results.textEncoding),
                       platform::ToUtf8(runner.Name(), results.textEncoding),
                       virelka::LegsOfRecord(runner, course.legCount)});
  }
  WriteAnalysis(platform::ToUtf8(results.title, results.textEncoding), "course", number,
                platform::ToUtf8(course.Label(), results.textEncoding), runners, course.legCount + 1);
  return ExitCode::kOk;
}

}  // namespace

ExitCode RunAnalysis(int argc, char** argv) {
  CLI::App app{
      "Prints the estimated time lost on each leg, for one of Tavrino's groups or one of Virelka's courses, as JSON."};
  app.name("qlx analysis");
  std::string file;
  std::optional<int> group;
  std::optional<int> course;
  app.add_option("FILE", file, "the QLX file to read")->required();
  auto* groupOption = app.add_option("--group", group, "1-based position of the group in Tavrino's list");
  auto* courseOption = app.add_option("--course", course, "1-based position of the course in Virelka's catalogue");
  groupOption->excludes(courseOption);
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;
  if (!group && !course) return Fail(ExitCode::kUsage, "give one of --group N and --course N");
  return group ? AnalyseGroup(file, *group) : AnalyseCourse(file, *course);
}

}  // namespace qlx
