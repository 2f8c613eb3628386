// The main window's keyboard commands and the chart's copy, save and print, plus what
// keeps the controls readable and reachable: tool tips, focus, emptying after a failure.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShortcut>

#include "chart/plot/format_min_sec.h"
#include "data/formats/notes.h"

#include "window/model/result_file.h"
#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/dialogs_qt/application.h"
#include "platform/print_qt/print_preview.h"
#include "platform/dialogs_qt/translations.h"
#include "platform/text_qt/qt_text.h"
#include "window/dialog_qt/chart_export.h"
#include "window/dialog_qt/clipped_tool_tips.h"
#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_resources.h"

namespace virelka {

namespace {

// Hands the arrow keys of a group toggle to the dialog before the button sees them (a
// button would move the focus along the whole tab chain). The toggles still get events
// while the dialog's base classes destroy them, after the dialog itself is gone: the cast
// through the meta-object finds no CVirelkaDlg then, and the event passes on.
class ToggleArrowFilter : public QObject {
 public:
  // The dialog is the filter's parent: that ties their lifetimes together and is how eventFilter
  // finds the dialog again.
  explicit ToggleArrowFilter(CVirelkaDlg* dialog) : QObject(dialog) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<CVirelkaDlg*>(parent());
    // Returning true stops the event before the toggle sees it. The widget test is what makes the
    // static_cast below valid.
    return dialog != nullptr && watched->isWidgetType() &&
           dialog->MoveFocusAmongToggles(static_cast<QWidget*>(watched), event);
  }
};

struct Command {
  QKeySequence keys;
  // UpdateChartCommands finds three of the shortcuts by this name, so a name changed in the table
  // must be changed there too.
  const char* objectName;
  void (CVirelkaDlg::*handler)();
};

}  // namespace

// Needs the controls and the chart to exist, and must run once: a second set of shortcuts on the
// same keys would make them ambiguous, and Qt would then stop sending activated for them.
void CVirelkaDlg::InstallCommands() {
  const Command commands[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_O), "openShortcut", &CVirelkaDlg::OnOpenFile},
      {QKeySequence(Qt::CTRL | Qt::Key_Q), "quitShortcut", &CVirelkaDlg::OnQuit},
      {QKeySequence(Qt::Key_F1), "aboutShortcut", &CVirelkaDlg::OnAbout},
      {QKeySequence(Qt::CTRL | Qt::Key_C), "copyShortcut", &CVirelkaDlg::OnCopyChart},
      {QKeySequence(Qt::CTRL | Qt::Key_S), "saveShortcut", &CVirelkaDlg::OnSaveChart},
      {QKeySequence(Qt::CTRL | Qt::Key_P), "printShortcut", &CVirelkaDlg::OnPrintChart},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "webPageShortcut", &CVirelkaDlg::OnSaveWebPage},
  };
  for (const Command& command : commands) {
    // Made a direct child of the dialog, which is where UpdateChartCommands searches.
    auto* shortcut = new QShortcut(command.keys, this);
    shortcut->setObjectName(QString::fromLatin1(command.objectName));
    connect(shortcut, &QShortcut::activated, this, command.handler);
  }
  // No runner is on the chart yet, so copy, save and print start disabled. Calls made before this
  // point found no shortcuts and did nothing.
  UpdateChartCommands();
  // Tab reaches the mode switch (the arrow keys then move between its three buttons) and
  // every group toggle (Space turns it on or off).
  for (int id : {IDC_CUMULATIVE, IDC_EACH_LEG, IDC_BEHIND}) {
    if (QWidget* radio = Item(id)) radio->setFocusPolicy(Qt::StrongFocus);
  }
  auto* arrows = new ToggleArrowFilter(this);
  for (int id : m_nGroupButtonId) {
    if (QWidget* toggle = Item(id)) {
      toggle->setFocusPolicy(Qt::StrongFocus);
      // One filter object serves the whole row, since it is told which toggle each event was meant
      // for.
      toggle->installEventFilter(arrows);
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (platform::ComboBox* picker = RunnerPicker(k)) {
      // Whether a picker's text is cut off depends on the entry it shows, so the tool tips are
      // worked out anew with each change of selection.
      connect(picker, &QComboBox::currentIndexChanged, this, &CVirelkaDlg::UpdateToolTips);
    }
  }
}

