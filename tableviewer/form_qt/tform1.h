#pragma once
// Tavrino's one window: the Open, Export and Exit buttons, the list of groups and the grid.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/formats/event.h"
#include "data/formats/notes.h"
#include "data/analysis/hot_spots.h"
#include "platform/core/text_encoding.h"
#include "platform/forms_qt/form.h"
#include "platform/forms_qt/string_grid.h"
#include "tableviewer/core/cell_colours.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/grid_contents.h"
#include "tableviewer/core/group_info.h"
#include "tableviewer/core/group_table.h"
#include "tableviewer/core/runner_sort.h"

class QAction;
class QPushButton;
class QMenu;
class QLineEdit;
class QPainter;
class QRect;

namespace platform::automation {
class Application;
class DesktopConnector;
struct DeliveredWorkbook;
}  // namespace platform::automation

namespace platform {
class Button;
class Label;
class ListBox;
class Panel;
class Picture;
class Splitter;
class StringGrid;
}  // namespace platform

namespace tavrino {

/// The main window. It owns the program's state from start-up to exit: the groups, the
/// event title and the tables of the last file read, and the grid of the group shown.
class TForm1 : public platform::Form {
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  /// Chooses a file, reads its groups and tables, and lists the groups.
  void OpenButtonClick();
  /// Reads a file as Open does once the user has chosen it (failures reported the same
  /// way); for a file given on the command line or dropped on the window.
  void LoadChosenFile(const QString& path);
  /// Shows the group selected in the list (by mouse or keyboard) in the grid.
  void GrListBoxClick();
  /// Closes the window, which ends the program.
  void ExitButtonClick();
  /// Colours a time cell by its place, after the grid's ordinary drawing of it.
  void StringGridDrawCell(int column, int row, const QRect& rect, unsigned state, QPainter& painter);
  /// On press and release of the left or right button, selects the runner under the pointer.
  void StringGridMouseDown(Qt::MouseButton button, int column, int row);
  /// Copies the shown group into a new workbook (tform1_excel.cpp).
  void ExcelButtonClick();
  /// At the program's end, lets go of the spreadsheet application (tform1_excel.cpp).
  void FormDestroy();
  /// Switches the grid between times and losses (tform1_losses.cpp).
  void LossButtonClick();
  /// Switches the grid between times and the time behind (tform1_losses.cpp).
  void BehindButtonClick();
  /// Lists the file's data-quality notes in a message box (tform1_find.cpp).
  void NotesButtonClick();
  /// Shows the line that counts Notes («3 замечания»), or hides it when there are none.
  void ShowNotesButton();
  /// Opens the window of the shown group's legs by mistake rate (tform1_hot_spots.cpp),
  /// from the grid's context menu or Ctrl+L.
  void ShowHotSpots();
  /// The hot spots of the shown group's legs, pooled over the event (empty before a group).
  std::vector<analysis::HotSpot> ShownHotSpots() const;
  /// A click on the header of column: a leg sorts the group by its time (again: the other
  /// way round), the name restores the file's order, the result the order by result
  /// (tform1_find.cpp).
  void StringGridHeaderClick(int column);
  /// Ctrl+F: shows the find box (tform1_find.cpp).
  void FindShortcut();
  /// Enter in the find box: selects the next runner whose name holds its text, in any group.
  void FindNextRunner();

  // Commands beyond the buttons (tform1_commands.cpp).
  /// Puts the selected runners' rows, with the header row, on the clipboard as
  /// tab-separated text and as an HTML table with the grid's colours.
  void CopySelectedRunners();
  /// Shows the print preview of the shown group, landscape, whose Print button brings the
  /// print dialog.
  void PrintGroup();
  /// Saves the loaded file as one self-contained web page (Ctrl+Shift+S).
  void SaveWebPage();
  /// The same for every group of the file, each from a new page, in one print job.
  void PrintAllGroups();
  /// Copies every group into one new workbook, in list order (tform1_excel.cpp).
  void ExportAllGroups();
  /// Selects every runner of the shown group (Ctrl+A).
  void SelectAllRunners();
  /// Marks the club of the selected runner: its runners' rows are highlighted in every
  /// group; again on a runner of the marked club, or on one without a club, unmarks it.
  void MarkClubOfSelectedRunner();
  /// The club whose runners are marked, empty when none (the file's encoding).
  const std::string& MarkedClub() const { return m_markedClub; }
  /// The about box: what the program shows and its keys.
  void ShowAbout();

  /// The texts and places of the group shown in the grid (empty before the first group).
  const GridContents& ShownGridContents() const { return *m_shownGrid; }
  /// The losses view of the group shown, made when first asked for (tform1_losses.cpp).
  const GridContents& ShownLossContents();
  /// Whether the grid shows losses rather than times.
  bool ShowingLosses() const { return m_showLosses; }
  /// Whether the grid shows the time behind rather than times.
  bool ShowingBehind() const { return m_showBehind; }
  /// The cells the grid shows now: times, losses or time behind.
  const GridContents& ShownViewContents() const { return *m_viewGrid; }
  /// The table rows of the shown group in the order shown.
  const std::vector<int>& ShownOrder() const { return m_order; }
  /// The event title of the file read last (Windows-1251).
  const std::string& EventTitleText() const { return EventTitle; }
  /// The position selected in the list of groups, −1 when none.
  int SelectedGroupIndex() const;
  /// The group selected in the list, or null when none is.
  const tavrino::GroupInfo* SelectedGroup() const;
  /// The widget that owns message boxes.
  QWidget* MessageOwner() { return this; }

