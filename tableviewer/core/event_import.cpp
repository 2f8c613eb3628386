#include "tableviewer/core/event_import.h"

#include <algorithm>
#include <string_view>

#include "data/formats/read_event.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/format_error.h"

namespace tavrino {
namespace {

// The runner's values in the columns of a group of that many controls.
SplitArray RunnerValues(const formats::Runner& runner, int controls) {
  SplitArray values;
  values.name = runner.name;
  values.times.push_back(runner.ok && runner.result > 0 ? runner.result : MissingTime);
  const std::vector<std::int32_t> legs = formats::LegTimes(runner);
  const std::size_t columns = static_cast<std::size_t>(controls) + 1;
  // A runner whose punches do not match the course keeps its control legs; its finish leg
  // would stand in another column, so it stays empty.
  const bool matches = runner.punches.size() == static_cast<std::size_t>(controls);
  for (std::size_t i = 0; i < columns; ++i) {
    const bool known = i < legs.size() && legs[i] != formats::kUnknownLeg && (matches || i + 1 < legs.size());
    values.times.push_back(known ? static_cast<SplitTime>(legs[i]) : MissingTime);
  }
  return values;
}

std::string DetailOf(const formats::ReadError& error) {
  switch (error.failure) {
    case formats::ReadFailure::kNotResults: return "это не протокол результатов";
    case formats::ReadFailure::kTooLarge: return "файл слишком велик";
    case formats::ReadFailure::kOutOfMemory: return "не хватило памяти";
    default: break;
  }
  if (!error.missingColumns.empty()) return "нет нужных столбцов: " + error.missingColumns;
  if (error.line > 0) {
    return "ошибка XML в строке " + std::to_string(error.line) + ", позиция " + std::to_string(error.column) +
           (error.detail.empty() ? "" : " (" + error.detail + ")");
  }
  return error.detail;
}

}  // namespace

namespace {

// The codes of a class's controls from its first runner whose punches carry one per control.
std::vector<std::string> CourseCodes(const formats::EventClass& eventClass, int controls) {
  for (const formats::Runner& runner : eventClass.runners) {
    std::vector<std::string> codes;
    std::string_view rest = runner.controlCodes;
    while (!rest.empty()) {
      const std::size_t end = rest.find(';');
      codes.emplace_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (static_cast<int>(codes.size()) == controls && controls > 0) return codes;
  }
  return {};
}

}  // namespace

LoadedEvent ImportEvent(const formats::Event& event) {
  LoadedEvent loaded;
  loaded.textEncoding = platform::TextEncoding::kUtf8;
  loaded.EventTitle = event.title;
  std::size_t budget = kMaxTableEntries;
  GroupTableBuilder builder;
  for (const formats::EventClass& eventClass : event.classes) {
    GroupInfo group;
    group.GroupName = eventClass.name;
    const int controls = std::min(formats::ControlCount(eventClass), kMaxControls + 1);
    group.ControlsText = std::to_string(controls) + " КП";
    if (eventClass.length > 0) group.LengthText = formats::KilometreText(eventClass.length) + " км";
    group.FirstLine = 0;
    group.LastLine = static_cast<int>(std::min<std::size_t>(eventClass.runners.size(), kMaxTableEntries)) - 1;
    if (budget < kGroupEntryCost) throw FormatError("tables too large");
    budget -= kGroupEntryCost;
    builder.Start(controls, group.RunnerCount(), budget);
    for (const formats::Runner& runner : eventClass.runners) builder.AddRunner(RunnerValues(runner, controls));
    GroupTable table = builder.Finish();
    budget -= std::min(budget, table.values.size());
    if (group.RunnerCount() > 0) group.ColumnCount = table.controls + 3;
    loaded.Groups.push_back(std::move(group));
    loaded.GroupTables.push_back(std::move(table));
    loaded.ControlCodes.push_back(CourseCodes(eventClass, controls));
  }
  if (loaded.Groups.empty()) throw FormatError("no class");
  return loaded;
}

bool ImportEventBytes(std::string& bytes, LoadedEvent& loaded, std::string& detail) {
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  formats::ReadError error;
  if (!formats::ReadEventBytes(bytes, event, format, error)) {
    detail = DetailOf(error);
    return false;
  }
  if (event.classes.empty()) {
    detail = "в файле нет ни одной группы";
    return false;
  }
  loaded = ImportEvent(event);
  return true;
}

}  // namespace tavrino
