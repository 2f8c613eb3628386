#include "tableviewer/export/spreadsheet_layout.h"

#include <cstdlib>
#include <string>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"

namespace tavrino {
namespace {

constexpr int kBold = 1;
constexpr int kLeftAlignment = -4131;
constexpr int kLandscape = 2;
constexpr double kSecondsPerDay = 86400.0;
const char kDurationFormat[] = "[h]:mm:ss";
// The same with the tenths of a second that some files give.
const char kTenthsDurationFormat[] = "[h]:mm:ss.0";
const char kGridSheet[] = "Сплиты";
const char kDurationsSheet[] = "Времена";

// The export's own words in the encoding of the texts the application is given.
std::string Words(const platform::automation::Application& application, const std::string& utf8) {
  return platform::FromUtf8(utf8, application.TextEncoding());
}

// A time of the table as the spreadsheet holds durations: a number of days.
void WriteDuration(platform::automation::Application& application, int row, int column, double seconds) {
  // Seconds become a fraction of a day: 2712 s (45:12) gives 2712 / 86400, about 0.0314. A missing
  // time writes nothing, since a number there would enter sums and sorting.
  if (IsPresentTime(seconds)) application.Cells(row, column).SetNumber(seconds / kSecondsPerDay);
}

void WritePlace(platform::automation::Application& application, int row, int column, int place) {
  // 0 means no place; the sign only marks a slow leg, so -4 is written as 4.
  if (place != 0) application.Cells(row, column).SetNumber(std::abs(place));
}

// Landscape, one page wide, the title rows and the names on every page.
void SetUpPrinting(platform::automation::Application& application, const std::string& titleRows) {
  platform::automation::PageSetup page = application.ActiveSheet().GetPageSetup();
  page.SetOrientation(kLandscape);
  page.SetFitToPagesWide(1);
  page.SetPrintTitleRows(titleRows);
  page.SetPrintTitleColumns("$A:$A");
}

// The grid's layout: header row 6, names in column A, the heading in C4.
void ArrangeGridLayout(platform::automation::Application& application) {
  application.Cells(7, 2).FreezePanes();
  // The leg columns are right-aligned, and a right-aligned text that is too long runs over
  // the cells on its left: over the names and results for the heading in C4.
  application.Cells(4, 3).SetHorizontalAlignment(kLeftAlignment);
  SetUpPrinting(application, "$1:$6");
}

}  // namespace

void ArrangeGridSheet(platform::automation::Application& application, const std::string* name) {
  application.ActiveSheet().SetName(name ? *name : Words(application, kGridSheet));
  ArrangeGridLayout(application);
}

void ArrangeLossSheet(platform::automation::Application& application) { ArrangeGridLayout(application); }

void AddDurationsSheet(platform::automation::Application& application, const GroupTable& table,
                       const std::string* name) {
  application.AddWorksheet();
  application.ActiveSheet().SetName(name ? *name : Words(application, kDurationsSheet));
  const int legs = table.RunnerCount() > 0 ? table.controls + 1 : 0;
  const int columns = 3 + 4 * legs;

  application.ActiveSheet().GetRange(application.Cells(1, 1), application.Cells(1, columns)).GetFont().SetBold(kBold);
  application.Cells(1, 1).SetValue(Words(application, "Участник"));
  application.Cells(1, 2).SetValue(Words(application, "Результат"));
  application.Cells(1, 3).SetValue(Words(application, "Место"));
  for (int leg = 1; leg <= legs; ++leg) {
    const int first = 4 + 4 * (leg - 1);
    const std::string number = std::to_string(leg);
    application.Cells(1, first).SetValue(Words(application, "Перегон ") + number);
    application.Cells(1, first + 1).SetValue(Words(application, "Место на перегоне ") + number);
    application.Cells(1, first + 2).SetValue(Words(application, "Время после перегона ") + number);
    application.Cells(1, first + 3).SetValue(Words(application, "Место после перегона ") + number);
  }

  int x = 2;
  for (int row : RunnerOrder(table)) {
    application.Cells(x, 1).SetValue(table.Name(row));
    const bool ranked = table.IsRanked(row);
    WriteDuration(application, x, 2, table.At(row, 1));
    if (ranked) WritePlace(application, x, 3, table.Place(row, 2));
    for (int leg = 1; leg <= legs; ++leg) {
      const int first = 4 + 4 * (leg - 1);
      // Leg 1's time is also the time after it; later legs have entries of their own.
      const std::size_t legEntry = LegTimeEntry(leg - 1);
      const std::size_t totalEntry = leg == 1 ? 3 : legEntry + 2;
      WriteDuration(application, x, first, table.At(row, legEntry));
      WriteDuration(application, x, first + 2, table.At(row, totalEntry));
      if (ranked) {
        WritePlace(application, x, first + 1, table.Place(row, legEntry + 1));
        WritePlace(application, x, first + 3, table.Place(row, totalEntry + 1));
      }
    }
    ++x;
  }

  for (int n = 1; n <= columns; ++n) application.ActiveSheet().GetColumns().Item(n).Autofit();
  const char* const format = table.tenths ? kTenthsDurationFormat : kDurationFormat;
  application.ActiveSheet().GetColumns().Item(2).SetNumberFormat(format);
  for (int leg = 1; leg <= legs; ++leg) {
    const int first = 4 + 4 * (leg - 1);
    application.ActiveSheet().GetColumns().Item(first).SetNumberFormat(format);
    application.ActiveSheet().GetColumns().Item(first + 2).SetNumberFormat(format);
  }
  application.Cells(2, 2).FreezePanes();
  SetUpPrinting(application, "$1:$1");
}

}  // namespace tavrino
