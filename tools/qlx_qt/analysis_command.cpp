// qlx analysis FILE --group N | --course N | --legs: the estimated time lost on each leg, as
// JSON, for one of Tavrino's groups or one of Virelka's pooled courses; or the event's legs
// pooled over the groups that run them, by mistake rate.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/analysis/leg_analysis.h"
#include "data/analysis/timing_checks.h"
#include "data/formats/notes.h"
#include "window/model/result_file.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_hot_spots.h"
#include "tableviewer/core/group_losses.h"
#include "tools/json/json_writer.h"
#include "tools/qlx_qt/commands.h"
#include "tools/qlx_qt/memory_budget.h"
#include "window/comparison/runner_losses.h"

namespace qlx {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::RunnerRecord;

namespace {

// Seconds to the hundredth and the index to six places: enough to check by hand, without
// the noise of the last binary digits. Whole values print without a fraction.
void Rounded(JsonWriter& out, double value, double scale) {
  // Scaling, rounding and scaling back keeps the wanted places: 83.4567 at scale 100 becomes
  // 8345.67, then 8346, then 83.46. std::round takes halves away from zero, so gains and losses of
  // equal size print alike.
  const double rounded = std::round(value * scale) / scale;
  // Below 9e15, which is under 2^53, a whole double converts to long long exactly, so the cast
  // cannot overflow. NaN and the infinities fail the first comparison and go to Double, which
  // writes null. A tiny negative that rounds to -0.0 takes this branch and prints 0.
  if (std::fabs(rounded) < 9e15 && rounded == std::floor(rounded)) {
    out.Integer(static_cast<long long>(rounded));
  } else {
    out.Double(rounded);
  }
}

// 12.346 prints as 12.35 and 12.0 as 12. Some callers pass figures that are not times, just to get
// this number form.
void Seconds(JsonWriter& out, double value) { Rounded(out, value, 100); }

// A missing time stays apart from a time of zero: nothing prints as null, 0.0 as 0.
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
  // WriteAnalysis moves this field out before it prints, so from then on the legs must be read
  // from the analysis input; group and name stay valid.
  analysis::RunnerLegs legs;
};

// Adds one member to an object the caller has already opened, so it must be called between that
// object's BeginObject and EndObject, where a Key is due.
void WriteReferences(JsonWriter& out, const analysis::LossAnalysis& result) {
  out.Key("legs");
  out.BeginArray();
  for (std::size_t leg = 0; leg < result.references.size(); ++leg) {
    const analysis::LegReference& reference = result.references[leg];
    out.BeginObject();
    out.Key("leg");
    // references counts from 0 and the output from 1, so references[0] prints as leg 1.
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

// The legs come as a parameter of their own because named.legs has been moved from by the time
// this runs. All three arguments must belong to the same runner.
void WriteRunner(JsonWriter& out, const NamedRunner& named, const analysis::RunnerLegs& legs,
                 const analysis::RunnerLoss& runner) {
  out.BeginObject();
  out.Key("group");
  out.String(named.group);
  out.Key("name");
  out.String(named.name);
  out.Key("complete");
  out.Boolean(legs.complete);
  out.Key("index");
  // The index is a ratio-like small number, not a time, so it keeps six places: 1.03456789 prints
  // as 1.034568. A runner without one gets null, and the key is written either way.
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
  out.Key("totalLow");
  Seconds(out, runner.totalLow);
  out.Key("totalHigh");
  Seconds(out, runner.totalHigh);
  out.Key("mistakes");
  out.Integer(runner.mistakes);
  out.Key("uncertainMistakes");
  out.Integer(runner.uncertainMistakes);
  out.Key("legs");
  out.BeginArray();
  // The loop follows the analysis result, not the runner's own times, so the array has one element
  // for each leg the analysis returned.
  for (std::size_t leg = 0; leg < runner.legs.size(); ++leg) {
    const analysis::LegLoss& cell = runner.legs[leg];
    out.BeginObject();
    out.Key("time");
    // The time is written even when the cell below is not known. The bounds test covers a runner
    // with fewer recorded legs than the result has: with 9 times and 11 cells, the last two print
    // null instead of reading past the end.
    OptionalSeconds(out, leg < legs.legs.size() ? legs.legs[leg] : std::nullopt);
    if (cell.known) {
      out.Key("expected");
      Seconds(out, cell.expected);
      out.Key("loss");
      Seconds(out, cell.loss);
      out.Key("low");
      Seconds(out, cell.low);
      out.Key("high");
      Seconds(out, cell.high);
    } else {
      // The same four keys in the same order as above, so each leg object has the same members
      // whether or not its loss is known. A key added to one branch belongs in the other too.
      for (const char* key : {"expected", "loss", "low", "high"}) {
        out.Key(key);
        out.Null();
      }
    }
    out.Key("mistake");
    out.Boolean(cell.mistake);
    out.Key("uncertain");
    out.Boolean(cell.uncertain);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
}

// The numbers the intervals were drawn with, and the thresholds they are held against.
void WriteMethod(JsonWriter& out, const analysis::IntervalModel& model) {
  // Like the other Write functions that start with a Key, this needs an open object around it.
  out.Key("method");
  out.BeginObject();
  out.Key("name");
  out.String("log-time residuals");
  out.Key("level");
  // level, mistakeShare and priorSpread go out unrounded with their shortest round-trip digits,
  // while z and the two spreads are cut to six places.
  out.Double(model.level);
  out.Key("z");
  Rounded(out, model.z, 1e6);
  out.Key("mistakeShare");
  out.Double(analysis::kMistakeShare);
  out.Key("mistakeSeconds");
  Seconds(out, analysis::kMistakeMinSeconds);
  out.Key("priorSpread");
  out.Double(analysis::kPriorSpread);
  out.Key("priorLegs");
  // Seconds serves here for its rounding only: a value of 4.0 prints as 4.
  Seconds(out, analysis::kPriorLegs);
  out.Key("runnerPriorLegs");
  Seconds(out, analysis::kRunnerPriorLegs);
  out.Key("residuals");
  out.Integer(model.residuals);
  out.Key("measuredSpread");
  Rounded(out, model.measuredSpread, 1e6);
  out.Key("fieldSpread");
  Rounded(out, model.fieldSpread, 1e6);
  out.EndObject();
}

// The controls whose clock looks off, as notes in both languages; controls are named by
// their place on the course (1 for the first).
void WriteClockNotes(JsonWriter& out, const std::string& label, const std::vector<analysis::RunnerLegs>& input,
                     const analysis::LossAnalysis& result) {
  // The array is written even when no clock looks off, so readers find an empty list rather than a
  // missing member. input and result must be the pair from one AnalyseLosses call.
  out.Key("notes");
  out.BeginArray();
  for (const analysis::ClockOffset& offset : analysis::FindClockOffsets(input, result)) {
    // One note is filled once and turned into text in both languages, so the two texts carry the
    // same figures.
    formats::Note note;
    note.kind = formats::NoteKind::kClockOffset;
    note.className = label;
    // offset.control counts from 0; the note and the "control" member both add 1, so control 0 is
    // shown as 1 in each.
    note.detail = std::to_string(offset.control + 1);
    // The sentence gets whole seconds, while the "seconds" member keeps tenths: an offset of 12.6
    // reads 13 in the text and 12.6 in the number. lround takes halves away from zero, so -7.5
    // becomes -8.
    note.count = static_cast<int>(std::lround(offset.seconds));
    out.BeginObject();
    out.Key("kind");
    out.String("clockOffset");
    out.Key("control");
    out.Integer(offset.control + 1);
    out.Key("seconds");
    Rounded(out, offset.seconds, 10);
    out.Key("standardError");
    Rounded(out, offset.standardError, 10);
    out.Key("runners");
    out.Integer(offset.runners);
    out.Key("text");
    out.String(formats::NoteText(note, formats::NoteLanguage::kEnglish));
    out.Key("textRu");
    out.String(formats::NoteText(note, formats::NoteLanguage::kRussian));
    out.EndObject();
  }
  out.EndArray();
}

// kind is used directly as a JSON key, so it decides whether number appears as "group" or as
// "course". The function uses up the legs of runners; the caller must not need them afterwards.
void WriteAnalysis(const std::string& title, const char* kind, int number, const std::string& label,
                   std::vector<NamedRunner>& runners, int legCount) {
  // The legs move into the analysis' input rather than being copied: one copy of them.
  std::vector<analysis::RunnerLegs> input;
  input.reserve(runners.size());
  // input[r] and runners[r] stay the same person, because the legs are moved in order and none is
  // skipped. The printing loop below depends on that.
  for (NamedRunner& runner : runners) input.push_back(std::move(runner.legs));
  // The analysis finishes before the writer exists, so if it throws, nothing has gone to standard
  // output yet.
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
  WriteMethod(out, result.model);
  WriteClockNotes(out, label, input, result);
  WriteReferences(out, result);
  out.Key("runners");
  out.BeginArray();
  // Three lists are read with one index: names from runners, times from input, losses from the
  // result. This relies on the analysis giving one result per input, in input order; sorting any
  // one of them would put losses beside the wrong names.
  for (std::size_t r = 0; r < runners.size(); ++r) WriteRunner(out, runners[r], input[r], result.runners[r]);
  out.EndArray();
  out.EndObject();
  out.EndDocument();
}

// Reads file as Tavrino does; a failure is reported and its exit code returned.
std::optional<ExitCode> LoadForTavrino(const std::string& file, tavrino::LoadOutcome& outcome) {
  // The outcome is filled through the reference, so the caller keeps the loaded event, while the
  // return value speaks of failure alone.
  outcome = tavrino::LoadEventFile(file);
  // There is no default, so a compiler that warns about unhandled enum values points here when a
  // status is added.
  switch (outcome.status) {
    case tavrino::LoadOutcome::Status::kReadError:
    case tavrino::LoadOutcome::Status::kFormatError:
    case tavrino::LoadOutcome::Status::kOutOfMemory:
      return Fail(ExitCode::kFailure, TavrinoFailureMessage(outcome, file));
    case tavrino::LoadOutcome::Status::kLoaded: break;
  }
  return std::nullopt;
}

ExitCode AnalyseGroup(const std::string& file, int number) {
  tavrino::LoadOutcome outcome;
  if (const std::optional<ExitCode> failed = LoadForTavrino(file, outcome)) return *failed;
  tavrino::LoadedEvent& event = outcome.event;
  // The test for less than 1 runs before the cast, which would turn -1 into a huge unsigned
  // number. With five groups, 1 to 5 pass and 0 and 6 are refused.
  if (number < 1 || static_cast<std::size_t>(number) > event.Groups.size()) {
    return Fail(ExitCode::kFailure, "group " + std::to_string(number) + " is not in the list (it has " +
                                        std::to_string(event.Groups.size()) + ")");
  }
  // Groups and GroupTables are parallel lists, so the same index picks both. group and table are
  // references into event and must not be used once event is reset below.
  const tavrino::GroupInfo& group = event.Groups[static_cast<std::size_t>(number) - 1];
  const tavrino::GroupTable& table = event.GroupTables[static_cast<std::size_t>(number) - 1];
  const int legCount = LegsOf(table);
  // All the tables are still loaded at this point, so the estimate takes the cells of every group
  // but the runners of this one alone. It comes before the copies it is meant to limit.
  if (const std::optional<std::string> refused =
          RefuseOverBudget(file, "the analysis of group " + std::to_string(number),
                           AnalysisPeakBytes(TableCells(event.GroupTables), table.RunnerCount(), legCount))) {
    return Fail(ExitCode::kFailure, *refused);
  }
  const std::string title = platform::ToUtf8(event.EventTitle, event.textEncoding);
  const std::string label = platform::ToUtf8(group.GroupName, event.textEncoding);
  std::vector<NamedRunner> runners;
  // Row 0 is not a runner, so 31 rows give 30 entries. The max keeps a table of no rows from
  // giving -1, which as a size would ask for an impossible amount of memory.
  runners.reserve(static_cast<std::size_t>(std::max(0, table.RowCount() - 1)));
  for (int row = 1; row < table.RowCount(); ++row) {
    runners.push_back({label, platform::ToUtf8(table.Name(row), event.textEncoding), tavrino::LegsOfRow(table, row)});
  }
  // The runners hold all the analysis needs: the tables go before it is made.
  event = tavrino::LoadedEvent{};
  // Everything passed here is a copy made before the reset: the texts, the runners and legCount,
  // which was read from the table early for this reason.
  WriteAnalysis(title, "group", number, label, runners, legCount);
  return ExitCode::kOk;
}

// The event's hot spots: every leg pooled over the groups that run it, by mistake rate.
ExitCode AnalyseLegs(const std::string& file) {
  tavrino::LoadOutcome outcome;
  if (const std::optional<ExitCode> failed = LoadForTavrino(file, outcome)) return *failed;
  // Unlike the group and course paths, this one keeps the event loaded to the end, because the
  // names of each spot are converted with its encoding while they are printed.
  const tavrino::LoadedEvent& event = outcome.event;
  if (const auto refusal =
          RefuseOverBudget(file, "the analysis of every group", EventAnalysisPeakBytes(event.GroupTables))) {
    return Fail(ExitCode::kFailure, *refusal);
  }
  const platform::TextEncoding encoding = event.textEncoding;
  JsonWriter out(std::cout);
  out.BeginObject();
  out.Key("ok");
  out.Boolean(true);
  out.Key("title");
  out.String(platform::ToUtf8(event.EventTitle, encoding));
  out.Key("legs");
  out.BeginArray();
  // The list is computed once, when the loop starts, and is printed in the order it comes.
  for (const analysis::HotSpot& spot : tavrino::EventHotSpots(tavrino::GroupsOf(event))) {
    out.BeginObject();
    out.Key("course");
    // A spot with no course name prints null, not an empty string.
    if (spot.course.empty()) {
      out.Null();
    } else {
      out.String(platform::ToUtf8(spot.course, encoding));
    }
    out.Key("from");
    out.String(platform::ToUtf8(spot.from, encoding));
    out.Key("to");
    out.String(platform::ToUtf8(spot.to, encoding));
    out.Key("runners");
    out.Integer(spot.runners);
    out.Key("mistakes");
    out.Integer(spot.mistakes);
    out.Key("rate");
    // Rates and their bounds keep four places, so 2 mistakes in 3 runs, a rate of 0.66666, print
    // as 0.6667.
    Rounded(out, spot.rate, 1e4);
    out.Key("rateLow");
    Rounded(out, spot.rateLow, 1e4);
    out.Key("rateHigh");
    Rounded(out, spot.rateHigh, 1e4);
    out.Key("medianLoss");
    Seconds(out, spot.medianLoss);
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  out.EndDocument();
  return ExitCode::kOk;
}

ExitCode AnalyseCourse(const std::string& file, int number) {
  CResultFile results;
  const int status = results.LoadRunners(file.c_str());
  if (status != 0) return Fail(ExitCode::kFailure, LoadFailureMessage(file, status, results.lastError));
  // Item is called only after Has has accepted the number, so zero, negative and too large numbers
  // end here with a message.
  if (!results.courses.Has(number)) {
    return Fail(ExitCode::kFailure, "course " + std::to_string(number) + " is not in the catalogue (it has " +
                                        std::to_string(results.courses.Count()) + ")");
  }
  const CCourse& course = results.courses.Item(number);
  // The course's own count is one less than the number of legs analysed: 10 there gives 11 here.
  // LegsOfRecord below still takes the course's own count, without the 1.
  const int legCount = course.legCount + 1;
  // The whole file is in memory, so the estimate sums the cells of all its courses; 300 runners
  // over 11 legs add 3300. Both factors are widened first, so the product is formed in 64 bits.
  std::uint64_t cells = 0;
  for (int other = 1; other <= results.courses.Count(); ++other) {
    const CCourse& each = results.courses.Item(other);
    cells += static_cast<std::uint64_t>(each.runners.size()) * static_cast<std::uint64_t>(each.legCount + 1);
  }
  if (const std::optional<std::string> refused =
          RefuseOverBudget(file, "the analysis of course " + std::to_string(number),
                           AnalysisPeakBytes(cells, static_cast<int>(course.runners.size()), legCount))) {
    return Fail(ExitCode::kFailure, *refused);
  }
  std::vector<NamedRunner> runners;
  runners.reserve(course.runners.size());
  // A course pools runners of several groups, so the group is read from each record here, where
  // AnalyseGroup repeats one label.
  for (const RunnerRecord& runner : course.runners) {
    runners.push_back({platform::ToUtf8(runner.Group(), results.textEncoding),
                       platform::ToUtf8(runner.Name(), results.textEncoding),
                       virelka::LegsOfRecord(runner, course.legCount)});
  }
  // Title and label must be converted before Clear, since course is a reference into results.
  const std::string title = platform::ToUtf8(results.title, results.textEncoding);
  const std::string label = platform::ToUtf8(course.Label(), results.textEncoding);
  // The runners hold all the analysis needs: the model goes before it is made.
  results.Clear();
  WriteAnalysis(title, "course", number, label, runners, legCount);
  return ExitCode::kOk;
}

}  // namespace

ExitCode RunAnalysis(int argc, char** argv) {
  CLI::App app{
      "Prints the estimated time lost on each leg, for one of Tavrino's groups or one of Virelka's courses, as JSON."};
  app.name("qlx analysis");
  std::string file;
  // Optionals tell an option that was not given from one given as 0: --group 0 reaches
  // AnalyseGroup and is reported there as not in the list.
  std::optional<int> group;
  std::optional<int> course;
  app.add_option("FILE", file, "the results file to read (QLX, IOF XML 3.0 or 2.0.3, OE/OS CSV)")->required();
  auto* groupOption = app.add_option("--group", group, "1-based position of the group in Tavrino's list");
  auto* courseOption = app.add_option("--course", course, "1-based position of the course in Virelka's catalogue");
  bool legs = false;
  auto* legsOption =
      app.add_flag("--legs", legs, "every leg of the event pooled over the groups that run it, by mistake rate");
  // These pairs cover all three options, so the parser itself turns down any two of them together.
  groupOption->excludes(courseOption);
  legsOption->excludes(groupOption)->excludes(courseOption);
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;
  if (legs) return AnalyseLegs(file);
  // The exclusions above do not catch a command line with none of the three, so that case is
  // handled here.
  if (!group && !course) return Fail(ExitCode::kUsage, "give one of --group N, --course N and --legs");
  // One of the two is set by now, so course can be dereferenced whenever group is empty.
  return group ? AnalyseGroup(file, *group) : AnalyseCourse(file, *course);
}

}  // namespace qlx
