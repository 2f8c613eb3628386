// qlx xlsx FILE --group N -o OUT.xlsx: the workbook Tavrino's export makes of one group,
// written to a file instead of being opened on the desktop; --all instead of --group: the
// workbook of every group.

#include <string>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/xlsx/file_connector.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/export/excel_export.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_hot_spots.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/loss_grid.h"
#include "tools/qlx_qt/commands.h"
#include "tools/qlx_qt/memory_budget.h"

namespace qlx {

// The options, the paths, the loading, the group number and the memory estimate are all checked
// before a FileConnector is made for the output, so each of those refusals returns before any
// workbook is begun. The two modes share the steps up to the cell count and then part, each with
// its own connector and export.
ExitCode RunXlsx(int argc, char** argv) {
  // qlx speaks English; the export's words are Tavrino's otherwise.
  constexpr formats::MessageLanguage kEnglish = formats::MessageLanguage::kEnglish;
  CLI::App app{"Writes the workbook that Tavrino's export makes of one group, or of every group, to an .xlsx file."};
  app.name("qlx xlsx");
  std::string file;
  int group = 0;
  bool all = false;
  std::string output;
  app.add_option("FILE", file, "the results file to read (QLX, IOF XML 3.0 or 2.0.3, OE/OS CSV)")->required();
  CLI::Option* groupOption =
      app.add_option("--group", group, "the group's 1-based position in Tavrino's list")->check(NonEmpty());
  CLI::Option* allOption =
      app.add_flag("--all", all, "every group, in list order, each with its durations and losses sheets");
  // Giving both options fails in the parsing; giving neither is not covered by this and is checked
  // separately after it.
  groupOption->excludes(allOption);
  app.add_option("-o,--output", output, "the workbook to write (replaced if it exists)")->required();
  // A value here means the command ends now with that code; without one the variables above are
  // filled.
  if (auto code = ParseCommandLine(app, argc, argv)) return *code;
  // The option's count is asked and not the number, because group is 0 both when it is left out
  // and when 0 is given. A given 0 goes on to the range check, which refuses it as a failure and
  // not as a usage error.
  if (!all && groupOption->count() == 0) return Fail(ExitCode::kUsage, "either --group N or --all is required");
  // The output replaces what stands at its path, so it is compared with the input before anything
  // is read.
  if (const auto same = platform::OutputIsInput(output, {file})) return Fail(ExitCode::kFailure, *same);

  const tavrino::LoadOutcome outcome = tavrino::LoadEventFile(file);
  if (outcome.status != tavrino::LoadOutcome::Status::kLoaded) {
    return Fail(ExitCode::kFailure, TavrinoFailureMessage(outcome, file));
  }
  const tavrino::LoadedEvent& event = outcome.event;
  // Counted over every table, even for a single group, since all the file's tables stay in memory
  // while one group's workbook is made.
  const std::uint64_t cells = TableCells(event.GroupTables);
  if (all) {
    // The groups are written one after the other: the largest one's stage is the peak.
    for (std::size_t each = 0; each < event.GroupTables.size(); ++each) {
      const tavrino::GroupTable& table = event.GroupTables[each];
      if (const std::optional<std::string> refused =
              RefuseOverBudget(file, "the workbook of group " + std::to_string(each + 1),
                               WorkbookPeakBytes(cells, table.RunnerCount(), LegsOf(table)))) {
        return Fail(ExitCode::kFailure, *refused);
      }
    }
    platform::automation::FileConnector connector(output);
    const std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(connector);
    // Tavrino's messages are in code page 1251 and are turned into UTF-8 for the command line.
    if (!application) return Fail(ExitCode::kFailure, platform::Cp1251ToUtf8(tavrino::StartFailureMessage(kEnglish)));
    // The names and titles handed over are still in the file's own encoding, so the application is
    // told of it before the export passes it any text.
    application->SetTextEncoding(event.textEncoding);
    if (const auto failure = tavrino::ExportEveryGroupToWorkbook(*application, event.Groups, event.GroupTables,
                                                                 event.EventTitle, kEnglish))
      return Fail(ExitCode::kFailure, platform::Cp1251ToUtf8(*failure));
    return ExitCode::kOk;
  }
  const int groups = static_cast<int>(event.Groups.size());
  // A file of three groups takes 1 to 3; 0 and 4 are refused here. In a file without groups every
  // number is out of range, which also keeps the index below from being used on an empty list.
  if (group < 1 || group > groups) {
    return Fail(ExitCode::kFailure, "group " + std::to_string(group) + " is out of range: the file has " +
                                        std::to_string(groups) + (groups == 1 ? " group" : " groups"));
  }
  const std::size_t index = static_cast<std::size_t>(group - 1);
  if (const std::optional<std::string> refused = RefuseOverBudget(
          file, "the workbook of group " + std::to_string(group),
          WorkbookPeakBytes(cells, event.GroupTables[index].RunnerCount(), LegsOf(event.GroupTables[index])))) {
    return Fail(ExitCode::kFailure, *refused);
  }
  // Each analysis is dropped before the next grid is made, so that at most one of them
  // stands beside the grids: the small hot spots grid first, the times grid last.
  const tavrino::GroupTable& table = event.GroupTables[index];
  // Hot spots are worked out from the event's groups together with the index, where the other two
  // grids need just this group's table.
  const tavrino::GridContents hotSpots =
      tavrino::FillHotSpotGrid(tavrino::GroupHotSpots(tavrino::GroupsOf(event), index), event.textEncoding);
  // The analysis is an unnamed temporary and dies at the end of this statement. Keeping it in a
  // variable would hold it through the times grid and the export, beyond what the comment above
  // allows.
  const tavrino::GridContents losses =
      tavrino::FillLossSheet(table, tavrino::AnalyseGroupTable(table), tavrino::RunnerOrder(table), event.textEncoding);
  const tavrino::GridContents grid = tavrino::FillGroupGrid(event.GroupTables[index]);

  platform::automation::FileConnector connector(output);
  const std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(connector);
  if (!application) return Fail(ExitCode::kFailure, platform::Cp1251ToUtf8(tavrino::StartFailureMessage(kEnglish)));
  application->SetTextEncoding(event.textEncoding);
  // The table and both extra grids go in by address; they are owned by this function and outlive
  // the call.
  const std::optional<std::string> failure =
      tavrino::ExportGridToWorkbook(*application, grid, event.EventTitle, event.Groups[index],
                                    &event.GroupTables[index], &losses, &hotSpots, kEnglish);
  if (failure) return Fail(ExitCode::kFailure, platform::Cp1251ToUtf8(*failure));
  return ExitCode::kOk;
}

}  // namespace qlx
