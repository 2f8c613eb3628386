// qlx groups FILE: Tavrino's groups of a QLX file with their tables and grid texts, as JSON.

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_grid.h"
#include "tools/qlx_qt/commands.h"
#include "tools/json/json_writer.h"
#include "tools/qlx_qt/notes_json.h"

namespace qlx {
namespace {

// Keeps a missing text apart from an empty one: the first prints as null, the second as "".
void OptionalText(JsonWriter& out, const std::optional<std::string>& text, platform::TextEncoding encoding) {
  if (text) {
    out.String(platform::ToUtf8(*text, encoding));
  } else {
    out.Null();
  }
}

// Times and places are whole numbers nearly always; they print without a fraction then.
// The range test comes first, so the conversion is defined (NaN and infinities fail it).
void Number(JsonWriter& out, double value) {
  // 9e15 lies just below 2^53, so whole values in this range are exact in a double and fit a long
  // long. 125.0 converts to 125, compares equal and prints as 125; 12.5 converts to 12, differs
  // and goes to Double.
  if (std::fabs(value) < 9e15) {
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) {
      out.Integer(whole);
      return;
    }
  }
  out.Double(value);
}

// Writes one array per row, the runner's name first and then the numbers from entry 1 on. Entry 0
// is the name's place, which is why the number loop skips it.
void WriteTable(JsonWriter& out, const tavrino::GroupTable& table, platform::TextEncoding encoding) {
  out.BeginArray();
  for (int r = 0; r < table.RowCount(); ++r) {
    out.BeginArray();
    // A table without entries has no name to ask for; its rows print as empty arrays, so the row
    // count still shows.
    if (table.entryCount > 0) {
      out.String(platform::ToUtf8(table.Name(r), encoding));
      for (std::size_t e = 1; e < table.entryCount; ++e) Number(out, table.At(r, e));
    }
    out.EndArray();
  }
  out.EndArray();
}

// Adds two keys to the object the caller has open, so it must run between BeginObject and
// EndObject. Both arrays have the same shape: places[r][c] belongs to the text at grid[r][c].
void WriteGrid(JsonWriter& out, const tavrino::GridContents& grid, platform::TextEncoding encoding) {
  out.Key("grid");
  out.BeginArray();
  for (int r = 0; r < grid.rowCount; ++r) {
    out.BeginArray();
    for (int c = 0; c < grid.columnCount; ++c) out.String(platform::ToUtf8(grid.Text(c, r), encoding));
    out.EndArray();
  }
  out.EndArray();
  out.Key("places");
  out.BeginArray();
  for (int r = 0; r < grid.rowCount; ++r) {
    out.BeginArray();
    for (int c = 0; c < grid.columnCount; ++c) {
      // The grid is asked by column and then row, while the JSON nests columns inside rows.
      const std::optional<int> place = grid.Place(c, r);
      if (place) {
        out.Integer(*place);
      } else {
        out.Null();
      }
    }
    out.EndArray();
  }
  out.EndArray();
}

// Writes one group from two sources: the texts and line numbers come from group, the control count
// and the cells from table. Both must describe the same group, as nothing here compares them.
void WriteGroup(JsonWriter& out, const tavrino::GroupInfo& group, const tavrino::GroupTable& table,
                platform::TextEncoding encoding) {
  out.BeginObject();
  out.Key("name");
  out.String(platform::ToUtf8(group.GroupName, encoding));
  out.Key("controlsText");
  OptionalText(out, group.ControlsText, encoding);
  out.Key("lengthText");
  OptionalText(out, group.LengthText, encoding);
  out.Key("firstLine");
  out.Integer(group.FirstLine);
  out.Key("lastLine");
  out.Integer(group.LastLine);
  out.Key("controls");
  out.Integer(table.controls);
  out.Key("columnCount");
  if (group.ColumnCount) {
    out.Integer(*group.ColumnCount);
  } else {
    out.Null();
  }
  out.Key("table");
  WriteTable(out, table, encoding);
  // The grid is a temporary that is gone once written, so only one group's grid is held at a time.
  WriteGrid(out, tavrino::FillGroupGrid(table), encoding);
  out.EndObject();
}

// The refusal goes to standard error, as every command's does, and into the document.
ExitCode Refuse(const std::string& message) {
  Fail(ExitCode::kFailure, message);
  JsonWriter out(std::cout);
  out.BeginObject();
  out.Key("ok");
  out.Boolean(false);
  out.Key("error");
  out.String(message);
  out.EndObject();
  out.EndDocument();
  return ExitCode::kFailure;
}

}  // namespace

ExitCode RunGroups(int argc, char** argv) {
  CLI::App app{
      "Prints Tavrino's groups of a results file (QLX, IOF XML 3.0 or 2.0.3, OE/OS CSV), with each group's table and grid, as JSON."};
  app.name("qlx groups");
  std::string file;
  app.add_option("FILE", file, "the results file to read (the format is told by its contents)")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(file);
  switch (outcome.status) {
    case tavrino::LoadOutcome::Status::kReadError:
    case tavrino::LoadOutcome::Status::kFormatError:
      // The path is the file system's bytes, shown as they are.
      return Refuse(TavrinoFailureMessage(outcome, file));
    case tavrino::LoadOutcome::Status::kOutOfMemory:
      return Fail(ExitCode::kFailure, TavrinoFailureMessage(outcome, file));
    case tavrino::LoadOutcome::Status::kLoaded: break;
  }
  const tavrino::LoadedEvent& event = outcome.event;
  // Streamed as it is made: the document (31 MB for 30 000 runners) never stands in memory,
  // and no tree of values is built for it.
  JsonWriter out(std::cout);
  out.BeginObject();
  out.Key("ok");
  out.Boolean(true);
  out.Key("title");
  out.String(platform::ToUtf8(event.EventTitle, event.textEncoding));
  WriteNotes(out, event.notes);
  out.Key("groups");
  out.BeginArray();
  for (std::size_t g = 0; g < event.Groups.size(); ++g)
    WriteGroup(out, event.Groups[g], event.GroupTables[g], event.textEncoding);
  out.EndArray();
  out.EndObject();
  out.EndDocument();
  return ExitCode::kOk;
}

}  // namespace qlx