  // The program's state.
  std::vector<tavrino::GroupInfo> Groups;
  std::string EventTitle;
  /// The encoding of the texts above: Windows-1251 for a QLX file, UTF-8 for the others.
  platform::TextEncoding TextEncoding = platform::TextEncoding::kCp1251;
  std::vector<tavrino::GroupTable> GroupTables;
  /// What the reader of the file skipped, repaired or found odd.
  std::vector<formats::Note> Notes;
  /// Per group, its course's control codes where the file gives them (LoadedEvent::ControlCodes).
  std::vector<std::vector<std::string>> ControlCodes;
  /// A file of another format: the event read and where each group comes from in it, kept
  /// for the web page (LoadedEvent::source, LoadedEvent::GroupSources).
  std::shared_ptr<const formats::Event> SourceEvent;
  std::vector<tavrino::GroupSource> GroupSources;
  std::shared_ptr<platform::automation::Application> ExcelApp;

  // The controls, in their order of declaration.
  platform::StringGrid* StringGrid = nullptr;
  platform::ListBox* GrListBox = nullptr;
  platform::Panel* Panel1 = nullptr;
  platform::Button* ExitButton = nullptr;
  platform::Button* OpenButton = nullptr;
  platform::Splitter* Splitter1 = nullptr;
  platform::Button* ExcelButton = nullptr;
  platform::Label* StaticText = nullptr;
  platform::Picture* Image = nullptr;
  platform::Button* LossButton = nullptr;
  platform::Button* BehindButton = nullptr;
  QPushButton* NotesButton = nullptr;  ///< «3 замечания» below the grid; hidden without notes
  QAction* HotSpotAction = nullptr;    ///< the shown group's legs by mistake rate, in the grid's menu
  QLineEdit* FindEdit = nullptr;
  QMenu* GridMenu = nullptr;  ///< the grid's context menu: copy, export, print

 private:
  void CreateControls();
  void ShowNoFile();
  void SetColumnWidths(int columnCount);
  void CreateCommands();
  void UpdateGroupCommands();
  std::pair<int, int> SelectedRunnerRows() const;
  void ReportSavedWorkbook(platform::automation::DesktopConnector& connector,
                           const platform::automation::DeliveredWorkbook& delivered);
  /// Hands the grid the cells of the view chosen (times or losses) and sizes its columns.
  void ShowCellsOfView();
  void CreateLossControls();
  /// Shows the losses view, the time-behind view or (neither) the times.
  void SetView(bool losses, bool behind);
  void CreateHotSpotControls();
  void CreateFindControls();
  /// Fills both views of the shown group in m_order and shows the one chosen, the
  /// selected runners staying selected.
  void RefillShownGroup();
  /// The table rows of the runners selected in the grid.
  std::vector<int> SelectedTableRows() const;
  /// The workbook's file for an export: asked of the user when the workbook goes to the
  /// desktop, named «<title> - <group>.xlsx» in the last folder saved to. Nothing when the
  /// user cancels.
  std::optional<QString> ChooseWorkbookPath(const QString& baseName);
  /// «<title> - <group>», the group alone without a title: the name of a saved workbook or
  /// printed file.
  QString DocumentName(const tavrino::GroupInfo* group) const;
  /// Whether the grid row (1 or more) shows a runner of the marked club.
  bool IsMarkedRow(int gridRow) const;
  /// Whether the grid row (1 or more) shows a runner picked by Ctrl+click.
  bool IsPickedRow(int gridRow) const;

  QString m_initialDir;  ///< where the open dialog starts
  std::shared_ptr<GridContents> m_shownGrid;
  std::shared_ptr<GridContents> m_lossGrid;  ///< null until the losses of the group are asked for
  std::shared_ptr<GridContents> m_viewGrid;  ///< the cells the grid shows
  bool m_showLosses = false;
  bool m_showBehind = false;
  std::string m_markedClub;
  std::vector<int> m_pickedRows;  ///< table rows added to the selection by Ctrl+click
  /// The runners' selection as last set or painted: the grid moves its own selection to a
  /// Ctrl+clicked cell before the window hears of the click.
  platform::GridRect m_runnerSelection;
  QString m_saveDir;           ///< where the last workbook was saved; the open file's folder before
  tavrino::RunnerSort m_sort;  ///< the shown group's order
  std::vector<int> m_order;    ///< table rows in the order shown
  std::optional<tavrino::RunnerPosition> m_lastFound;
  int m_shownGroup = -1;
  QAction* m_copyAction = nullptr;
  QAction* m_exportAction = nullptr;
  QAction* m_printAction = nullptr;
  QAction* m_webPageAction = nullptr;
  QString m_loadedPath;  ///< the file shown, for the web page; empty when none
  QAction* m_printAllAction = nullptr;
  QAction* m_exportAllAction = nullptr;
  QAction* m_markClubAction = nullptr;
  bool m_destroyed = false;
};

}  // namespace tavrino
