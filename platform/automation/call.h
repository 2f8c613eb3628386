#pragma once
// One automation statement as it reaches a backend: the object it acts on, the member it
// sets or calls, and the value passed.

#include <string>
#include <variant>

namespace platform::automation {

/// A worksheet cell, 1-based, as the spreadsheet application counts rows and columns.
struct CellAddress {
  int row = 0;
  int column = 0;
  bool operator==(const CellAddress&) const = default;
};

/// The object a statement acts on.
struct Target {
  enum class Kind {
    kApplication,  ///< the application itself
    kCell,         ///< Cells(row, column)
    kRange,        ///< ActiveSheet.Range(Cells(first), Cells(last))
    kColumn,       ///< ActiveSheet.Columns.Item(column)
  };
  Kind kind = Kind::kApplication;
  CellAddress first;  ///< the cell, or the range's top-left corner
  CellAddress last;   ///< the range's bottom-right corner; equals first for a cell
  int column = 0;     ///< the column of kColumn
};

/// The members of the object model that a statement sets or calls.
enum class Member {
  kVisible,              ///< application.Visible := bool
  kWorkbooksAdd,         ///< application.WorkBooks.Add
  kFontBold,             ///< cell or range .Font.Bold := int
  kFontSize,             ///< cell or range .Font.Size := text
  kFontColor,            ///< cell or range .Font.Color := int (blue-green-red)
  kValue,                ///< cell or range .Value := text, or a number
  kAutofit,              ///< column .Autofit
  kHorizontalAlignment,  ///< column .HorizontalAlignment := int
  kDisplayAlerts,        ///< application.DisplayAlerts := bool
  kQuit,                 ///< application.Quit
  kWorksheetsAdd,        ///< application.Worksheets.Add: a new last worksheet, which becomes the active one
  kSheetName,            ///< application.ActiveSheet.Name := text
  kFreezePanes,          ///< cell .FreezePanes: rows above and columns left of the cell stay in view
  kPageOrientation,      ///< application.ActiveSheet.PageSetup.Orientation := int (1 portrait, 2 landscape)
  kFitToPagesWide,       ///< application.ActiveSheet.PageSetup.FitToPagesWide := int
  kPrintTitleRows,       ///< application.ActiveSheet.PageSetup.PrintTitleRows := text ("$1:$6")
  kPrintTitleColumns,    ///< application.ActiveSheet.PageSetup.PrintTitleColumns := text ("$A:$A")
  kNumberFormat,         ///< column .NumberFormat := text ("[h]:mm:ss")
};

/// The value a statement passes, if any.
using CallValue = std::variant<std::monostate, bool, int, std::string, double>;

/// One statement.
struct Call {
  Target target;
  Member member = Member::kVisible;
  CallValue value;
};

/// The statement as one line of text, e.g. `Cells(6,1).Value = " "` or
/// `ActiveSheet.Columns.Item(3).HorizontalAlignment = 4`. Texts are quoted with `"` and `\`
/// escaped by a backslash and are otherwise left as they are (Windows-1251).
std::string DescribeCall(const Call& call);

/// The object of a statement as text, e.g. `Cells(6,1)`; empty for the application.
std::string DescribeTarget(const Target& target);

}  // namespace platform::automation
