// Tavrino's computing half: the whole Open computation (reading the file, cutting it
// into lines, finding the groups, BuildGroupTables for every group), the tables of the
// 5 000-runner group alone, the grid fill of one group, and the export of a
// 2 000-runner group to a temporary .xlsx file through the workbook backend.
//
// Before timing, the places of the tables are checked against their definition (1 +
// the number of runners strictly faster, compared one by one), since the tables rank
// by counting or sorting instead.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_files.h"
#include "platform/xlsx/file_connector.h"
#include "tableviewer/core/build_group_tables.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/export/excel_export.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/slow_leg.h"
#include "tableviewer/core/text_lines.h"

namespace bench {

using tavrino::GridContents;

namespace {

// Empty when every place of every table equals its definition; else what differs. Only
// ranked runners are ranked, and only on the times they have; every other place is 0.
std::string CheckPlaces(const tavrino::LoadedEvent& event) {
  for (std::size_t g = 0; g < event.GroupTables.size(); ++g) {
    const tavrino::GroupTable& table = event.GroupTables[g];
    const int runners = table.RunnerCount();
    for (std::size_t entry = 1; entry + 1 < table.entryCount; entry += 2) {
      std::vector<double> sorted;
      for (int r = 1; r <= runners; ++r) {
        if (table.IsRanked(r) && tavrino::IsPresentTime(table.At(r, entry))) sorted.push_back(table.At(r, entry));
      }
      std::sort(sorted.begin(), sorted.end());
      for (int r = 1; r <= runners; ++r) {
        const double v = table.At(r, entry);
        int expected = 0;
        if (table.IsRanked(r) && tavrino::IsPresentTime(v)) {
          // Counting the runners strictly below v, as the one-by-one comparison does.
          const int place = 1 + static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
          expected = tavrino::IsSlowLeg(v, table.At(0, entry)) ? -place : place;
        }
        if (table.Place(r, entry + 1) != expected) {
          return "group " + std::to_string(g) + " row " + std::to_string(r) + " entry " + std::to_string(entry) +
                 ": place " + std::to_string(table.Place(r, entry + 1)) + ", expected " + std::to_string(expected);
        }
      }
    }
  }
  return {};
}

// The quadratic definition itself, on one column, for a spot check of CheckPlaces.
int PlaceByComparing(const std::vector<double>& column, double v) {
  int place = 1;
  for (double other : column) place += other < v ? 1 : 0;
  return place;
}

bool SpotCheckDefinition(const tavrino::GroupTable& table) {
  const int runners = table.RunnerCount();
  std::vector<double> column;
  for (int r = 1; r <= runners; ++r) {
    if (table.IsRanked(r) && tavrino::IsPresentTime(table.At(r, 3))) column.push_back(table.At(r, 3));
  }
  for (int r = 1; r <= runners; r += std::max(1, runners / 50)) {
    if (!table.IsRanked(r) || !tavrino::IsPresentTime(table.At(r, 3))) continue;
    if (std::abs(table.Place(r, 4)) != PlaceByComparing(column, table.At(r, 3))) return false;
  }
  return true;
}

void BM_TavrinoOpen(benchmark::State& state, const char* preset) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  {
    const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(path);
    if (outcome.status != tavrino::LoadOutcome::Status::kLoaded) {
      state.SkipWithError("the file does not load");
      return;
    }
    const std::string problem = CheckPlaces(outcome.event);
    if (!problem.empty()) {
      state.SkipWithError(("places differ from their definition: " + problem).c_str());
      return;
    }
    if (!SpotCheckDefinition(outcome.event.GroupTables.front())) {
      state.SkipWithError("places differ from the one-by-one comparison");
      return;
    }
    std::size_t runners = 0;
    for (const auto& table : outcome.event.GroupTables) runners += static_cast<std::size_t>(table.RunnerCount());
    state.counters["runners"] = static_cast<double>(runners);
    state.counters["groups"] = static_cast<double>(outcome.event.Groups.size());
  }
  for (auto _ : state) {
    tavrino::LoadOutcome outcome = tavrino::LoadEventFile(path);
    benchmark::DoNotOptimize(outcome.event.GroupTables.data());
  }
  state.SetBytesProcessed(state.iterations() * bench::FileBytes(path));
}
BENCHMARK_CAPTURE(BM_TavrinoOpen, championship, "championship")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TavrinoOpen, mass_start, "mass-start")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TavrinoOpen, club, "club")->Unit(benchmark::kMillisecond);

