#pragma once
// Copying the grid of the shown group into a new workbook of the spreadsheet application.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/formats/read_messages.h"
#include "platform/core/text_encoding.h"

#include "platform/automation/application.h"
#include "platform/automation/connector.h"
#include "tableviewer/core/grid_contents.h"
#include "tableviewer/core/group_info.h"
#include "tableviewer/core/group_table.h"

namespace tavrino {

/// Reaches the spreadsheet application: attaches to a running one, else starts a new one.
/// Null when neither works.
std::shared_ptr<platform::automation::Application> ObtainApplication(platform::automation::Connector& connector);

/// The message shown when the spreadsheet application can be neither reached nor started
/// (Windows-1251), in language.
std::string StartFailureMessage(formats::MessageLanguage language = formats::MessageLanguage::kRussian);

/// At the program's end: quits the application if the program started it itself, and lets
/// go of it. An application that was already running when an export attached to it may be
/// the user's own, with work of the user's in it, so it is left running; alerts stay on, so
/// that the application asks before it discards anything unsaved. A failing Quit (the user
/// closed the application already) is ignored.
void ReleaseApplication(std::shared_ptr<platform::automation::Application>& application);

/// The group heading above the table: GroupName, two blanks, ControlsText, one blank,
/// LengthText; an absent field reads as empty text. Windows-1251.
std::string GroupHeading(const GroupInfo& group);

/// The font colour of a time cell with this place, as a blue-green-red integer: 255 (red)
/// for place 1, 32768 (green) for 2 and 3, none for any other place or a cell without one.
std::optional<int> PlaceFontColor(std::optional<int> place);

/// Fills a new workbook of application with grid (the texts and places of the shown group),
/// the event title and the group's heading: header row 6 in bold, the runner pairs from
/// row 8, place colours on the time cells, fitted columns, the leg columns aligned right,
/// the title in B2 and the heading in C4, and makes the application visible. Stops at the
/// first statement that fails and returns a message (Windows-1251) naming it; what was
/// written before stays in the workbook. Returns nothing when every statement succeeded.
/// Given the group's table, the workbook also gets what a spreadsheet user expects before
/// it is made visible (ArrangeGridSheet, then AddDurationsSheet). With losses (the losses
/// sheet of the group, FillLossSheet) a sheet "Потери" is filled from it as the first one
/// is, the losses of mistakes in red; with hotSpots (FillHotSpotGrid of the group's legs) a
/// last sheet "Перегоны", the rates of 15 % and more in red. The message is in language.
std::optional<std::string> ExportGridToWorkbook(platform::automation::Application& application,
                                                const GridContents& grid, const std::string& eventTitle,
                                                const GroupInfo& group, const GroupTable* table = nullptr,
                                                const GridContents* losses = nullptr,
                                                const GridContents* hotSpots = nullptr,
                                                formats::MessageLanguage language = formats::MessageLanguage::kRussian);

/// One group of an export of several: its heading's fields, its grid, its table and its
/// losses view.
struct ExportedGroup {
  const GroupInfo* group = nullptr;
  const GridContents* grid = nullptr;
  const GroupTable* table = nullptr;
  const GridContents* losses = nullptr;
};

/// Fills one new workbook with every group in the given order, each as ExportGridToWorkbook
/// fills a workbook of one group: the grid's sheet, tabbed with the group's name, then its
/// durations sheet and its losses sheet (the group's name with " времена" and " потери").
/// Tabs are cut to the spreadsheet's 31 characters, the characters a tab may not hold
/// become "_", and a tab already taken gets " (2)", " (3)" … Fails as ExportGridToWorkbook.
std::optional<std::string> ExportGroupsToWorkbook(platform::automation::Application& application,
                                                  const std::vector<ExportedGroup>& groups,
                                                  const std::string& eventTitle);

/// The same for every group of a loaded file (groups and tables side by side), each with
/// its grid and losses view as the window shows them first; a failure is said in language.
std::optional<std::string> ExportEveryGroupToWorkbook(
    platform::automation::Application& application, const std::vector<GroupInfo>& groups,
    const std::vector<GroupTable>& tables, const std::string& eventTitle,
    formats::MessageLanguage language = formats::MessageLanguage::kRussian);

/// A sheet tab of at most 31 characters made of base (in encoding) that is not in used, and
/// is added to it.
std::string UniqueSheetName(const std::string& base, platform::TextEncoding encoding, std::vector<std::string>& used);

/// The start of the message for a failed statement (Windows-1251), in language.
std::string ExportFailurePrefix(formats::MessageLanguage language = formats::MessageLanguage::kRussian);

}  // namespace tavrino
