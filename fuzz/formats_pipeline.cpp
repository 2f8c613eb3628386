/*
 * Runs one input's bytes through the format readers and on into both programs' models, stopping at
 * the first stage that breaks a promise. The bytes become one event; an event from the CSV format
 * is read a second time in parts and must come out equal. That same event then fills a local
 * Virelka catalogue, Tavrino's tables and a QLX text, each checked before the next is made. Faults
 * travel back as a text in the result, and an empty text means the stage passed.
 */
#include "fuzz/formats_pipeline.h"

#include <cstring>

#include "data/formats/event_checks.h"
#include "data/formats/oe_csv_reader.h"
#include "data/formats/qlx_writer.h"
#include "data/formats/read_event.h"
#include "data/formats/text_decoding.h"
#include "window/model/event_import.h"
#include "tableviewer/core/event_import.h"
#include "tableviewer/core/format_error.h"

namespace fuzzing {

using virelka::CCourse;
using virelka::CResultFile;
using virelka::kMaxRunnerNameBytes;
using virelka::kMaxStoredSplits;
using virelka::kSplitSlots;
using virelka::RunnerRecord;

namespace {

// Courses are numbered from 1, and the walk ends at the first number the catalogue does not have.
std::string CheckVirelka(const CResultFile& results) {
  for (int c = 1; results.courses.Has(c); ++c) {
    const CCourse& course = results.courses.Item(c);
    if (course.legCount < 0 || course.legCount > kMaxStoredSplits) return "legCount outside 0..40";
    for (const RunnerRecord& record : course.runners) {
      if (record.result <= 0) return "a runner without a result was taken";
      if (!formats::IsValidUtf8(record.Name()) || !formats::IsValidUtf8(record.Group()))
        return "a name cut inside a character";
      if (std::strlen(record.name) > kMaxRunnerNameBytes) return "a name longer than its field";
      bool ended = false;
      // A leg beside a missing punch, or of 0 s or less, is marked unknown and does not end
      // the list; a known leg is positive.
      for (int i = 0; i < kSplitSlots; ++i) {
        if (record.splits[i] < 0 && record.LegKnown(i)) return "a negative known leg stored";
        // The flag is set before the next test, so the ending slot itself must already be 0 and
        // known. With legs 60, unknown, 70 and then a known 0, slot 3 ends the list and slots 3 to
        // 40 must all be 0 and known.
        if (record.EndsLegs(i)) ended = true;
        if (ended && (record.splits[i] != 0 || !record.LegKnown(i))) return "a leg stored after the list ended";
        if (!record.LegKnown(i) && i >= kMaxStoredSplits) return "an unknown leg past the stored slots";
      }
      // The loop alone would let a positive slot 40 pass after 40 positive legs, since nothing has
      // ended the list by then.
      if (record.splits[kMaxStoredSplits] != 0) return "slot 40 written";
    }
  }
  return {};
}

// The two sizes are compared first because the loop indexes the tables by group number.
std::string CheckTavrino(const tavrino::LoadedEvent& loaded) {
  if (loaded.Groups.size() != loaded.GroupTables.size()) return "groups and tables differ in number";
  for (std::size_t g = 0; g < loaded.Groups.size(); ++g) {
    const tavrino::GroupTable& table = loaded.GroupTables[g];
    if (table.RunnerCount() != loaded.Groups[g].RunnerCount()) return "a table lost runners";
    if (table.values.size() != table.names.size() * table.entryCount) return "a table of the wrong size";
  }
  return {};
}

}  // namespace

FormatsRun RunFormatsPipeline(std::string_view bytes) {
  FormatsRun run;
  std::string copy(bytes);
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  run.read = formats::ReadEventBytes(copy, event, format, error);
  // Refusing the input is a normal outcome: the counts stay 0, and it is a fault only when no
  // reason is given or classes remain in the event.
  if (!run.read) {
    if (error.failure == formats::ReadFailure::kNone) run.violation = "a failed read without a reason";
    if (!event.classes.empty()) run.violation = "a failed read left classes";
    return run;
  }
  run.classes = static_cast<int>(event.classes.size());
  if (format == formats::Format::kOeCsv) {
    // A large export is read in parts on several threads: the parts give the same event.
    formats::Event inParts;
    formats::ReadError partsError;
    // The order matters: the event is checked only if the parts could be read, and compared only
    // once it has passed that check.
    if (!formats::ReadOeCsvInParts(copy, inParts, partsError, 3) || !formats::CheckEvent(inParts, partsError) ||
        !(inParts == event)) {
      run.violation = "the export read in parts differs from it read whole";
      return run;
    }
  }
  CResultFile results;
  virelka::ImportEvent(event, results);
  run.courses = results.courses.Count();
  run.violation = CheckVirelka(results);
  if (!run.violation.empty()) return run;
  try {
    run.violation = CheckTavrino(tavrino::ImportEvent(event));
  } catch (const tavrino::FormatError&) {
    // Refused as too large or without classes: the program shows its format error.
  }
  if (!run.violation.empty()) return run;
  const formats::QlxText qlx = formats::WriteQlx(event, "fuzz");
  // The search covers the string's whole length, so it also finds a NUL in the middle, where a C
  // string function would stop.
  if (qlx.bytes.find('\0') != std::string::npos) run.violation = "a NUL byte written into a QLX file";
  return run;
}

}  // namespace fuzzing
