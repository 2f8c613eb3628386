#include "tableviewer/export/excel_export.h"

#include <cerrno>
#include <exception>

#include "data/formats/read_messages.h"
#include "platform/automation/error.h"
#include "platform/core/text_encoding.h"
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

void FillWorkbook(platform::automation::Application& application, const GridContents& grid,
                  const std::string& eventTitle, const std::string& heading, const GroupTable* table,
                  const GridContents* losses) {
  application.SetVisible(false);
  application.WorkBooks().Add();
  FillSheet(application, grid, eventTitle, heading, PlaceFontColor);
  if (table) {
    ArrangeGridSheet(application);
    AddDurationsSheet(application, *table);
  }
  if (losses) {
    application.AddWorksheet();
    // In the encoding of the texts the application is given, like the grid's.
    application.ActiveSheet().SetName(platform::FromUtf8(kLossSheetName, application.TextEncoding()));
    FillSheet(application, *losses, eventTitle, heading, LossFontColor);
  }
  application.SetVisible(true);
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

std::string StartFailureMessage() { return platform::Utf8ToCp1251("Ошибка при запуске Excel"); }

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

std::string ExportFailurePrefix() { return platform::Utf8ToCp1251("Ошибка при экспорте в Excel: "); }

std::optional<std::string> ExportGridToWorkbook(platform::automation::Application& application,
                                                const GridContents& grid, const std::string& eventTitle,
                                                const GroupInfo& group, const GroupTable* table,
                                                const GridContents* losses) {
  const std::string heading = GroupHeading(group);
  try {
    FillWorkbook(application, grid, eventTitle, heading, table, losses);
  } catch (const platform::automation::Error& error) {
    // A reason the system gave is said in Russian words, as the rest of the message.
    if (error.SystemError() != 0) {
      // A file being made is missing only when its folder is.
      const std::string reason =
          error.SystemError() == ENOENT
              ? std::string("папка не найдена")
              : formats::SystemErrorReason(error.SystemError(), formats::MessageLanguage::kRussian);
      return ExportFailurePrefix() + platform::Utf8ToCp1251("не удалось записать файл: " + reason);
    }
    return ExportFailurePrefix() + error.what();
  } catch (const std::exception& error) {
    // Anything else that stops a backend (memory running out, say) ends the export the
    // same way, and never the program.
    return ExportFailurePrefix() + error.what();
  }
  return std::nullopt;
}

}  // namespace tavrino
