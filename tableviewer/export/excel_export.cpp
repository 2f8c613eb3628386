#include "tableviewer/export/excel_export.h"

#include <cerrno>
#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

#include "data/formats/read_messages.h"
#include "platform/automation/error.h"
#include "platform/core/text_encoding.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/loss_grid.h"
#include "tableviewer/export/spreadsheet_layout.h"

namespace tavrino {
namespace {

constexpr int kHeaderRow = 6;
constexpr int kFirstRunnerRow = 8;
constexpr int kBold = 1;
constexpr int kRed = 255;
constexpr int kGreen = 32768;
constexpr int kRightAlignment = 4;
const char kLossSheetName[] = "Потери";
const char kHotSpotSheetName[] = "Перегоны";
constexpr int kHotSpotRedPercent = 15;

/// The font colour of a cell from its place (the times) or its loss (the losses sheet).
using CellFontColour = std::optional<int> (*)(std::optional<int> placeOrLoss);

void ColourCell(platform::automation::Application& application, int row, int column, std::optional<int> place,
                CellFontColour colourOf) {
  if (const std::optional<int> colour = colourOf(place)) application.Cells(row, column).GetFont().SetColor(*colour);
}

// The losses sheet shows every mistake's loss in red.
std::optional<int> LossFontColor(std::optional<int> loss) {
  if (!loss) return std::nullopt;
  return kRed;
}

// The hot spots sheet shows the legs where many runners erred in red.
std::optional<int> HotSpotFontColor(std::optional<int> percent) {
  if (!percent || *percent < kHotSpotRedPercent) return std::nullopt;
  return kRed;
}

// One sheet's statements in the order the export makes them; the caller turns a failure
// into the user's message.
void FillSheet(platform::automation::Application& application, const GridContents& grid, const std::string& eventTitle,
               const std::string& heading, CellFontColour colourOf) {
  const int columns = grid.columnCount;
  application.ActiveSheet()
      .GetRange(application.Cells(kHeaderRow, 1), application.Cells(kHeaderRow, columns))
      .GetFont()
      .SetBold(kBold);
  for (int c = 0; c < columns; ++c) application.Cells(kHeaderRow, c + 1).SetValue(grid.Text(c, 0));

  int x = kFirstRunnerRow;
  for (int a = 1; a < grid.rowCount; a += 2) {
    const int b = a + 1;
    // A grid always has whole pairs; a pair cut short would have nothing to read below.
    const bool hasSecondRow = b < grid.rowCount;
    for (int c = 0; c < columns; ++c) {
      application.Cells(x, c + 1).SetValue(grid.Text(c, a));
      if (c >= 2) ColourCell(application, x, c + 1, grid.Place(c, a), colourOf);
      if (!hasSecondRow) continue;
      application.Cells(x + 1, c + 1).SetValue(grid.Text(c, b));
      if (c >= 2) ColourCell(application, x + 1, c + 1, grid.Place(c, b), colourOf);
    }
    x += 2;
  }

  for (int n = 1; n <= columns; ++n) application.ActiveSheet().GetColumns().Item(n).Autofit();
  for (int n = 3; n <= columns; ++n)
    application.ActiveSheet().GetColumns().Item(n).SetHorizontalAlignment(kRightAlignment);

  application.Cells(2, 2).SetValue(eventTitle);
  application.Cells(2, 2).GetFont().SetSize("14");
  application.Cells(2, 2).GetFont().SetBold(kBold);

  application.Cells(4, 3).SetValue(heading);
  application.Cells(4, 3).GetFont().SetSize("12");
  application.Cells(4, 3).GetFont().SetBold(kBold);
}

// The sheets of one group on the active sheet and after it; names null for the one-group
// workbook's own tabs, else the grid's, the durations' and the losses' tab.
void AddGroupSheets(platform::automation::Application& application, const GridContents& grid,
                    const std::string& eventTitle, const std::string& heading, const GroupTable* table,
                    const GridContents* losses, const std::string* names) {
  FillSheet(application, grid, eventTitle, heading, PlaceFontColor);
  if (table) {
    ArrangeGridSheet(application, names ? &names[0] : nullptr);
    AddDurationsSheet(application, *table, names ? &names[1] : nullptr);
  } else if (names) {
    application.ActiveSheet().SetName(names[0]);
  }
  if (losses) {
    application.AddWorksheet();
    // In the encoding of the texts the application is given, like the grid's.
    application.ActiveSheet().SetName(names ? names[2]
                                            : platform::FromUtf8(kLossSheetName, application.TextEncoding()));
    FillSheet(application, *losses, eventTitle, heading, LossFontColor);
    ArrangeLossSheet(application);
  }
}

void FillWorkbook(platform::automation::Application& application, const GridContents& grid,
                  const std::string& eventTitle, const std::string& heading, const GroupTable* table,
                  const GridContents* losses, const GridContents* hotSpots) {
  application.SetVisible(false);
  application.WorkBooks().Add();
  AddGroupSheets(application, grid, eventTitle, heading, table, losses, nullptr);
  if (hotSpots) {
    application.AddWorksheet();
    application.ActiveSheet().SetName(platform::FromUtf8(kHotSpotSheetName, application.TextEncoding()));
    FillSheet(application, *hotSpots, eventTitle, heading, HotSpotFontColor);
  }
  application.SetVisible(true);
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first count characters of text (bytes of Windows-1251, characters of UTF-8).
std::string FirstCharacters(const std::string& text, std::size_t count, platform::TextEncoding encoding) {
  if (encoding != platform::TextEncoding::kUtf8) return text.substr(0, count);
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
    ++end;
    while (end < text.size() && IsUtf8Continuation(text[end])) ++end;
  }
  return text.substr(0, end);
}

std::size_t CharacterCount(const std::string& text, platform::TextEncoding encoding) {
  if (encoding != platform::TextEncoding::kUtf8) return text.size();
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

}  // namespace

std::shared_ptr<platform::automation::Application> ObtainApplication(platform::automation::Connector& connector) {
  try {
    return connector.AttachRunning();
  } catch (const std::exception&) {
  }
  try {
    return connector.StartNew();
  } catch (const std::exception&) {
  }
  return nullptr;
}

std::string StartFailureMessage(formats::MessageLanguage language) {
  if (language == formats::MessageLanguage::kEnglish) return "cannot start the spreadsheet application";
  return platform::Utf8ToCp1251("Ошибка при запуске Excel");
}

void ReleaseApplication(std::shared_ptr<platform::automation::Application>& application) {
  if (application && application->HowObtained() == platform::automation::Application::Origin::kStarted) {
    try {
      application->Quit();
    } catch (const std::exception&) {
      // Already gone: there is nothing left to close.
    }
  }
  application.reset();
}

std::string GroupHeading(const GroupInfo& group) {
  return group.GroupName + "  " + group.ControlsText.value_or(std::string()) + " " +
         group.LengthText.value_or(std::string());
}

std::optional<int> PlaceFontColor(std::optional<int> place) {
  if (!place) return std::nullopt;
  if (*place == 1) return kRed;
  if (*place == 2 || *place == 3) return kGreen;
  return std::nullopt;
}

std::string UniqueSheetName(const std::string& base, platform::TextEncoding encoding, std::vector<std::string>& used) {
  constexpr std::size_t kMaxCharacters = 31;
  std::string clean = base;
  for (char& c : clean) {
    // A control character (a NUL above all, which would end the tab's text) is no tab's either.
    const auto byte = static_cast<unsigned char>(c);
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos || byte < 0x20 || byte == 0x7F) c = '_';
  }
  // A tab may neither begin nor end with an apostrophe, nor be empty.
  if (clean.empty() || clean.front() == '\'') clean.insert(clean.begin(), '_');
  if (clean.back() == '\'') clean += '_';
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const auto taken = [&](const std::string& name) {
    return std::any_of(used.begin(), used.end(), [&](const std::string& other) { return lower(other) == lower(name); });
  };
  std::string name = FirstCharacters(clean, kMaxCharacters, encoding);
  for (int n = 2; taken(name); ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    name = FirstCharacters(clean, kMaxCharacters - CharacterCount(suffix, encoding), encoding) + suffix;
  }
  used.push_back(name);
  return name;
}

namespace {

/// The message of an export that stopped: a reason the system gave is said in Russian words, as
/// the rest of the message; anything else that stops a backend (memory running out, say) ends the
/// export the same way, and never the program.
std::string ExportFailureMessage(const std::exception& failure, formats::MessageLanguage language) {
  const auto* error = dynamic_cast<const platform::automation::Error*>(&failure);
  if (error && error->SystemError() != 0) {
    const std::string reason = formats::WriteErrorReason(error->SystemError(), language);
    const char* cannotWrite =
        language == formats::MessageLanguage::kEnglish ? "cannot write the file: " : "не удалось записать файл: ";
    return ExportFailurePrefix(language) + platform::Utf8ToCp1251(cannotWrite + reason);
  }
  return ExportFailurePrefix(language) + failure.what();
}

}  // namespace

namespace {

/// Adds one group's three sheets, after the sheets already there unless it is the first.
void AddOneGroup(platform::automation::Application& application, const ExportedGroup& exported,
                 const std::string& eventTitle, std::vector<std::string>& used, bool& first) {
  if (!exported.group || !exported.grid) return;
  const platform::TextEncoding encoding = application.TextEncoding();
  if (!first) application.AddWorksheet();
  first = false;
  const std::string& name = exported.group->GroupName;
  const std::string names[] = {
      UniqueSheetName(name, encoding, used),
      UniqueSheetName(name + platform::FromUtf8(" времена", encoding), encoding, used),
      UniqueSheetName(name + platform::FromUtf8(" потери", encoding), encoding, used),
  };
  AddGroupSheets(application, *exported.grid, eventTitle, GroupHeading(*exported.group), exported.table,
                 exported.losses, names);
}

}  // namespace

std::optional<std::string> ExportGroupsToWorkbook(platform::automation::Application& application,
                                                  const std::vector<ExportedGroup>& groups,
                                                  const std::string& eventTitle) {
  try {
    application.SetVisible(false);
    application.WorkBooks().Add();
    std::vector<std::string> used;
    bool first = true;
    for (const ExportedGroup& exported : groups) AddOneGroup(application, exported, eventTitle, used, first);
    application.SetVisible(true);
  } catch (const std::exception& error) {
    return ExportFailureMessage(error, formats::MessageLanguage::kRussian);
  }
  return std::nullopt;
}

std::optional<std::string> ExportEveryGroupToWorkbook(platform::automation::Application& application,
                                                      const std::vector<GroupInfo>& groups,
                                                      const std::vector<GroupTable>& tables,
                                                      const std::string& eventTitle,
                                                      formats::MessageLanguage language) {
  const std::size_t count = std::min(groups.size(), tables.size());
  try {
    application.SetVisible(false);
    application.WorkBooks().Add();
    std::vector<std::string> used;
    bool first = true;
    // One group's grids at a time: made, written and gone before the next group's are made.
    for (std::size_t g = 0; g < count; ++g) {
      // The losses sheet with each total's interval, as the one-group workbook has it; made
      // first, so that its analysis is gone before the group's times grid is made.
      const GridContents losses =
          FillLossSheet(tables[g], AnalyseGroupTable(tables[g]), RunnerOrder(tables[g]), application.TextEncoding());
      const GridContents grid = FillGroupGrid(tables[g]);
      AddOneGroup(application, {&groups[g], &grid, &tables[g], &losses}, eventTitle, used, first);
    }
    application.SetVisible(true);
  } catch (const std::exception& error) {
    return ExportFailureMessage(error, language);
  }
  return std::nullopt;
}

std::string ExportFailurePrefix(formats::MessageLanguage language) {
  if (language == formats::MessageLanguage::kEnglish) return "the export to the workbook failed: ";
  return platform::Utf8ToCp1251("Ошибка при экспорте в Excel: ");
}

std::optional<std::string> ExportGridToWorkbook(platform::automation::Application& application,
                                                const GridContents& grid, const std::string& eventTitle,
                                                const GroupInfo& group, const GroupTable* table,
                                                const GridContents* losses, const GridContents* hotSpots,
                                                formats::MessageLanguage language) {
  const std::string heading = GroupHeading(group);
  try {
    FillWorkbook(application, grid, eventTitle, heading, table, losses, hotSpots);
  } catch (const std::exception& error) {
    return ExportFailureMessage(error, language);
  }
  return std::nullopt;
}

}  // namespace tavrino
