#pragma once
// The spreadsheet application's automation object model, as far as the export uses it:
// the application, its workbooks, the active worksheet, cells and ranges with their font,
// and the worksheet's columns. The objects below the application are light handles that
// live for one statement; every property set or method call made through them reaches the
// backend as one Call. A call the backend cannot carry out throws Error, whose message
// begins with the statement, e.g. "Cells(8,3).Font.Color = 255: the application has quit".

#include <string>
#include <string_view>

#include "platform/core/text_encoding.h"
#include "platform/automation/call.h"
#include "platform/automation/error.h"

namespace platform::automation {

class Application;

/// The font of a cell or range (`Font`).
class Font {
 public:
  /// `Bold`: 1 for bold, 0 for regular.
  void SetBold(int bold);
  /// `Size`: the point size as text, e.g. "14".
  void SetSize(const std::string& points);
  /// `Color`: the text colour as a blue-green-red integer (255 is red, 32768 is green).
  void SetColor(int bgr);

 private:
  friend class Range;
  Font(Application& application, Target target) : m_application(application), m_target(target) {}
  Application& m_application;
  Target m_target;
};

/// A cell (`Cells`(row, column)) or a rectangle of cells (`Range`(cell, cell)).
class Range {
 public:
  /// `Font`.
  Font GetFont() const { return Font(m_application, m_target); }
  /// `Value`: the cell's text, Windows-1251; always stored as text, never as a formula or number.
  void SetValue(std::string_view text);
  /// `Value`: a number, e.g. a duration in days to be shown by a time format.
  void SetNumber(double number);
  /// `HorizontalAlignment` of this cell alone (the numbers of Column::SetHorizontalAlignment).
  void SetHorizontalAlignment(int alignment);
  /// `FreezePanes` at this cell: the rows above it and the columns left of it stay in view.
  void FreezePanes();

 private:
  friend class Application;
  friend class Worksheet;
  Range(Application& application, Target target) : m_application(application), m_target(target) {}
  Application& m_application;
  Target m_target;
};

/// One column of the active worksheet (`Columns.Item`(n)).
class Column {
 public:
  /// `Autofit`: widens or narrows the column to its longest text.
  void Autofit();
  /// `HorizontalAlignment`: 4 aligns the column's cells to the right.
  void SetHorizontalAlignment(int alignment);
  /// `NumberFormat`: how the column shows numbers, e.g. "[h]:mm:ss".
  void SetNumberFormat(const std::string& format);

 private:
  friend class Columns;
  Column(Application& application, int column) : m_application(application), m_column(column) {}
  Application& m_application;
  int m_column;
};

/// The columns of the active worksheet (`Columns`).
class Columns {
 public:
  /// `Item`(n): column n, 1-based. Throws Error for a column the worksheet cannot have.
  Column Item(int column) const;

 private:
  friend class Worksheet;
  explicit Columns(Application& application) : m_application(application) {}
  Application& m_application;
};

/// The print settings of the active worksheet (`ActiveSheet.PageSetup`).
class PageSetup {
 public:
  /// `Orientation`: 1 portrait, 2 landscape.
  void SetOrientation(int orientation);
  /// `FitToPagesWide`: the sheet is scaled to this many pages across.
  void SetFitToPagesWide(int pages);
  /// `PrintTitleRows`: rows repeated on every page, e.g. "$1:$6".
  void SetPrintTitleRows(const std::string& rows);
  /// `PrintTitleColumns`: columns repeated on every page, e.g. "$A:$A".
  void SetPrintTitleColumns(const std::string& columns);

 private:
  friend class Worksheet;
  explicit PageSetup(Application& application) : m_application(application) {}
  Application& m_application;
};

/// The active worksheet (`ActiveSheet`).
class Worksheet {
 public:
  /// `Name`: the sheet's tab, at most 31 characters.
  void SetName(const std::string& name);
  /// `PageSetup`.
  PageSetup GetPageSetup() const { return PageSetup(m_application); }
  /// `Range`(cell, cell): the rectangle with these two cells (or ranges) at its corners.
  Range GetRange(const Range& corner, const Range& otherCorner) const;
  /// `Columns`.
  Columns GetColumns() const { return Columns(m_application); }

 private:
  friend class Application;
  explicit Worksheet(Application& application) : m_application(application) {}
  Application& m_application;
};

/// The application's workbooks (`WorkBooks`).
class Workbooks {
 public:
  /// `Add`: a new workbook, which becomes the active one.
  void Add();

 private:
  friend class Application;
  explicit Workbooks(Application& application) : m_application(application) {}
  Application& m_application;
};

/// The spreadsheet application (`Excel.Application`). Obtained through a Connector; the
/// backends derive from it and carry out the statements in Invoke.
class Application {
 public:
  /// How this handle was obtained: attached to an application that was already running
  /// (perhaps the user's own), or started by us. Not an automation member; it tells the
  /// program whether the application is its own to quit.
  enum class Origin { kAttached, kStarted };

  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Origin HowObtained() const { return m_origin; }
  /// The encoding of the texts the next statements carry: Windows-1251 unless the program
  /// says otherwise (a results file of another format gives UTF-8). Not an automation
  /// member; a workbook keeps the encoding it was added with.
  void SetTextEncoding(platform::TextEncoding encoding) { m_textEncoding = encoding; }
  platform::TextEncoding TextEncoding() const { return m_textEncoding; }

  /// `Visible`.
  void SetVisible(bool visible);
  /// `WorkBooks`.
  Workbooks WorkBooks() { return Workbooks(*this); }
  /// `ActiveSheet`.
  Worksheet ActiveSheet() { return Worksheet(*this); }
  /// `Worksheets.Add`: a new worksheet after the others, which becomes the active one.
  void AddWorksheet();
  /// `Cells`(row, column) of the active worksheet, 1-based. Throws Error for a cell the
  /// worksheet cannot have.
  Range Cells(int row, int column);
  /// `DisplayAlerts`: whether the application asks the user before it discards anything.
  void SetDisplayAlerts(bool alerts);
  /// `Quit`.
  void Quit();

  /// Carries out one statement through the backend; on failure throws Error with the
  /// statement in front of the backend's reason. The handles above come through here.
  void Perform(const Call& call);

  /// The largest row and column numbers a worksheet has.
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;

 protected:
  explicit Application(Origin origin) : m_origin(origin) {}
  /// Carries out one statement; throws Error with the reason when it cannot.
  virtual void Invoke(const Call& call) = 0;

 private:
  Origin m_origin;
  platform::TextEncoding m_textEncoding = platform::TextEncoding::kCp1251;
};

}  // namespace platform::automation
