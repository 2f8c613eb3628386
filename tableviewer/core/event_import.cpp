#include "tableviewer/core/event_import.h"

#include <algorithm>
#include <new>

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
  }
  if (loaded.Groups.empty()) throw FormatError("no class");
  return loaded;
}

bool ImportEventBytes(std::string& bytes, LoadedEvent& loaded, formats::ReadError& error) {
  formats::Event event;
  formats::Format format = formats::Format::kQlx;
  if (!formats::ReadEventBytes(bytes, event, format, error)) return false;
  if (event.classes.empty()) {
    error.failure = formats::ReadFailure::kNoRunners;
    return false;
  }
  loaded = ImportEvent(event);
  return true;
}

}  // namespace tavrino