// Looks up the toggle's slot and walks from there in the arrow's direction to the next toggle that
// can take the focus. With slots 0 to 2 shown, Right on slot 2 passes over the hidden ones, runs
// off the end and still returns true, so that the button does not move the focus elsewhere itself.
// Events other than a plain arrow key press return false and go on to the button.
bool CVirelkaDlg::MoveFocusAmongToggles(QWidget* toggle, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  int step = 0;
  if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up) step = -1;
  if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down) step = 1;
  // An arrow held with a modifier, such as Ctrl+Left, is left to the button.
  if (step == 0 || key->modifiers() != Qt::NoModifier) return false;
  int slot = 0;
  while (slot < kGroupSlots && Item(m_nGroupButtonId[slot]) != toggle) ++slot;
  // The widget is not one of the toggles.
  if (slot == kGroupSlots) return false;
  for (int next = slot + step; next >= 0 && next < kGroupSlots; next += step) {
    QWidget* other = Item(m_nGroupButtonId[next]);
    if (other != nullptr && other->isVisible() && other->isEnabled()) {
      other->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return true;  // at either end the focus stays
}

// Has to run after the texts change, because the check compares the text now shown with the room
// it has.
void CVirelkaDlg::UpdateToolTips() {
  for (int id : m_nGroupButtonId) {
    if (auto* toggle = qobject_cast<QAbstractButton*>(Item(id))) ToolTipIfClipped(*toggle);
  }
  for (int k = 0; k < 3; ++k) {
    if (platform::ComboBox* picker = RunnerPicker(k)) ToolTipIfClipped(*picker);
  }
  if (m_cbCourse != nullptr) ToolTipIfClipped(*m_cbCourse);
}

// Clears fields as well as controls: the caller's UpdateData(false) would otherwise write the old
// toggles and picks back. The chart is cleared before the strips are repainted and the commands
// updated, since both ask it whether it has a runner.
void CVirelkaDlg::EmptyControls() {
  for (int s = 0; s < kGroupSlots; ++s) {
    m_strGroupName[s].clear();
    m_nGroupOn[s] = 0;
    ShowGroupButton(s, false, QString());
  }
  m_comparisonSet.clear();
  for (int k = 0; k < 3; ++k) {
    if (platform::ComboBox* picker = RunnerPicker(k)) picker->Clear();
    m_nRunnerPick[k] = -1;
  }
  m_wndChart.Clear();
  for (const QRect& strip : m_rcSwatch) update(strip);
  UpdateChartCommands();
  // These are positions in the order given to SetPanes: 1 is the leg pane and 2 the time pane.
  // Pane 0 is left to OnUpdateTimePane.
  m_wndStatusBar.SetPaneText(1, QString());
  m_wndStatusBar.SetPaneText(2, QString());
}

namespace {

// Any interface language other than Russian gets the English notes.
formats::NoteLanguage NoteLanguageOfUser() {
  return platform::InterfaceLanguage() == platform::ResourceLanguage::kRussian ? formats::NoteLanguage::kRussian
                                                                               : formats::NoteLanguage::kEnglish;
}

// Minutes without padding, "+1:23" or "-0:05".
QString SignedMinSec(std::int64_t seconds) {
  // Splitting works on the size alone, with the sign put in front. Dividing -5 directly would give
  // 0 minutes, losing the sign, and a remainder of -5; this way it reads as minus 0:05. 83 gives
  // +1:23, and zero counts as positive, +0:00.
  const std::int64_t size = seconds < 0 ? -seconds : seconds;
  return QStringLiteral("%1%2:%3")
      .arg(seconds < 0 ? QStringLiteral("\u2212") : QStringLiteral("+"))
      .arg(size / 60)
      .arg(size % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Shows the note count as a link, or hides the label when no file is loaded or the file has no
// notes. The place depends on which toggles are shown, so it is called again whenever
// ShowGroupButtons changes them.
void CVirelkaDlg::ShowNotesLine() {
  if (m_lblNotes == nullptr) return;
  const std::size_t count = theResultFile.loaded ? theResultFile.notes.size() : 0;
  if (count == 0) {
    m_lblNotes->hide();
    return;
  }
  const QString text = QString::fromStdString(formats::NoteCountText(count, NoteLanguageOfUser()));
  // The label is rich text, so the count text is escaped. The link's target is not read anywhere;
  // it is there so that a click raises linkActivated.
  m_lblNotes->setText(QStringLiteral("<a href=\"notes\">%1</a>").arg(text.toHtmlEscaped()));
  m_lblNotes->setToolTip(tr("What the reading skipped, repaired or found odd in the file: click to list it"));
  // Right of the last toggle that is shown, on the toggles' row.
  int left = m_nMarginX;
  int top = m_nMarginY;
  int height = m_lblNotes->sizeHint().height();
  QWidget* first = Item(m_nGroupButtonId[0]);
  if (first != nullptr) {
    top = first->geometry().top();
    height = first->geometry().height();
    left = first->geometry().left();
  }
  for (int id : m_nGroupButtonId) {
    const QWidget* toggle = Item(id);
    // Each shown toggle overwrites left, so the last one wins: a toggle at x 300 with width 40 and
    // a gap of 5 gives 345. isHidden is used because isVisible is false for every child while the
    // dialog itself is not on screen yet.
    if (toggle != nullptr && !toggle->isHidden()) left = toggle->geometry().right() + 1 + m_nGap;
  }
  // The width is taken after setText, so it fits the new count.
  m_lblNotes->setGeometry(left, top, m_lblNotes->sizeHint().width(), height);
  m_lblNotes->show();
}

void CVirelkaDlg::OnNotesClicked() {
  QStringList lines;
  for (const formats::Note& note : theResultFile.notes) {
    lines.push_back(QString::fromStdString(formats::NoteText(note, NoteLanguageOfUser())));
  }
  // A link activated with no notes to list opens no empty box.
  if (lines.isEmpty()) return;
  platform::ShowMessageBox(this, lines.join(QLatin1Char('\n')), platform::ApplicationName(),
                           platform::MessageIcon::kInformation);
}

// Has to be called after the chart's runners change. Opening, quitting, the about box and the web
// page are not in the list, so those shortcuts stay enabled without a runner.
void CVirelkaDlg::UpdateChartCommands() {
  const bool chart = m_wndChart.HasRunner(0) || m_wndChart.HasRunner(1) || m_wndChart.HasRunner(2);
  for (const char* name : {"copyShortcut", "saveShortcut", "printShortcut"}) {
    if (auto* shortcut = findChild<QShortcut*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
      shortcut->setEnabled(chart);
  }
}

// Gives control, runner and signed time, as in "C3 · name · +1:23". It is empty outside the behind
// mode, with the cursor away from a point, or when the point's slot has no runner. A control
// number above legCount means the finish: with legCount 12, 12 reads C12 and 13 reads F.
QString CVirelkaDlg::BehindReadout() const {
  BehindPoint point;
  if (m_wndChart.Mode() != virelka::ChartMode::kBehind || !m_wndChart.GetCursorBehind(point)) return {};
  const RunnerRecord* runner = m_wndChart.Plot().runners[point.slot];
  if (runner == nullptr) return {};
  //: The finish in the status bar's readout of the behind mode, as the chart's axis names it.
  const QString control = point.control > m_wndChart.Plot().legCount ? tr("F")
                                                                     //: Control number n in the readout.
                                                                     : tr("C%1").arg(point.control);
  // The three values go into one arg call, which replaces them in a single pass, so a "%3" inside
  // a runner's name stays as it is.
  return QStringLiteral("%1 \u00B7 %2 \u00B7 %3")
      .arg(control, platform::FromText(runner->Name(), theResultFile.textEncoding), SignedMinSec(point.seconds));
}

void CVirelkaDlg::OnCopyChart() {
  if (!m_wndChart.HasRunner(0) && !m_wndChart.HasRunner(1) && !m_wndChart.HasRunner(2)) return;
  QGuiApplication::clipboard()->setImage(ChartImage(m_wndChart, ChartTexts()));
}

// Used for copying, saving and printing, so the three carry the same wording. The title is
// whatever the window's caption says at that moment.
PictureTexts CVirelkaDlg::ChartTexts() const {
  PictureTexts texts;
  texts.title = windowTitle();
  const QString course =
      theResultFile.courses.Has(m_nCourse)
          ? platform::FromText(theResultFile.courses.Item(m_nCourse).Label(), theResultFile.textEncoding)
          : QString();
  // Despite its name, the field holds whichever runner the behind mode measures from; without one
  // the mode's text ends in an empty name.
  const RunnerRecord* reference = m_wndChart.Plot().ideal;
  const QString mode =
      m_wndChart.Mode() == virelka::ChartMode::kBehind
          //: The mode in a picture's title: the time behind the reference runner named.
          ? tr("behind %1")
                .arg(reference != nullptr ? platform::FromText(reference->Name(), theResultFile.textEncoding)
                                          : QString())
          //: The mode in a picture's title.
          : m_wndChart.Mode() == virelka::ChartMode::kEachLeg ? tr("each leg")
                                                              //: The mode in a picture's title.
                                                              : tr("cumulative times");
  // Without a course the subtitle is the mode alone, with no separator in front.
  texts.subtitle = course.isEmpty() ? mode : course + QStringLiteral(" \u00B7 ") + mode;
  texts.legend = LegendOf(m_wndChart.Plot(), theResultFile.textEncoding);
  return texts;
}

// Proposes a name, asks for the target, then writes the file. Success returns silently, while a
// refusal and a write failure both fill error and share the message at the end.
void CVirelkaDlg::OnSaveChart() {
  if (!m_wndChart.HasRunner(0) && !m_wndChart.HasRunner(1) && !m_wndChart.HasRunner(2)) return;
  const QString png = tr("PNG image (*.png)");
  const QString svg = tr("SVG drawing (*.svg)");
  const QString pdf = tr("PDF document (*.pdf)");
  platform::FileSaveRequest request;
  request.owner = this;
  request.filters = QStringList{png, svg, pdf};
  request.defaultSuffix = QStringLiteral("png");
  // Beside the results file, named after it.
  const QString folder = platform::FromPathBytes(m_lastDir.GetInitialDir());
  // completeBaseName drops only the last suffix: "day.1.csv" becomes "day.1", proposed as
  // "day.1.png".
  const QString base = theResultFile.loaded ? QFileInfo(platform::FromPathBytes(theResultFile.path)).completeBaseName()
                                            : QStringLiteral("chart");
  // No separator is added because the remembered folder keeps its final "/".
  request.initialPath = folder + base + QStringLiteral(".png");
  const std::optional<platform::FileSaveAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer) return;
  QString error;
  const ChartFileFormat format = ChartFileFormatFor(answer->path, answer->filter);
  // The results file is the user's: a picture never goes over it.
  const bool overInput =
      theResultFile.loaded && QFileInfo(answer->path) == QFileInfo(platform::FromPathBytes(theResultFile.path));
  // Tested before WriteChartFile, because by the time that runs the results could already be
  // overwritten.
  if (overInput) {
    error = tr("it is the results file being shown");
  } else if (WriteChartFile(m_wndChart, ChartTexts(), answer->path, format, error)) {
    return;
  }
  platform::ShowMessageBox(this, tr("Cannot save the chart to \"%1\": %2.").arg(answer->path, error),
                           platform::ApplicationName(), platform::MessageIcon::kExclamation);
}

void CVirelkaDlg::OnPrintChart() {
  if (!m_wndChart.HasRunner(0) && !m_wndChart.HasRunner(1) && !m_wndChart.HasRunner(2)) return;
  // The texts are captured by value when printing starts, so repeated painting for the preview and
  // the printer uses the same title and legend.
  platform::PrintWithPreview(this, windowTitle(), [this, texts = ChartTexts()](QPainter& painter, const QRect& page) {
    PaintChartPage(m_wndChart, texts, painter, page);
  });
}

// Goes through the system command so that OnSysCommand remains the one place that opens the box.
void CVirelkaDlg::OnAbout() { SendSystemCommand(IDM_ABOUTBOX); }

// Calls OnClose and not DestroyWindow, which would skip saving the remembered folder.
void CVirelkaDlg::OnQuit() { OnClose(); }

}  // namespace virelka