// The lines of a file, read once.
std::vector<std::string> FileLines(const std::string& path) {
  std::string bytes;
  formats::ReadError error;
  if (!formats::ReadFileBytes(path.c_str(), bytes, error)) return {};
  return tavrino::SplitTextLines(bytes);
}

// BuildGroupTables alone over lines already read: for the mass start, the tables of
// its one group of 5 000 runners.
void BM_BuildGroupTables(benchmark::State& state, const char* preset) {
  const std::string path = bench::BenchFile(preset);
  const std::vector<std::string> lines = path.empty() ? std::vector<std::string>() : FileLines(path);
  if (lines.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return;
  }
  const tavrino::LoadedEvent event = tavrino::ReadEventLines(lines);
  for (auto _ : state) {
    std::vector<tavrino::GroupInfo> groups = event.Groups;
    std::vector<tavrino::GroupTable> tables = tavrino::BuildGroupTables(lines, groups);
    benchmark::DoNotOptimize(tables.data());
  }
}
BENCHMARK_CAPTURE(BM_BuildGroupTables, mass_start, "mass-start")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildGroupTables, championship, "championship")->Unit(benchmark::kMillisecond);

// The event of a one-group file, loaded once per benchmark.
bool LoadOneGroup(benchmark::State& state, const char* preset, tavrino::LoadedEvent& event) {
  const std::string path = bench::BenchFile(preset);
  if (path.empty()) {
    state.SkipWithError(bench::MissingFileMessage(preset).c_str());
    return false;
  }
  tavrino::LoadOutcome outcome = tavrino::LoadEventFile(path);
  if (outcome.status != tavrino::LoadOutcome::Status::kLoaded || outcome.event.GroupTables.empty()) {
    state.SkipWithError("the file does not load");
    return false;
  }
  event = std::move(outcome.event);
  state.counters["runners"] = event.GroupTables.front().RunnerCount();
  return true;
}

// The texts and places of the grid of one group (the computing half of a group click).
void BM_FillGroupGrid(benchmark::State& state, const char* preset) {
  tavrino::LoadedEvent event;
  if (!LoadOneGroup(state, preset, event)) return;
  for (auto _ : state) {
    GridContents grid = tavrino::FillGroupGrid(event.GroupTables.front());
    benchmark::DoNotOptimize(grid.CellCount());
  }
}
BENCHMARK_CAPTURE(BM_FillGroupGrid, group_2000, "mass-start-2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillGroupGrid, group_5000, "mass-start")->Unit(benchmark::kMillisecond);

// One export as the Excel button makes it: obtain the application, fill a new workbook
// and make it visible, which writes the workbook to the temporary file.
void BM_ExportWorkbook(benchmark::State& state, const char* preset) {
  tavrino::LoadedEvent event;
  if (!LoadOneGroup(state, preset, event)) return;
  const GridContents grid = tavrino::FillGroupGrid(event.GroupTables.front());
  const std::string path =
      (std::filesystem::temp_directory_path() / ("virelka_bench_export_" + std::to_string(::getpid()) + ".xlsx"))
          .string();
  platform::automation::FileConnector connector(path);
  for (auto _ : state) {
    std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(connector);
    if (application == nullptr) {
      state.SkipWithError("no workbook application");
      break;
    }
    if (auto failure = tavrino::ExportGridToWorkbook(*application, grid, event.EventTitle, event.Groups.front())) {
      state.SkipWithError("the export failed");
      break;
    }
    tavrino::ReleaseApplication(application);
  }
  state.counters["xlsx_bytes"] = static_cast<double>(bench::FileBytes(path));
  std::error_code error;
  std::filesystem::remove(path, error);
}
BENCHMARK_CAPTURE(BM_ExportWorkbook, group_2000, "mass-start-2000")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench

BENCHMARK_MAIN();
