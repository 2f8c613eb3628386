/*
 * Runs the main results window: loads a file into the global theResultFile, lets the user pick a
 * course, groups and up to three runners, and feeds them to the chart. UpdateData(true) copies the
 * controls into the fields, the handlers work on the fields, and UpdateData(false) copies the
 * fields back once the pickers are refilled. Choices flow one way: course, then group names, then
 * m_comparisonSet and the runner pickers, then the chart and its colour strips. A step run too
 * early works on the previous course's data, so a handler that changes the course or the groups
 * has to run the later steps too. Control notifications and status pane updates reach their
 * handlers through two small tables.
 */
#include "window/dialog_qt/virelka_dlg.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include "chart/plot/format_min_sec.h"
#include "window/model/result_file.h"
#include "platform/dialogs_qt/file_drop.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
#include "platform/dialogs_qt/application.h"
#include "platform/dialogs_qt/edge_painter.h"
#include "window/dialog_qt/about_dlg.h"
#include "window/dialog_qt/dialog_layout.h"
#include "window/dialog_qt/load_message.h"
#include "window/dialog_qt/screen_room.h"
#include "window/dialog_qt/virelka_resources.h"

namespace virelka {

using platform::Notification;

namespace {

// The handler table of control notifications.
struct NotifyEntry {
  Notification code;
  int firstId;
  // Inclusive, so one entry can serve a run of neighbouring ids, as the three runner pickers do; a
  // single control repeats its id in both fields.
  int lastId;
  void (CVirelkaDlg::*handler)();
};

// OnNotify takes the first entry that matches. The group toggles are absent because OnNotify
// recognises them earlier by their slot.
constexpr NotifyEntry kNotifyMap[] = {
    {Notification::kClicked, IDC_OPEN_FILE, IDC_OPEN_FILE, &CVirelkaDlg::OnOpenFile},
    {Notification::kSelChange, IDC_COURSE, IDC_COURSE, &CVirelkaDlg::OnSelchangeCourse},
    {Notification::kSelChange, IDC_RUNNER0, IDC_RUNNER2, &CVirelkaDlg::OnSelchangeRunner},
    {Notification::kClicked, IDC_CUMULATIVE, IDC_CUMULATIVE, &CVirelkaDlg::OnModeClicked},
    {Notification::kClicked, IDC_EACH_LEG, IDC_EACH_LEG, &CVirelkaDlg::OnModeClicked},
    {Notification::kClicked, IDC_BEHIND, IDC_BEHIND, &CVirelkaDlg::OnModeClicked},
    {Notification::kSelChange, IDC_BEHIND_REFERENCE, IDC_BEHIND_REFERENCE, &CVirelkaDlg::OnSelchangeReference},
};

// The command-update handlers of the status panes.
struct UpdateEntry {
  int id;
  void (CVirelkaDlg::*handler)(platform::CommandUpdate*);
};

// Pane 0 has no entry of its own; OnUpdateTimePane refreshes it along with the time pane.
constexpr UpdateEntry kUpdateMap[] = {
    {kLegPaneId, &CVirelkaDlg::OnUpdateLegPane},
    {kTimePaneId, &CVirelkaDlg::OnUpdateTimePane},
};

// Indexed by runner picker number, not by position in m_cbRunner. The strips and the picker
// entries share these colours, so a change here alters both.
const QColor kSwatchColours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};

// The right and bottom edges are exclusive: x 10 with width 50 gives right 60, where
// QRect::right() would give 59. Code that turns a LayoutRect back into a QRect therefore subtracts
// without adding one. A control that does not exist gives no rectangle.
std::optional<LayoutRect> RectOf(const platform::Dialog& dialog, int id) {
  const QWidget* item = dialog.Item(id);
  if (item == nullptr) return std::nullopt;
  const QRect r = item->geometry();
  return LayoutRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

CVirelkaDlg::CVirelkaDlg() : platform::Dialog(ResourceDialog(kMainDialogId)), m_hIcon(ProgramIcon()) {
  setObjectName(QStringLiteral("virelkaDialog"));
  // A dropped file takes the same path as one chosen with Open, so its folder is remembered and a
  // failure is reported.
  new platform::FileDropFilter(this, [this](const QString& path) { LoadChosenFile(path); });
}

CVirelkaDlg::~CVirelkaDlg() = default;

// m_cbRunner holds the pickers in reverse: picker 0 is m_cbRunner[2], which DoDataExchange binds
// to IDC_RUNNER0. Going through this method keeps callers clear of that order. Any other k gives
// null, and so does a picker not bound yet, so callers test the result.
platform::ComboBox* CVirelkaDlg::RunnerPicker(int k) const { return k >= 0 && k < 3 ? m_cbRunner[2 - k] : nullptr; }

// Serves both directions of UpdateData. Unlike m_cbRunner, m_nRunnerPick is in picker order, so
// element 0 belongs to IDC_RUNNER0. The behind mode's reference picker takes no part here;
// OnSelchangeReference reads it directly.
void CVirelkaDlg::DoDataExchange(platform::DataExchange& dx) {
  platform::BindControl(dx, IDC_RUNNER2, m_cbRunner[0]);
  platform::BindControl(dx, IDC_RUNNER1, m_cbRunner[1]);
  platform::BindControl(dx, IDC_RUNNER0, m_cbRunner[2]);
  platform::BindControl(dx, IDC_COURSE, m_cbCourse);
  platform::ExchangeComboIndex(dx, IDC_COURSE, m_nCoursePick);
  for (int s = 0; s < kGroupSlots; ++s) platform::ExchangeCheck(dx, m_nGroupButtonId[s], m_nGroupOn[s]);
  platform::ExchangeComboIndex(dx, IDC_RUNNER0, m_nRunnerPick[0]);
  platform::ExchangeComboIndex(dx, IDC_RUNNER1, m_nRunnerPick[1]);
  platform::ExchangeComboIndex(dx, IDC_RUNNER2, m_nRunnerPick[2]);
  // Names the first button of the radio group; the field receives the position within it, which
  // OnModeClicked turns into a chart mode.
  platform::ExchangeRadio(dx, IDC_CUMULATIVE, m_nChartMode);
}

// Toggles are tested first, by slot, because their ids are not in the table. False tells the
// caller that no handler here took the notification.
bool CVirelkaDlg::OnNotify(int id, Notification code) {
  if (code == Notification::kClicked && GroupSlotOfButton(id) >= 0) {
    OnGroupClicked();
    return true;
  }
  for (const NotifyEntry& entry : kNotifyMap) {
    if (entry.code == code && id >= entry.firstId && id <= entry.lastId) {
      (this->*entry.handler)();
      return true;
    }
  }
  return false;
}

bool CVirelkaDlg::OnCommandUpdate(int id, platform::CommandUpdate& cmdUI) {
  for (const UpdateEntry& entry : kUpdateMap) {
    if (entry.id == id) {
      (this->*entry.handler)(&cmdUI);
      return true;
    }
  }
  return false;
}

// The order matters: the status bar must exist and be docked before MeasureLayout reads its
// height, and MeasureLayout must run before ResizeWindow uses the minimum size. InstallCommands
// comes after the controls and the chart because it looks up the former and asks the latter for
// its runners.
bool CVirelkaDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  m_lastDir.ReadRegistry(platform::SettingsStore::User(), platform::SettingKey::kLastDir);
  if (platform::SystemMenu* menu = GetSystemMenu()) {
    menu->AppendSeparator();
    menu->AppendItem(IDM_SAVEWEBPAGE, tr("Save as web page…"));
    const QString about = ResourceText(kAboutMenuTextId);
    if (!about.isEmpty()) {
      menu->AppendSeparator();
      menu->AppendItem(IDM_ABOUTBOX, about);
    }
  }
  setWindowIcon(m_hIcon);
  m_wndChart.Create(this);
  m_wndChart.setObjectName(QStringLiteral("chart"));
  m_wndStatusBar.Create(this, platform::kStatusBarId);
  m_wndStatusBar.SetPanes({0, kLegPaneId, kTimePaneId}, [](int id) { return ResourceText(id); });
  m_wndStatusBar.SetPaneInfo(0, 0, platform::kPaneStretch, 0);
  platform::RepositionBars(this);
  MeasureLayout();
  // No file is loaded yet, so no toggle has a group to stand for.
  for (int s = 0; s < kGroupSlots; ++s) ShowGroupButton(s, false, QString());
  if (auto* reference = qobject_cast<platform::ComboBox*>(Item(IDC_BEHIND_REFERENCE))) {
    reference->setObjectName(QStringLiteral("behindReference"));
    //: The behind mode's reference: the virtual runner of best legs keeps its name.
    reference->AddItem(tr("! Ideal"));
    //: The behind mode's reference: the fastest runner of the comparison set.
    reference->AddItem(tr("Fastest"));
    //: The behind mode's reference: the runner chosen in the left runner picker.
    reference->AddItem(tr("Left runner"));
    // Matches the initial m_behindReference, kIdeal. The order of the three entries is fixed too,
    // since OnSelchangeReference goes by index.
    reference->setCurrentIndex(0);
    reference->setToolTip(tr("The runner the Behind mode measures from"));
    // The box is as narrow as the mode's button above it; its open list shows every choice whole.
    reference->view()->setMinimumWidth(reference->view()->sizeHintForColumn(0) + 2 * reference->iconSize().width());
  }
  m_lblNotes = new QLabel(this);
  m_lblNotes->setObjectName(QStringLiteral("notesLine"));
  m_lblNotes->setTextFormat(Qt::RichText);
  m_lblNotes->hide();
  connect(m_lblNotes, &QLabel::linkActivated, this, [this] { OnNotesClicked(); });
  InstallCommands();
  // The window opens at the smallest size that OnGetMinMaxInfo lets the user drag it to.
  ResizeWindow(m_nMinTrackWidth, m_nMinTrackHeight);
  return true;
}

// Works from the controls' actual positions, so it needs them created and the status bar docked.
// The results go into fields, because PlaceChart and OnGetMinMaxInfo need them later, long after
// the local layout is gone.
void CVirelkaDlg::MeasureLayout() {
  LayoutMeasures measures;
  measures.openButton = RectOf(*this, IDC_OPEN_FILE);
  measures.pickers[0] = RectOf(*this, IDC_RUNNER0);
  measures.pickers[1] = RectOf(*this, IDC_RUNNER1);
  measures.pickers[2] = RectOf(*this, IDC_RUNNER2);
  measures.statusHeight = m_wndStatusBar.height();
  DialogLayout layout = ComputeDialogLayout(measures);
  // The third mode button stands right of the runner pickers' block; the fit to the
  // screen comes after it, so that a small screen still gets a window it can hold.
  for (int id : {IDC_BEHIND, IDC_BEHIND_REFERENCE}) {
    if (const std::optional<LayoutRect> behind = RectOf(*this, id)) {
      layout.minClientWidth = std::max(layout.minClientWidth, behind->right + layout.marginX);
    }
  }
  const QSize room = virelka::ClientRoomOnScreen(*this);
  FitMinimumToRoom(layout, room.width(), room.height());
  m_nMarginX = layout.marginX;
  m_nMarginY = layout.marginY;
  m_nGap = layout.gap;
  m_nBlockWidth = layout.blockWidth;
  m_nBlockHeight = layout.blockHeight;
  m_nStatusHeight = layout.statusHeight;
  m_nMinClientWidth = layout.minClientWidth;
  m_nMinClientHeight = layout.minClientHeight;
  // The layout counts client area while the size limit applies to the whole window, so the frame
  // is added here.
  const QSize track = CalcWindowSize(QSize(m_nMinClientWidth, m_nMinClientHeight));
  m_nMinTrackWidth = track.width();
  m_nMinTrackHeight = track.height();
  for (int k = 0; k < 3; ++k) {
    // A picker without a strip leaves its rectangle as it was, which at start is empty and paints
    // nothing.
    if (!layout.swatch[k]) continue;
    const LayoutRect& r = *layout.swatch[k];
    m_rcSwatch[k] = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}

// Rebuilds from the fields the part of the layout that is set below, then lets ChartRect work out
// the rectangle for this client size.
void CVirelkaDlg::PlaceChart(int cx, int cy) {
  DialogLayout layout;
  layout.marginY = m_nMarginY;
  layout.blockHeight = m_nBlockHeight;
  layout.gap = m_nGap;
  layout.statusHeight = m_nStatusHeight;
  layout.minClientWidth = m_nMinClientWidth;
  layout.minClientHeight = m_nMinClientHeight;
  const LayoutRect r = ChartRect(layout, cx, cy);
  // Resize events can arrive before OnInitDialog has created the chart; there is nothing to place
  // then.
  if (m_wndChart.parentWidget() == nullptr) return;
  m_wndChart.setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  m_wndChart.update();
}

bool CVirelkaDlg::WindowProc(QEvent* event) {
  // The status bar docks before the size handler places the chart above it.
  if (event->type() == QEvent::Resize && m_wndStatusBar.parentWidget() != nullptr) platform::RepositionBars(this);
  return platform::Dialog::WindowProc(event);
}

void CVirelkaDlg::OnSize(int cx, int cy) {
  platform::Dialog::OnSize(cx, cy);
  PlaceChart(cx, cy);
}

void CVirelkaDlg::OnGetMinMaxInfo(platform::MinMaxInfo& info) {
  info.minTrackSize = QSize(m_nMinTrackWidth, m_nMinTrackHeight);
  platform::Dialog::OnGetMinMaxInfo(info);
}

void CVirelkaDlg::OnPaint(QPainter& painter) {
  if (isMinimized()) {
    const QSize size(32, 32);
    // Centres the 32 pixel icon, rounding an odd remainder up: a width of 101 gives (101 - 32 + 1)
    // / 2 = 35.
    painter.drawPixmap((width() - size.width() + 1) / 2, (height() - size.height() + 1) / 2, m_hIcon.pixmap(size));
    return;
  }
  for (int k = 0; k < 3; ++k) {
    // A strip shows only while its picker has a runner on the chart, which is why code that
    // changes the runners must also repaint the strips.
    if (!m_wndChart.HasRunner(k)) continue;
    painter.fillRect(m_rcSwatch[k], kSwatchColours[k]);
    platform::DrawEdge(painter, m_rcSwatch[k], platform::EdgeKind::kSunken, palette());
  }
  platform::Dialog::OnPaint(painter);
}

// Serves all three mode buttons: UpdateData(true) brings the chosen one into m_nChartMode. Any
// value but 1 or 2 falls back to cumulative times.
void CVirelkaDlg::OnModeClicked() {
  UpdateData(true);
  m_wndChart.SetChartMode(m_nChartMode == 2   ? virelka::ChartMode::kBehind
                          : m_nChartMode == 1 ? virelka::ChartMode::kEachLeg
                                              : virelka::ChartMode::kCumulative);
}

// Enter and Esc reach the main window from any picker; they must not end the program
// (and lose the remembered folder) on a stray key.
void CVirelkaDlg::OnOK() {}

void CVirelkaDlg::OnCancel() {}

// Every way of closing comes here: the close box, the system menu, Alt+F4, Ctrl+Q.
void CVirelkaDlg::OnClose() {
  platform::SettingsStore store = platform::SettingsStore::User();
  // Written before the window is destroyed; the settings store is opened here because nothing is
  // saved while the program runs.
  m_lastDir.WriteRegistry(store, platform::SettingKey::kLastDir);
  DestroyWindow();
}

void CVirelkaDlg::OnSysCommand(int id, int param) {
  // The low four bits of a system command id belong to the system and are masked off before
  // comparing: 0x0013 becomes 0x0010, the about box. Ids added to this menu must therefore be
  // multiples of 16.
  if ((id & 0xFFF0) == IDM_SAVEWEBPAGE) {
    OnSaveWebPage();
    return;
  }
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
    return;
  }
  platform::Dialog::OnSysCommand(id, param);
}

// Courses are numbered from 1 without gaps, so the first missing number ends the list. The number
// is stored with the entry, and SelectCourse reads it back from there instead of deriving it from
// the position in the list.
void CVirelkaDlg::FillCourseList() {
  if (m_cbCourse != nullptr) {
    m_cbCourse->Clear();
    for (int n = 1; theResultFile.courses.Has(n); ++n) {
      const int index = m_cbCourse->AddItem(
          platform::FromShownText(theResultFile.courses.Item(n).Label(), theResultFile.textEncoding));
      m_cbCourse->SetItemData(index, n);
    }
  }
  m_nCoursePick = 0;
}

void CVirelkaDlg::SelectCourse() {
  // Without a picker the course becomes -1, and the methods that follow check Has(m_nCourse)
  // before using it.
  m_nCourse = m_cbCourse != nullptr ? static_cast<int>(m_cbCourse->ItemData(m_nCoursePick)) : -1;
  ShowGroupButtons();
  UpdateChart();
}

// Slot s stands for group s + 1, so slot 0 is the first group and a group beyond the last slot
// gets no toggle. The names are kept in m_strGroupName because BuildComparisonSet matches by them;
// this method has to run before it. Without a valid course the toggles stay as they are, and
// EmptyControls clears them after a load.
void CVirelkaDlg::ShowGroupButtons() {
  if (!theResultFile.courses.Has(m_nCourse)) return;
  const CGroupList& groups = theResultFile.courses.Item(m_nCourse).groups;
  for (int s = 0; s < kGroupSlots; ++s) {
    const bool has = groups.Has(s + 1);
    m_strGroupName[s] = has ? groups.Item(s + 1) : std::string();
    ShowGroupButton(s, has, platform::FromShownText(m_strGroupName[s], theResultFile.textEncoding));
  }
  UpdateToolTips();
  ShowNotesLine();
}

void CVirelkaDlg::ShowGroupButton(int slot, bool shown, const QString& text) {
  QWidget* button = Item(m_nGroupButtonId[slot]);
  if (button == nullptr) return;
  button->setEnabled(shown);
  button->setVisible(shown);
  SetItemText(m_nGroupButtonId[slot], text);
}

int CVirelkaDlg::IsGroupOn(int slot) const { return slot >= 0 && slot < kGroupSlots ? m_nGroupOn[slot] : 0; }

// Gathers the runners of the groups switched on and refills the runner pickers from them. It reads
// m_nGroupOn, not the buttons, so a click handler calls UpdateData(true) first. Clearing the
// pickers loses their selection while m_nRunnerPick keeps the indexes, so callers finish with
// UpdateData(false). The chart's runners are chosen from m_comparisonSet, so UpdateChart must
// follow as well.
void CVirelkaDlg::BuildComparisonSet() {
  if (!theResultFile.courses.Has(m_nCourse)) return;
  m_comparisonSet.clear();
  for (int k = 0; k < 3; ++k) {
    if (RunnerPicker(k) != nullptr) RunnerPicker(k)->Clear();
  }
  GroupSlotStates on{};
  GroupSlotNames names;
  for (int s = 0; s < kGroupSlots; ++s) {
    on[static_cast<size_t>(s)] = IsGroupOn(s);
    names[static_cast<size_t>(s)] = m_strGroupName[s];
  }
  m_comparisonSet = virelka::BuildComparisonSet(theResultFile.courses.Item(m_nCourse), on, names);
  // The cached losses belong to the set just replaced; kept, they would be paired with the wrong
  // runners.
  m_setLosses.reset();
  const std::vector<PickerEntry> entries = RunnerPickerEntries(m_comparisonSet);
  // Each entry goes to picker 0, then 1, then 2; the pickers sort them.
  for (const PickerEntry& entry : entries) {
    for (int k = 0; k < 3; ++k) {
      platform::ComboBox* picker = RunnerPicker(k);
      if (picker == nullptr) continue;
      const int index = picker->AddItem(platform::FromShownText(entry.text, theResultFile.textEncoding));
      picker->SetItemData(index, entry.itemData);
      // The open list shows group, place and result; each runner carries the colour its
      // picker draws in, so that the pickers are the chart's legend.
      picker->SetItemDetail(index, platform::FromText(entry.detail, theResultFile.textEncoding));
      if (entry.itemData > 0) picker->SetItemSwatch(index, kSwatchColours[k]);
    }
  }
}

// Turns the three picked indexes into item data and that into runners of the comparison set. It
// uses m_nRunnerPick and not the pickers' current selection, so it also works right after a
// refill, before UpdateData(false) has restored the selection.
void CVirelkaDlg::UpdateChart() {
  if (!theResultFile.courses.Has(m_nCourse)) {
    m_wndChart.SetRunners(nullptr, nullptr, nullptr, nullptr);
  } else {
    int data[3];
    for (int k = 0; k < 3; ++k) {
      platform::ComboBox* picker = RunnerPicker(k);
      data[k] = picker != nullptr ? static_cast<int>(picker->ItemData(m_nRunnerPick[k])) : -1;
    }
    const ChartRunners runners = ChooseChartRunners(m_comparisonSet, data[0], data[1], data[2]);
    m_wndChart.SetRunners(&theResultFile.courses.Item(m_nCourse), runners.first, runners.second, runners.third);
    ShowAnalysisOnChart(runners);
  }
  // OnPaint draws the strips from the chart's runners, so they are repainted after the chart has
  // its new ones.
  for (const QRect& strip : m_rcSwatch) update(strip);
  UpdateChartCommands();
}

// The toggles' states carry over by slot, so a second toggle that is on selects the second group
// of the new course. The chart is updated again at the end because SelectCourse updates it before
// the comparison set is rebuilt.
void CVirelkaDlg::OnSelchangeCourse() {
  UpdateData(true);
  SelectCourse();
  ShowGroupButtons();
  BuildComparisonSet();
  UpdateChart();
  UpdateData(false);
}

void CVirelkaDlg::OnGroupClicked() {
  UpdateData(true);
  BuildComparisonSet();
  UpdateChart();
  UpdateData(false);
}

void CVirelkaDlg::OnSelchangeRunner() {
  UpdateData(true);
  UpdateChart();
}

void CVirelkaDlg::OnSelchangeReference() {
  const auto* picker = qobject_cast<const platform::ComboBox*>(Item(IDC_BEHIND_REFERENCE));
  // Without the picker index 0 is used, which gives the ideal reference.
  const int index = picker != nullptr ? picker->currentIndex() : 0;
  m_behindReference = index == 1   ? BehindReference::kFastest
                      : index == 2 ? BehindReference::kFirstPicked
                                   : BehindReference::kIdeal;
  UpdateData(true);
  UpdateChart();
}

// Cancelling the dialog changes nothing: neither the loaded file nor the remembered folder.
void CVirelkaDlg::OnOpenFile() {
  platform::FileOpenRequest request;
  request.owner = this;
  //: The file dialog's filter; the program shows it in English in every language.
  request.filters = platform::FiltersFromWindowsFilterString(
      tr("Results files (*.qlx *.xml *.csv)|*.qlx;*.xml;*.csv|Virelka files (*.qlx)|*.qlx|"
         "IOF XML result lists (*.xml)|*.xml|OE/OS CSV exports (*.csv)|*.csv|"
         "All Files (*.*)|*.*||"));
  request.initialDir = platform::FromPathBytes(m_lastDir.GetInitialDir());
  request.defaultSuffix = QStringLiteral("qlx");
  const std::optional<QString> chosen = platform::ChooseOpenFile(request);
  if (!chosen) return;
  LoadChosenFile(*chosen);
}

void CVirelkaDlg::LoadChosenFile(const QString& chosen) {
  const std::string path = platform::ToPathBytes(chosen);
  // Done before loading, so the folder is remembered even when the file turns out not to load.
  m_lastDir.SetFromPath(path);
  const int result = theResultFile.LoadRunners(path.c_str());
  if (result != 0) {
    const QString text = LoadErrorMessage(chosen, result, theResultFile.lastError);
    platform::ShowMessageBox(this, text, platform::ApplicationName(), platform::MessageIcon::kExclamation);
  }
  // The title goes by the loaded flag and not by result, which only decides whether a message is
  // shown.
  if (theResultFile.loaded) {
    // The title is the file's text; without one the name is the path.
    const std::string name = theResultFile.DisplayName();
    setWindowTitle(theResultFile.title.empty() ? platform::FromPathBytes(name)
                                               : platform::FromShownText(name, theResultFile.textEncoding));
  } else {
    setWindowTitle(QStringLiteral("Virelka"));
  }
  ResetToLoadedFile();
}

// Starts over with the first group on and one runner picked. It sets the fields directly and never
// calls UpdateData(true), which would bring back the toggles and picks of the previous file.
// EmptyControls comes before UpdateData(false) so that its cleared values reach the controls, and
// the tool tips come after it because they depend on the text then shown.
void CVirelkaDlg::ResetToLoadedFile() {
  for (int s = 0; s < kGroupSlots; ++s) m_nGroupOn[s] = s == 0 ? 1 : 0;
  FillCourseList();
  SelectCourse();
  ShowGroupButtons();
  BuildComparisonSet();
  platform::ComboBox* first = RunnerPicker(0);
  // Picks the second entry when there is one; a list of one or none leaves the picker without a
  // selection.
  m_nRunnerPick[0] = first != nullptr && first->Count() >= 2 ? 1 : -1;
  m_nRunnerPick[1] = -1;
  m_nRunnerPick[2] = -1;
  UpdateChart();
  if (!theResultFile.courses.Has(m_nCourse)) EmptyControls();
  UpdateData(false);
  UpdateToolTips();
  ShowNotesLine();
}

void CVirelkaDlg::OnUpdateLegPane(platform::CommandUpdate* pane) {
  ChartHit hit{};
  if (!m_wndChart.GetCursorHit(hit)) pane->SetText(QString());
}

void CVirelkaDlg::OnUpdateTimePane(platform::CommandUpdate* pane) {
  ChartHit hit{};
  if (m_wndChart.GetCursorHit(hit) && (hit.flags & CHART_HIT_TIME) != 0) {
    // The behind mode reads the time behind the ideal.
    const char* sign = m_wndChart.Mode() == virelka::ChartMode::kBehind ? "+" : "";
    pane->SetText(QString::fromStdString(sign + FormatMinSec(hit.seconds)));
  } else {
    pane->SetText(QString());
  }
  // The wide first pane reads who is how far behind at the control under the cursor.
  const QString readout = BehindReadout();
  // This runs on every pane update, so the text is set only when it differs, sparing needless
  // repaints.
  if (m_wndStatusBar.GetPaneText(0) != readout) m_wndStatusBar.SetPaneText(0, readout);
}

}  // namespace virelka
