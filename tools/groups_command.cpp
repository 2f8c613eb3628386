// qlx groups FILE: Tavrino's groups of a QLX file with their tables and grid texts, as JSON.

#include <cmath>
#include <iostream>
#include <string>

#include "platform/core/text_encoding.h"
#include "tableviewer/event_file.h"
#include "tableviewer/group_grid.h"
#include "tools/commands.h"

namespace qlx {
namespace {

using Json = nlohmann::ordered_json;

// Keeps absent and empty text apart: no value becomes null, while an empty string stays "".
Json OptionalText(const std::optional<std::string>& text) {
  return text ? Json(platform::Cp1251ToUtf8(*text)) : Json(nullptr);
}

// Times and places are whole numbers nearly always; they print without a fraction then.
Json Number(double value) {
  // Below 9e15 a double holds whole numbers exactly, so the cast loses nothing: 12.0 prints as 12,
  // and 12.5 stays a fraction. NaN fails the first test and infinity the second, so neither
  // reaches the cast, which would be undefined for them.
  if (value == std::floor(value) && std::fabs(value) < 9e15) return Json(static_cast<long long>(value));
  return Json(value);
}

Json TableJson(const tavrino::GroupTable& table) {
  Json rows = Json::array();
  for (int r = 0; r < table.RowCount(); ++r) {
    Json row = Json::array();
    // Entry 0 is the name and the later ones are numbers, so an entryCount of 3 gives a name and
    // two numbers. With no entries the row is still added, empty, to keep row positions in step
    // with the table.
    if (table.entryCount > 0) {
      row.push_back(platform::Cp1251ToUtf8(table.Name(r)));
      for (std::size_t e = 1; e < table.entryCount; ++e) row.push_back(Number(table.At(r, e)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Both arrays have the same shape, so places[r][c] belongs to the text at grid[r][c], with null
// where a cell has no place. The grid's accessors take the column first, the reverse of the JSON
// nesting.
void AddGrid(Json& json, const GridContents& grid) {
  Json texts = Json::array();
  Json places = Json::array();
  for (int r = 0; r < grid.rowCount; ++r) {
    Json textRow = Json::array();
    Json placeRow = Json::array();
    for (int c = 0; c < grid.columnCount; ++c) {
      textRow.push_back(platform::Cp1251ToUtf8(grid.Text(c, r)));
      const std::optional<int> place = grid.Place(c, r);
      placeRow.push_back(place ? Json(*place) : Json(nullptr));
    }
    texts.push_back(std::move(textRow));
    places.push_back(std::move(placeRow));
  }
  json["grid"] = std::move(texts);
  json["places"] = std::move(places);
}

Json GroupJson(const tavrino::GroupInfo& group, const tavrino::GroupTable& table) {
  Json json;
  json["name"] = platform::Cp1251ToUtf8(group.GroupName);
  json["controlsText"] = OptionalText(group.ControlsText);
  json["lengthText"] = OptionalText(group.LengthText);
  json["firstLine"] = group.FirstLine;
  json["lastLine"] = group.LastLine;
  json["controls"] = table.controls;
  json["columnCount"] = group.ColumnCount ? Json(*group.ColumnCount) : Json(nullptr);
  json["table"] = TableJson(table);
  AddGrid(json, tavrino::FillGroupGrid(table));
  return json;
}

// Reports failure as JSON on standard output, unlike Fail, so a reader of the output can test "ok"
// first. It must run before any part of the success document is written.
ExitCode Refuse(const std::string& message) {
  Json json;
  json["ok"] = false;
  json["error"] = message;
  PrintJson(json);
  return ExitCode::kFailure;
}

}  // namespace

ExitCode RunGroups(int argc, char** argv) {
  CLI::App app{"Prints Tavrino's groups of a QLX file, with each group's table and grid, as JSON."};
  app.name("qlx groups");
  std::string file;
  app.add_option("FILE", file, "the QLX file to read")->required();
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;

  const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(file);
  switch (outcome.status) {
    case tavrino::LoadOutcome::Status::kReadError:
      // The path is the file system's bytes, shown as they are.
      return Refuse(tavrino::ReadFailureMessage(outcome.failure, file));
    case tavrino::LoadOutcome::Status::kFormatError:
      return Refuse("Ошибка в формате файла");
    case tavrino::LoadOutcome::Status::kLoaded:
      break;
  }
  const tavrino::LoadedEvent& event = outcome.event;
  // The groups are written one by one, so the whole document never stands in memory.
  Json head;
  head["ok"] = true;
  head["title"] = platform::Cp1251ToUtf8(event.EventTitle);
  head["groups"] = Json::array();
  // Keys keep their insertion order, so "groups" must be added last for the text to end in "[]}".
  // Cutting two characters then leaves the array open, as in {"ok":true,"title":"Cup","groups":[
  std::string text = head.dump(-1, ' ', false, Json::error_handler_t::replace);
  text.resize(text.size() - 2);  // drop "]}"
  std::cout << text;
  for (std::size_t g = 0; g < event.Groups.size(); ++g) {
    if (g > 0) std::cout << ',';
    // Groups and GroupTables are matched by index, so both must keep the same order and length.
    std::cout << GroupJson(event.Groups[g], event.GroupTables[g]).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // Closes the array and object cut open above; with no groups this restores a valid empty array.
  std::cout << "]}\n";
  return ExitCode::kOk;
}

}  // namespace qlx
