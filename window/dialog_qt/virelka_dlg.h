#pragma once
// Virelka's main window: course, group and runner choice, the chart, the status bar
// readouts, opening files and remembering their folder.

#include <QIcon>
#include <QLabel>
#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/picture_qt/chart_picture.h"
#include "chart/widget_qt/split_chart.h"
#include "data/analysis/leg_analysis.h"
#include "window/model/runner_record.h"
#include "platform/dialogs_qt/combo_box.h"
#include "platform/dialogs_qt/dialog.h"
#include "window/comparison/chart_assembly.h"
#include "window/comparison/comparison_set.h"
#include "window/dialog_qt/dlg_status_bar.h"
#include "window/dialog_qt/group_button_ids.h"
#include "window/dialog_qt/last_dir_store.h"

namespace virelka {

/// The system menu entry that opens the about box.
inline constexpr int IDM_ABOUTBOX = 0x0010;
inline constexpr int IDM_SAVEWEBPAGE = 0x0020;

/// The main dialog (template 102), run modeless. Its fields are public like the data
/// members of a framework dialog; handlers run on the user-interface thread only.
class CVirelkaDlg : public platform::Dialog {
  Q_OBJECT
 public:
  CVirelkaDlg();
  ~CVirelkaDlg() override;

  // Course, groups and runners.
  /// Refills the course picker from the loaded catalogue; selects its first entry next.
  void FillCourseList();
  /// The current course := the course picker's selected entry; then the group buttons
  /// and the chart.
  void SelectCourse();
  /// Captions, shows or hides the eleven toggle buttons for the current course.
  void ShowGroupButtons();
  /// The check state of toggle slot 0 … 10, else 0.
  int IsGroupOn(int slot) const;
  /// Rebuilds the comparison set and the three runner pickers.
  void BuildComparisonSet();
  /// Hands the course and the three picked runners to the chart; repaints the strips.
  void UpdateChart();
  void OnSelchangeCourse();
  void OnGroupClicked();
  void OnSelchangeRunner();
  /// The behind mode's reference picker changed: the chart measures from the new one.
  void OnSelchangeReference();

  // Layout.
  /// Takes the layout numbers from the created controls.
  void MeasureLayout();
  /// Places the chart between the strips and the status bar for a client size.
  void PlaceChart(int cx, int cy);
  void OnModeClicked();

  // Files.
  void OnOpenFile();
  /// Loads a file as Open does once the user has chosen it (its folder remembered, a
  /// failure reported); for a file given on the command line or dropped on the window.
  void LoadChosenFile(const QString& path);

  // Keyboard commands: Ctrl+C, Ctrl+S, Ctrl+P, F1, Ctrl+Q.
  /// Puts the chart on the clipboard as an image.
  void OnCopyChart();
  /// Asks for a file and saves the chart there as PNG or SVG.
  void OnSaveChart();
  /// Prints the chart through the print preview and dialog.
  void OnPrintChart();
  void OnSaveWebPage();
  /// Shows the about box, as the system menu's entry does.
  void OnAbout();
  /// Ends the program the way the close box does, remembered folder saved.
  void OnQuit();
  /// An arrow key on a group toggle moves the focus to the toggle before or after it;
  /// true when the key was one of the four arrows.
  bool MoveFocusAmongToggles(QWidget* toggle, QEvent* event);

  /// Lists the loaded file's notes in a message box, in the user's language.
  void OnNotesClicked();

  // Status bar readouts.
  void OnUpdateLegPane(platform::CommandUpdate* pane);
  void OnUpdateTimePane(platform::CommandUpdate* pane);
  QIcon OnQueryDragIcon() const { return m_hIcon; }

  /// Runner picker 0, 1, 2 (controls 1000, 1001, 1002).
  platform::ComboBox* RunnerPicker(int k) const;

  platform::ComboBox* m_cbRunner[3] = {};  ///< attached to 1002, 1001, 1000
  platform::ComboBox* m_cbCourse = nullptr;
  int m_nCoursePick = -1;
  int m_nGroupOn[kGroupSlots] = {};
  int m_nRunnerPick[3] = {-1, -1, -1};
  int m_nChartMode = 0;  ///< 0 cumulative, 1 each leg, 2 behind
  QIcon m_hIcon;
  CSplitChart m_wndChart;
  CDlgStatusBar m_wndStatusBar;
  CLastDirStore m_lastDir;
  std::array<int, kGroupSlots> m_nGroupButtonId = kGroupButtonIds;
  std::string m_strGroupName[kGroupSlots];  ///< Windows-1251
  int m_nCourse = -1;
  std::vector<RunnerRecord> m_comparisonSet;
  std::optional<analysis::LossAnalysis> m_setLosses;  ///< of m_comparisonSet's runners, made when first needed
  BehindReference m_behindReference = BehindReference::kIdeal;
  QLabel* m_lblNotes = nullptr;  ///< "3 notes" beside the group toggles; hidden without notes
  int m_nMarginX = 5, m_nMarginY = 5;
  int m_nMinTrackWidth = 100, m_nMinTrackHeight = 100;
  int m_nMinClientWidth = 100, m_nMinClientHeight = 100;
  int m_nBlockWidth = 100, m_nBlockHeight = 100;
  int m_nStatusHeight = 10;
  int m_nGap = 5;
  QRect m_rcSwatch[3];

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;
  void OnSysCommand(int id, int param) override;
  bool OnNotify(int id, platform::Notification code) override;
  bool OnCommandUpdate(int id, platform::CommandUpdate& cmdUI) override;
  void OnPaint(QPainter& painter) override;
  void OnSize(int cx, int cy) override;
  void OnGetMinMaxInfo(platform::MinMaxInfo& info) override;
  bool WindowProc(QEvent* event) override;

 private:
  /// The sequence after every load, good or failed.
  void ResetToLoadedFile();
  /// Shortcuts, keyboard reach of the mode switch and toggles, tool tips.
  void InstallCommands();
  /// No course to show (a failed load, a file without groups): every toggle, picker,
  /// the chart and the readouts empty.
  void EmptyControls();
  /// Group toggle slot shown and usable with text, or hidden, disabled and without text.
  void ShowGroupButton(int slot, bool shown, const QString& text);
  /// Tool tips with the whole texts of the toggles and pickers that cut them off.
  void UpdateToolTips();
  /// Hands the chart the behind mode's reference and the chosen runners' mistake marks
  /// (virelka_dlg_analysis.cpp).
  void ShowAnalysisOnChart(const ChartRunners& runners);
  /// The notes line: its text for the loaded file's notes, beside the last shown toggle.
  void ShowNotesLine();
  /// Copy, save and print are offered only while the chart shows a runner.
  void UpdateChartCommands();
  /// The title and legend of the chart's pictures: the window's caption, the course and
  /// the mode, and who is who.
  PictureTexts ChartTexts() const;
  /// The behind mode's readout for the status bar: control, runner and time behind the
  /// reference under the cursor; empty when there is none.
  QString BehindReadout() const;
};

}  // namespace virelka
