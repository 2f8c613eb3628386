/*
 * Drives the whole main window: result files are opened through its button or keys, and the tests
 * then read its controls, the chart's plot, the status panes and the recorded message boxes. File,
 * save and print dialogs, the cursor and the settings are replaced by seams, whose answers must be
 * set before the action that needs them. The loaded results are global, so the fixture clears them
 * around each test. The chart is laid out a little after a load and the status panes change in an
 * idle pass, so tests wait for both before reading them.
 */
#include "window/dialog_qt/virelka_dlg.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "chart/plot/format_min_sec.h"
#include "data/formats/notes.h"
#include "window/model/result_file.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/print_qt/print_preview.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/dialogs_qt/idle_processor.h"
#include "platform/dialogs_qt/settings_store.h"
#include "platform/dialogs_qt/translations.h"
#include "platform/paint_qt/cursor_position.h"
#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"
#include "tests/support_qt/gui_test_application.h"
#include "window/dialog_qt/virelka_resources.h"

namespace virelka {

namespace {

using platform::SettingKey;
using platform::SettingsStore;

// Two courses: A, B and C run 2 controls over 3 km; D and E run 3 controls over 4 km.
std::vector<std::string> TwoCourseLines() {
  // The runner lines are padded to the columns that the @ lines name, so a change to a name must
  // keep its padding. Results equal the sums of the legs. The lower-case "adams" shows that the
  // pickers sort without regard to case.
  return {
      "Version 1",
      "@NAME 1,26",
      "@RESULT 27,8",
      "@SPLITS 36",
      "Test Cup",
      "#A,2 КП,3.000 км",
      "Zorin Alex                 0:10:00 3:00 3:00 4:00",
      "adams Anna                 0:11:00 3:30 3:00 4:30",
      "#B,2 КП,3.000 км",
      "Baker Boris                0:09:00 2:00 3:30 3:30",
      "#C,2 КП,3.000 км",
      "Carter Cyril               0:12:00 4:00 4:00 4:00",
      "#D,3 КП,4.000 км",
      "Dow Dan                    0:20:00 5:00 5:00 5:00 5:00",
      "#E,3 КП,4.000 км",
      "Eve Ellen                  0:21:00 5:00 6:00 5:00 5:00",
  };
}

// Owns one window at a time, with the idle processor that serves it. The helpers work through
// m_dlg, so a test calls Start() before them.
class VirelkaDlgTest : public ::testing::Test {
 protected:
  // The settings store and the seams are in place before a test creates the window, so start-up
  // already reads the temporary store and not the user's own.
  void SetUp() override {
    testing_support::GuiTestApplication(QStringLiteral("Virelka"));
    // Fixes the language to the C locale, whatever the machine uses; the Russian tests change it
    // afterwards.
    QLocale::setDefault(QLocale::c());
    m_settings = std::make_unique<platform::TemporarySettingsStore>();
    platform::MessageBoxSeam::StartRecording();
    platform::MessageBoxSeam::Forget();
    // Far outside the window, so an idle pass finds no cursor over the chart until a test puts it
    // there.
    platform::CursorPositionSeam::Set(QPoint(-10000, -10000));
    theResultFile.Clear();
  }

  void TearDown() override {
    // The idle processor holds a pointer to the window and goes first.
    m_idle.reset();
    m_dlg.reset();
    platform::MessageBoxSeam::StopRecording();
    platform::CursorPositionSeam::Reset();
    // Undoes the locale that a Russian test may have set, so the next test starts from the same
    // state.
    QLocale::setDefault(QLocale::c());
    theResultFile.Clear();
  }

  // Creates the window and ties a new idle processor to it. A test that starts several windows
  // resets m_idle and then m_dlg between them; otherwise the old window would be destroyed while
  // its idle processor still points at it.
  CVirelkaDlg& Start() {
    m_dlg = std::make_unique<CVirelkaDlg>();
    EXPECT_TRUE(m_dlg->Create(nullptr));
    m_idle = std::make_unique<platform::IdleProcessor>();
    m_idle->SetMainWindow(m_dlg.get());
    return *m_dlg;
  }

  // Shortcuts reach only the active window.
  void Activate() {
    // Activation is granted by the window system after a delay, so the helper waits for it before
    // a key is sent.
    m_dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
  }

  // Clicks Open and answers the file dialog with path (nothing = cancel).
  void Open(std::optional<std::string> path) {
    // The answer is stored before the click because the click runs the file dialog and the load
    // before it returns.
    platform::FileOpenDialogSeam::SetNextAnswer(path ? std::optional<QString>(QString::fromStdString(*path))
                                                     : std::nullopt);
    Button(IDC_OPEN_FILE)->click();
  }

  // Runs the event loop until the queue is empty and the idle pass has run.
  void RunIdlePass() {
    QEventLoop loop;
    // The loop ends with the pass itself, not after a fixed time, so the panes are up to date when
    // this returns.
    QObject::connect(m_idle.get(), &platform::IdleProcessor::idlePassDone, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, [] {});  // at least one pass through the loop
    loop.exec();
  }

  // Gives null when the control is missing or is not a button, so an id of another kind of control
  // must not be passed.
  QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(m_dlg->Item(id)); }
  platform::ComboBox* Combo(int id) const { return qobject_cast<platform::ComboBox*>(m_dlg->Item(id)); }

  // The user picks entry index of a drop-down list.
  void Choose(int id, int index) {
    platform::ComboBox* combo = Combo(id);
    // Qt sends activated for a user's choice but not for a change made by code, so the signal
    // follows by hand. Without it the list would change and the window would not react.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // With no entry selected the index is -1, and the tests that expect this check the index itself.
  QString PickerText(int id) const { return Combo(id)->ItemText(Combo(id)->CurrentIndex()); }

  // The runner that the chart really draws in the slot, or an empty string when the slot is empty.
  // It can differ from the picker's text, since a repeated choice leaves the later slot empty.
  QString SlotName(int slot) const {
    const RunnerRecord* runner = m_dlg->m_wndChart.Plot().runners[slot];
    return runner == nullptr ? QString() : QString::fromStdString(std::string(runner->Name()));
  }

  QColor SwatchColour(int k) {
    // Renders just the strip and reads its middle pixel, away from whatever is drawn at the edges.
    const QRect strip = m_dlg->m_rcSwatch[k];
    return m_dlg->grab(strip).toImage().pixelColor(strip.width() / 2, strip.height() / 2);
  }

  // The layout size stays 0 until the chart has been laid out, and plot coordinates mean nothing
  // before that.
  bool ChartLaidOut() const { return m_dlg->m_wndChart.Plot().layoutSize.width > 0; }

  // A folder for the files of one test. Members are destroyed from the last to the first, so the
  // window goes before its settings store and this folder.
  testing_support::TempDir m_temp;
  std::unique_ptr<platform::TemporarySettingsStore> m_settings;
  std::unique_ptr<CVirelkaDlg> m_dlg;
  std::unique_ptr<platform::IdleProcessor> m_idle;
};

TEST_F(VirelkaDlgTest, OpensAtItsMinimumSizeWithTogglesHiddenAndNothingChosen) {
  CVirelkaDlg& dlg = Start();
  EXPECT_EQ(QSize(dlg.m_nMinTrackWidth, dlg.m_nMinTrackHeight), dlg.size());
  EXPECT_EQ(dlg.size(), dlg.minimumSize());
  // Before a load a toggle is hidden, disabled and without text; a load gives texts to as many as
  // the course has groups.
  for (int id : dlg.m_nGroupButtonId) {
    EXPECT_FALSE(Button(id)->isVisible()) << id;
    EXPECT_FALSE(Button(id)->isEnabled()) << id;
    EXPECT_EQ(QString(), Button(id)->text()) << id;
  }
  EXPECT_EQ(0, Combo(IDC_COURSE)->Count());
  EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.Item(IDC_CUMULATIVE))->isChecked());
  EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle());
  EXPECT_EQ(dlg.Item(IDC_OPEN_FILE), dlg.focusWidget()) << "the first tab stop has the focus";
}

// The pixels of the English window with the test font (DejaVu Sans on the offscreen
// platform); the arithmetic behind them has its own table in dialog_layout_test.
TEST_F(VirelkaDlgTest, LayoutFollowsTheMeasuredControls) {
  CVirelkaDlg& dlg = Start();
  EXPECT_EQ(QRect(7, 7, 140, 23), dlg.GetItemClientRect(IDC_OPEN_FILE));
  EXPECT_EQ(QRect(368, 59, 175, 22), dlg.GetItemClientRect(IDC_RUNNER2));
  EXPECT_EQ(QRect(583, 7, 70, 16), dlg.GetItemClientRect(IDC_BEHIND));
  EXPECT_EQ(7, dlg.m_nMarginX);
  EXPECT_EQ(7, dlg.m_nMarginY);
  EXPECT_EQ(7, dlg.m_nGap);
  // 368 + 175 - 7 = 536, from the rectangles checked above.
  EXPECT_EQ(536, dlg.m_nBlockWidth);  // from the Open button's left to picker 1002's right
  // The pickers end at 59 + 22 = 81, and the block starts at 7.
  EXPECT_EQ(74, dlg.m_nBlockHeight);
  EXPECT_EQ(20, dlg.m_nStatusHeight);
  // 583 + 70 + 7 = 660: the Behind button's right edge and the margin.
  EXPECT_EQ(660, dlg.m_nMinClientWidth);   // the third mode button reaches past the block
  EXPECT_EQ(479, dlg.m_nMinClientHeight);  // 74 + 2 × 536 / 3 + 2 × (7 + 7) + 20
  // The strips have the left edges and widths of the three pickers and stand 3 pixels below them,
  // so each belongs to the picker above it.
  const QRect swatches[] = {QRect(7, 84, 175, 7), QRect(187, 84, 175, 7), QRect(368, 84, 175, 7)};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(swatches[k], dlg.m_rcSwatch[k]) << k;
  const struct {
    QSize size;
    QRect chart;
    QRect status;
  } rows[] = {
      {QSize(660, 479), QRect(0, 95, 660, 364), QRect(0, 459, 660, 20)},
      {QSize(900, 700), QRect(0, 95, 900, 585), QRect(0, 680, 900, 20)},
  };
  for (const auto& row : rows) {
    // The chart takes what the fixed parts leave: at a height of 700 that is 700 - 95 - 20 = 585.
    // The top 95 and the status bar's 20 stay the same at both sizes.
    dlg.resize(row.size);
    // The window passes its new size on with a delay, so the geometry is read after the chart has
    // the new width.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_wndChart.width() == row.size.width(); }));
    EXPECT_EQ(row.chart, dlg.m_wndChart.geometry()) << row.size.width();
    EXPECT_EQ(row.status, dlg.m_wndStatusBar.geometry()) << row.size.width();
  }
}

TEST_F(VirelkaDlgTest, AfterLoadTheFirstCourseShowsItsFirstGroupAndIdealInRed) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  EXPECT_EQ(QStringLiteral("Test Cup"), dlg.windowTitle());
  ASSERT_EQ(2, Combo(IDC_COURSE)->Count());
  EXPECT_EQ(QStringLiteral("A, B, C"), Combo(IDC_COURSE)->ItemText(0));
  EXPECT_EQ(QStringLiteral("D, E"), Combo(IDC_COURSE)->ItemText(1));
  // Item data counts courses from 1, as m_nCourse does, while list indexes count from 0.
  EXPECT_EQ(2, Combo(IDC_COURSE)->ItemData(1));
  EXPECT_EQ(0, Combo(IDC_COURSE)->CurrentIndex());
  EXPECT_EQ(1, dlg.m_nCourse);
  const char* captions[] = {"A", "B", "C"};
  // Three of the eleven slots have groups in this course. The load switches on the first one, so
  // the other two are visible but not pressed.
  for (int s = 0; s < 11; ++s) {
    QAbstractButton* button = Button(dlg.m_nGroupButtonId[s]);
    EXPECT_EQ(s < 3, button->isVisible()) << s;
    EXPECT_EQ(s < 3 ? QString::fromLatin1(captions[s]) : QString(), button->text()) << s;
    EXPECT_EQ(s == 0, button->isChecked()) << s;
  }
  // The list is sorted by name, but the set keeps the file's order. Item data ties the two
  // together: Zorin is at index 3 with item data 2, adams at index 2 with item data 3.
  const QStringList expected = {"", "! Ideal", "adams Anna", "Zorin Alex"};
  for (int id : {IDC_RUNNER0, IDC_RUNNER1, IDC_RUNNER2}) {
    QStringList texts;
    for (int i = 0; i < Combo(id)->Count(); ++i) texts << Combo(id)->ItemText(i);
    EXPECT_EQ(expected, texts) << id;
    EXPECT_EQ(0, Combo(id)->ItemData(0));
    EXPECT_EQ(1, Combo(id)->ItemData(1));
    EXPECT_EQ(3, Combo(id)->ItemData(2)) << "adams is the second runner of the set";
    EXPECT_EQ(2, Combo(id)->ItemData(3));
  }
  EXPECT_EQ(QStringLiteral("! Ideal"), PickerText(IDC_RUNNER0));
  // The second picker has entries but no selection, which differs from having the empty entry
  // selected.
  EXPECT_EQ(-1, Combo(IDC_RUNNER1)->CurrentIndex());
  EXPECT_EQ(QStringLiteral("! Ideal"), SlotName(0));
  EXPECT_TRUE(dlg.m_wndChart.HasRunner(0));
  EXPECT_FALSE(dlg.m_wndChart.HasRunner(1));
  EXPECT_EQ(QColor(255, 0, 0), SwatchColour(0));
  // A strip without a runner shows the window's own background.
  EXPECT_EQ(dlg.palette().color(QPalette::Window), SwatchColour(1));
  // The ideal runner's legs are the best of Zorin and adams: 3:00 3:00 4:00.
  EXPECT_EQ(600, dlg.m_comparisonSet[0].result);
}

// The window keeps toggle states by slot and picker choices by index, not by group or runner. A
// change of the set can therefore put another runner under an unchanged index.
TEST_F(VirelkaDlgTest, TogglesAndCourseChangesKeepSlotStatesAndPickerIndexes) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  // Index 3 is Zorin while the list is "", "! Ideal", adams, Zorin.
  Choose(IDC_RUNNER1, 3);
  EXPECT_EQ(QStringLiteral("Zorin Alex"), SlotName(1));
  EXPECT_EQ(QColor(0, 255, 0), SwatchColour(1));

  // Ids 1004 to 1006 are the toggles of slots 0 to 2. The list is now "", "! Ideal", adams, Baker,
  // Zorin, so index 3 has become Baker.
  Button(1005)->click();  // group B on: Baker sorts before Zorin
  EXPECT_EQ(1, dlg.m_nGroupOn[1]);
  EXPECT_EQ(3, dlg.m_nRunnerPick[1]);
  EXPECT_EQ(QStringLiteral("Baker Boris"), PickerText(IDC_RUNNER1));
  EXPECT_EQ(QStringLiteral("Baker Boris"), SlotName(1));
  EXPECT_EQ(QStringLiteral("! Ideal"), SlotName(0));
  // 120 + 180 + 210 = 510 s: legs 1 and 3 from Baker, leg 2 from the runners of group A.
  EXPECT_EQ(2 * 60 + 3 * 60 + 3 * 60 + 30, dlg.m_comparisonSet[0].result) << "Baker's 2:00 and 3:30 are best legs";

  // Three entries remain, with indexes 0 to 2.
  Button(1004)->click();  // group A off: only Baker is left
  EXPECT_EQ(QStringList({"", "! Ideal", "Baker Boris"}).size(), Combo(IDC_RUNNER0)->Count());
  EXPECT_EQ(-1, Combo(IDC_RUNNER1)->CurrentIndex()) << "index 3 names no entry now";
  EXPECT_EQ(QString(), SlotName(1));
  EXPECT_FALSE(dlg.m_wndChart.HasRunner(1));

  Button(1005)->click();  // every group off: the pickers are empty, even of their empty entry
  EXPECT_EQ(0, Combo(IDC_RUNNER0)->Count());
  EXPECT_FALSE(dlg.m_wndChart.HasRunner(0));

  // The toggles change before the course does, so the new course must take over the states 1, 0,
  // 1.
  Button(1004)->click();
  Button(1006)->click();  // A and C on, B off
  Choose(IDC_COURSE, 1);  // D, E: slot 0 (D) on, slot 1 (E) off, slot 2 on but hidden
  EXPECT_EQ(2, dlg.m_nCourse);
  EXPECT_EQ(1, dlg.m_nGroupOn[0]);
  EXPECT_EQ(0, dlg.m_nGroupOn[1]);
  // The state of a slot without a group is kept, and it counts again when the first course
  // returns.
  EXPECT_EQ(1, dlg.m_nGroupOn[2]);
  EXPECT_EQ(QStringLiteral("D"), Button(1004)->text());
  EXPECT_EQ(QStringLiteral("E"), Button(1005)->text());
  EXPECT_FALSE(Button(1006)->isVisible());
  EXPECT_EQ(3, Combo(IDC_RUNNER0)->Count());  // "", "! Ideal", "Dow Dan"
  EXPECT_EQ(-1, Combo(IDC_RUNNER0)->CurrentIndex()) << "the selection went while every group was off";

  // Picker 0 lost its selection above, so it needs a fresh index that can be followed back to the
  // first course.
  Choose(IDC_RUNNER0, 2);  // "Dow Dan"
  Choose(IDC_COURSE, 0);   // back to A, B, C with A and C on: "", "! Ideal", adams, Carter, Zorin
  EXPECT_EQ(2, dlg.m_nRunnerPick[0]);
  EXPECT_EQ(QStringLiteral("adams Anna"), PickerText(IDC_RUNNER0)) << "picker 0 kept index 2";
  EXPECT_EQ(QStringLiteral("adams Anna"), SlotName(0));
}

// The picks are list indexes: 0 is the empty entry, 1 "! Ideal", 2 adams and 3 Zorin. Of two
// pickers with one runner the one with the lower number keeps it.
TEST_F(VirelkaDlgTest, ARunnerChosenTwiceLeavesTheLaterSlotEmpty) {
  struct Row {
    const char* name;
    int picks[3];
    bool given[3];
  };
  const Row rows[] = {
      {"pickers 0 and 2", {1, 2, 1}, {true, true, false}},
      {"pickers 1 and 2", {1, 2, 2}, {true, true, false}},
      {"pickers 0 and 1", {3, 3, 2}, {true, false, true}},
      {"empty entries", {0, 0, 0}, {false, false, false}},
  };
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  // The rows share one window, so each sets all three pickers and the slots are read after the
  // last, when nothing of the previous row is left.
  for (const Row& row : rows) {
    Choose(IDC_RUNNER0, row.picks[0]);
    Choose(IDC_RUNNER1, row.picks[1]);
    Choose(IDC_RUNNER2, row.picks[2]);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(row.given[k], dlg.m_wndChart.HasRunner(k)) << row.name << " slot " << k;
  }
}

// A failed load says why, and after it nothing of the previous file is left to click:
// no group toggle, no runner entry, no time grid and no readout.
TEST_F(VirelkaDlgTest, LoadErrorsSayWhyAndLeaveEveryControlEmpty) {
  struct Row {
    const char* name;
    std::optional<std::vector<std::string>> lines;  // nothing: the file does not exist
    QString message;                                // %1 stands for the path
  };
  const Row rows[] = {
      {"missing file", std::nullopt, QStringLiteral("Cannot read file \"%1\": No such file or directory.")},
      {"empty file", std::vector<std::string>{}, QStringLiteral("File \"%1\" is empty.")},
      {"group line without length",
       std::vector<std::string>{"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Cup", "#A,3 КП"},
       QStringLiteral("Error in file \"%1\", line 6")},
  };
  CVirelkaDlg& dlg = Start();
  for (const Row& row : rows) {
    // Each row starts from a good load with a second runner chosen, so there is something that the
    // failed load has to remove.
    Open(testing_support::WriteQlx(m_temp.File("good.qlx"), TwoCourseLines()));
    EXPECT_EQ(QStringLiteral("Test Cup"), dlg.windowTitle()) << row.name;
    Choose(IDC_RUNNER1, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ChartLaidOut(); })) << row.name;
    // A text planted in the time pane, to show that the failure clears it and not merely that no
    // new time is written.
    dlg.m_wndStatusBar.SetPaneText(2, QStringLiteral("12:34"));
    // Forgets earlier boxes, so the count below covers the failed load alone.
    platform::MessageBoxSeam::Forget();
    const std::string path = m_temp.File("bad %2 file.qlx");
    // The rows share one path. A file left by another row would spoil "missing file", which needs
    // the path to be free.
    std::filesystem::remove(path);
    if (row.lines) testing_support::WriteQlx(path, *row.lines);
    Open(path);
    ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size()) << row.name;
    const platform::ShownMessage& shown = platform::MessageBoxSeam::Shown().front();
    // replace changes its string in place, so it works on a copy of the row's message. The path's
    // "%2" must survive in the box's text.
    EXPECT_EQ(QString(row.message).replace(QStringLiteral("%1"), QString::fromStdString(path)), shown.text) << row.name;
    EXPECT_EQ(QStringLiteral("Virelka"), shown.caption);
    EXPECT_EQ(platform::MessageIcon::kExclamation, shown.icon);
    EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle()) << row.name;
    EXPECT_EQ(0, Combo(IDC_COURSE)->Count()) << row.name;
    for (int id : dlg.m_nGroupButtonId) {
      EXPECT_FALSE(Button(id)->isVisible()) << row.name << " " << id;
      EXPECT_FALSE(Button(id)->isEnabled()) << row.name << " " << id;
      EXPECT_EQ(QString(), Button(id)->text()) << row.name << " " << id;
    }
    for (int id : {IDC_RUNNER0, IDC_RUNNER1, IDC_RUNNER2}) EXPECT_EQ(0, Combo(id)->Count()) << row.name;
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(dlg.m_wndChart.HasRunner(k)) << row.name;
    // Held by reference, so the checks below see the plot as it is after the failed load.
    const SplitPlot& plot = dlg.m_wndChart.Plot();
    EXPECT_EQ(0, plot.legCount) << row.name;
    EXPECT_EQ(0, plot.maxResult) << row.name;
    EXPECT_EQ(0, plot.maxLeg) << row.name;
    EXPECT_EQ(QString(), dlg.m_wndStatusBar.GetPaneText(2)) << row.name;
    // The empty chart reads no time anywhere.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ChartLaidOut(); })) << row.name;
    // The point lies in the middle, one pixel below the top of the plot. The hit test still
    // succeeds there, but with no flags, since an empty chart has neither a leg nor a time to
    // report.
    ChartHit hit{};
    EXPECT_TRUE(
        plot.HitTest(platform::Point{(plot.plotRect.left + plot.plotRect.right) / 2, plot.plotRect.top + 1}, hit));
    EXPECT_EQ(0, hit.flags) << row.name;
  }
}

TEST_F(VirelkaDlgTest, AHugeTitleIsShownCut) {
  CVirelkaDlg& dlg = Start();
  std::vector<std::string> lines = testing_support::ExampleEventLines();
  // Index 4 is the title line, here 4 MiB long. The load accepts it, and the cut is made for the
  // caption.
  lines[4] = std::string(4u << 20, 'T');
  Open(testing_support::WriteQlx(m_temp.File("huge.qlx"), lines));
  ASSERT_TRUE(platform::MessageBoxSeam::Shown().empty());
  // 255 characters and an ellipsis, 256 in all.
  EXPECT_EQ(QString(255, QLatin1Char('T')) + QChar(0x2026), dlg.windowTitle());
}

TEST_F(VirelkaDlgTest, AFileWithoutRunnersSaysSoAndShowsNothing) {
  CVirelkaDlg& dlg = Start();
  // The path is the file system's own bytes (UTF-8 here), never Windows-1251.
  const std::string path = m_temp.File("Забег без заголовка.qlx");
  // The header lines alone: no title, group or runner, so the reading succeeds as far as it goes
  // and finds nothing to show.
  testing_support::WriteQlx(path, {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36"});
  Open(path);
  ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
  EXPECT_EQ(QStringLiteral("File \"%1\" holds no runner.").arg(QString::fromStdString(path)),
            platform::MessageBoxSeam::Shown()[0].text);
  EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle());
  EXPECT_EQ(0, Combo(IDC_COURSE)->Count());
}

TEST_F(VirelkaDlgTest, CancelledOpenChangesNothing) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  // Copied into a string, so that a change made by the cancelled dialog would be seen.
  const std::string lastDir = dlg.m_lastDir.m_szLastDir;
  Open(std::nullopt);
  EXPECT_EQ(lastDir, dlg.m_lastDir.m_szLastDir);
  EXPECT_EQ(QStringLiteral("Test Cup"), dlg.windowTitle());
  EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty());
}

// Covers where the first Open starts and what closing stores, for three ways of closing. A stored
// folder that is empty or not a single text counts as none, and Open starts in the program's
// folder.
TEST_F(VirelkaDlgTest, LastDirIsReadAtStartAndWrittenByEveryWayOfClosing) {
  enum class Close { kCloseBox, kCtrlQ, kSystemMenu };
  struct Row {
    const char* name;
    QByteArray stored;  // empty: no store
    Close close;
    // Also the folder expected in the store when the window is closed without a file.
    QString initialDir;  // what the first Open starts in; empty: the program's folder
    bool written;
    bool open = true;  // a file is chosen before closing
  };
  const Row rows[] = {
      {"first run, close box", "", Close::kCloseBox, {}, true},
      {"first run, Ctrl+Q", "", Close::kCtrlQ, {}, true},
      {"first run, system menu", "", Close::kSystemMenu, {}, true},
      {"stored folder", "[General]\nLastDir=/stored/races/\n", Close::kCloseBox, "/stored/races/", true},
      {"empty value", "[General]\nLastDir=\n", Close::kCtrlQ, {}, true},
      {"wrong type", "[General]\nLastDir=/a/, /b/\n", Close::kCtrlQ, {}, true},
      {"stored folder, closed without a file", "[General]\nLastDir=/stored/races/\n", Close::kCloseBox,
       "/stored/races/", true, false},
      {"first run, closed without a file", "", Close::kCtrlQ, {}, false, false},
  };
  for (const Row& row : rows) {
    // A fresh store for each row, made before Start() because the window reads the folder when it
    // is created.
    platform::TemporarySettingsStore temporary;
    if (!row.stored.isEmpty()) {
      // The raw text is written to the store's file, which allows values that the store itself
      // would not write, such as the list with a comma.
      QFile file(temporary.FilePath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(row.stored);
    }
    CVirelkaDlg& dlg = Start();
    const std::string path = testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines());
    if (row.open) {
      Open(path);
    } else {
      // Even a cancelled dialog leaves its request behind, so the start folder can be checked
      // below.
      Open(std::nullopt);  // cancelled: only the start folder is seen
    }
    const QString expectedStart =
        row.initialDir.isEmpty() ? QString::fromStdString(dlg.m_lastDir.m_szProgramDir) : row.initialDir;
    EXPECT_EQ(expectedStart, platform::FileOpenDialogSeam::LastRequest().initialDir) << row.name;
    EXPECT_EQ(QStringLiteral("qlx"), platform::FileOpenDialogSeam::LastRequest().defaultSuffix);
    switch (row.close) {
      case Close::kCloseBox: dlg.close(); break;
      case Close::kCtrlQ:
        Activate();
        // The key goes to a picker and not to the window, so the shortcut has to work while a list
        // has the focus.
        QTest::keyClick(Combo(IDC_RUNNER0), Qt::Key_Q, Qt::ControlModifier);
        break;
      case Close::kSystemMenu: dlg.SendSystemCommand(platform::kScClose); break;
    }
    EXPECT_FALSE(dlg.IsWindowCreated()) << row.name;
    const std::optional<QString> stored = SettingsStore::User().ReadString(SettingKey::kLastDir);
    if (row.written) {
      // With a file chosen the store gets that file's folder, ending in a slash; without one the
      // folder read at the start is kept.
      const QString folder = row.open ? QString::fromStdString(m_temp.path().string() + "/") : row.initialDir;
      EXPECT_EQ(folder, stored.value_or("?")) << row.name;
    } else if (row.stored.isEmpty()) {
      // With nothing stored and no file chosen there is no folder to save, so closing must not
      // even create the file.
      EXPECT_FALSE(QFile::exists(temporary.FilePath())) << row.name;
    }
    // The window goes before this row's store does at the end of the loop body.
    m_idle.reset();
    m_dlg.reset();
  }
}

// Enter and Esc reach the window from every picker: they must not end the program.
TEST_F(VirelkaDlgTest, EnterAndEscLeaveTheWindowOpen) {
  struct Row {
    const char* name;
    int target;
    Qt::Key key;
    bool popupOpen;
  };
  const Row rows[] = {
      {"Enter in a closed picker", IDC_RUNNER0, Qt::Key_Return, false},
      {"Esc in a closed picker", IDC_RUNNER1, Qt::Key_Escape, false},
      {"Esc in the course picker", IDC_COURSE, Qt::Key_Escape, false},
      {"Esc with the list open", IDC_RUNNER1, Qt::Key_Escape, true},
      {"Enter on the Open button clicks it", IDC_OPEN_FILE, Qt::Key_Return, false},
  };
  for (const Row& row : rows) {
    CVirelkaDlg& dlg = Start();
    Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
    if (row.popupOpen) Combo(row.target)->showPopup();
    // The counter runs on through the rows, so each row compares with its own start. It rises by
    // one for the Open button alone, which Enter clicks.
    const int asked = platform::FileOpenDialogSeam::AnsweredCount();
    // A cancel is ready in case the key opens the file dialog, which would otherwise have no
    // answer.
    platform::FileOpenDialogSeam::SetNextAnswer(std::nullopt);
    dlg.Item(row.target)->setFocus();
    QTest::keyClick(dlg.Item(row.target), row.key);
    EXPECT_TRUE(dlg.IsWindowCreated()) << row.name;
    EXPECT_TRUE(dlg.isVisible()) << row.name;
    EXPECT_EQ(row.target == IDC_OPEN_FILE ? asked + 1 : asked, platform::FileOpenDialogSeam::AnsweredCount())
        << row.name;
    if (row.popupOpen) Combo(row.target)->hidePopup();
    EXPECT_EQ(QStringLiteral("Test Cup"), dlg.windowTitle()) << row.name;
    EXPECT_FALSE(QFile::exists(m_settings->FilePath())) << row.name << ": nothing written while open";
    // The window is destroyed without being closed, so no folder is stored and the check for a
    // missing settings file holds for the next row too.
    m_idle.reset();
    m_dlg.reset();
  }
}

TEST_F(VirelkaDlgTest, StatusPanesBeforeAndAfterTheFirstIdlePass) {
  CVirelkaDlg& dlg = Start();
  // Until the first idle pass the panes hold the texts that gave them their widths.
  EXPECT_EQ(QStringLiteral("000 - 000"), dlg.m_wndStatusBar.GetPaneText(1));
  EXPECT_EQ(QStringLiteral("00:00:00"), dlg.m_wndStatusBar.GetPaneText(2));
  EXPECT_EQ(QString(), dlg.m_wndStatusBar.GetPaneText(0));
  const QFontMetrics metrics(dlg.m_wndStatusBar.font());
  int id = 0;
  unsigned style = 0;
  int width = 0;
  dlg.m_wndStatusBar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(102, id);
  // The width is the text's advance in the bar's own font, so it follows the font and is no fixed
  // number.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("000 - 000")), width);
  dlg.m_wndStatusBar.GetPaneInfo(0, id, style, width);
  EXPECT_EQ(platform::kPaneStretch, style);
  // Hiding the bar first separates two cases: the pass runs, but the sizing text stays until the
  // bar is visible again.
  dlg.m_wndStatusBar.hide();
  RunIdlePass();
  EXPECT_EQ(QStringLiteral("000 - 000"), dlg.m_wndStatusBar.GetPaneText(1)) << "a hidden bar is not updated";
  dlg.m_wndStatusBar.show();
  RunIdlePass();
  // No file is loaded and the cursor is off the window, so both panes become empty.
  EXPECT_EQ(QString(), dlg.m_wndStatusBar.GetPaneText(1));
  EXPECT_EQ(QString(), dlg.m_wndStatusBar.GetPaneText(2));
}

TEST_F(VirelkaDlgTest, TimePaneReadsTheTimeUnderTheCursorOnTheCurrentAxis) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  Choose(IDC_RUNNER1, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ChartLaidOut(); }));
  const SplitPlot& plot = dlg.m_wndChart.Plot();
  // Plot coordinates start at the chart's client area, which may lie inside a frame. The offset is
  // added on the way to the screen and taken off again before YToTime.
  const QPoint client = dlg.m_wndChart.ClientRect().topLeft();
  const auto at = [&](int x, int y) { return dlg.m_wndChart.mapToGlobal(client + QPoint(x, y)); };
  const int midX = (plot.plotRect.left + plot.plotRect.right) / 2;
  const int midY = (plot.plotRect.top + plot.plotRect.bottom) / 2;
  struct Row {
    const char* name;
    QPoint screen;
    bool inPlot;
  };
  // The bottom line of the frame no longer counts as plot, and the left margin has no time,
  // although the cursor is over the chart in both.
  const Row rows[] = {
      {"middle of the plot", at(midX, midY), true},
      {"one row below the top line", at(midX, plot.plotRect.top + 1), true},
      {"frame's bottom line", at(midX, plot.plotRect.bottom), false},
      {"left margin", at(2, midY), false},
  };
  for (const Row& row : rows) {
    // The pane follows the cursor in the idle pass, so the position is set first and the pass run
    // after it.
    platform::CursorPositionSeam::Set(row.screen);
    RunIdlePass();
    QString expected;
    std::int32_t seconds = 0;
    // The expected time comes from the plot's own conversion, so the row does not depend on the
    // pixel size of the chart.
    if (row.inPlot && plot.YToTime(dlg.m_wndChart.mapFromGlobal(row.screen).y() - client.y(), seconds)) {
      expected = QString::fromStdString(FormatMinSec(seconds));
    }
    // Guards the comparison that follows: a failed conversion would leave the expected text empty
    // and could match an empty pane.
    EXPECT_EQ(row.inPlot, !expected.isEmpty()) << row.name;
    EXPECT_EQ(expected, dlg.m_wndStatusBar.GetPaneText(2)) << row.name;
  }
  // The cursor was over the chart at every pass: the leg pane still shows its sizing text.
  EXPECT_EQ(QStringLiteral("000 - 000"), dlg.m_wndStatusBar.GetPaneText(1));
  // The other mode: the readout follows after the chart's next paint.
  platform::CursorPositionSeam::Set(at(midX, plot.plotRect.top + 1));
  RunIdlePass();
  const QString cumulative = dlg.m_wndStatusBar.GetPaneText(2);
  Button(IDC_EACH_LEG)->click();
  EXPECT_EQ(1, dlg.m_nChartMode);
  // The new axis applies after a paint, which may need several turns of the event loop, so idle
  // passes are repeated until the text changes.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    RunIdlePass();
    return dlg.m_wndStatusBar.GetPaneText(2) != cumulative;
  }));
  // One pixel below the top line reads the greatest time of the axis: the longest leg in this
  // mode, the longest result in the cumulative one. The plot is held by reference and so already
  // has the new mode's values.
  EXPECT_EQ(QString::fromStdString(FormatMinSec(plot.maxLeg)), dlg.m_wndStatusBar.GetPaneText(2));
  EXPECT_EQ(QString::fromStdString(FormatMinSec(plot.maxResult)), cumulative);
}

TEST_F(VirelkaDlgTest, BehindModeShowsTheTimeBehindTheIdealAndEachLegMarksMistakes) {
  CVirelkaDlg& dlg = Start();
  Open((testing_support::ExamplesDir() / "loss_example.qlx").string());
  // Entries: "", "! Ideal", then the runners alphabetically; Волков Виктор is index 4.
  ASSERT_EQ(QStringLiteral("Волков Виктор"), Combo(IDC_RUNNER1)->ItemText(4));
  Choose(IDC_RUNNER1, 4);
  EXPECT_EQ(QStringLiteral("&Behind"), Button(IDC_BEHIND)->text());
  Button(IDC_BEHIND)->click();
  EXPECT_EQ(2, dlg.m_nChartMode);
  EXPECT_EQ(virelka::ChartMode::kBehind, dlg.m_wndChart.Mode());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ChartLaidOut(); }));
  const SplitPlot& plot = dlg.m_wndChart.Plot();
  // 10, 30 and 120 s behind at the controls, 125 s at the finish.
  EXPECT_EQ(125, plot.maxBehind);
  ASSERT_NE(nullptr, plot.runners[1]);
  std::int64_t seconds = 0;
  // Point 3 is the third control. The gap there is 120 s, and the last leg adds 5 s to reach the
  // 125 s of the finish.
  ASSERT_TRUE(plot.BehindAt(*plot.runners[1], 3, seconds));
  EXPECT_EQ(120, seconds);
  const QPoint client = dlg.m_wndChart.ClientRect().topLeft();
  platform::CursorPositionSeam::Set(dlg.m_wndChart.mapToGlobal(
      client + QPoint((plot.plotRect.left + plot.plotRect.right) / 2, plot.plotRect.top + 1)));
  // The top of the behind axis reads its maximum, 125 s, as "+02:05". The loop repeats the idle
  // pass until the pane has caught up.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    RunIdlePass();
    return dlg.m_wndStatusBar.GetPaneText(2) == QStringLiteral("+02:05");
  }));
  // The each-leg mode marks Волков's third leg, a mistake even at the low end of its interval.
  Button(IDC_EACH_LEG)->click();
  // One mark for each of the four legs, the finish leg included. Slot 1 holds the runner chosen
  // above.
  const std::vector<virelka::LegMark> marks = {virelka::LegMark::kNone, virelka::LegMark::kNone,
                                               virelka::LegMark::kMistake, virelka::LegMark::kNone};
  EXPECT_EQ(marks, plot.legMarks[1]);
  EXPECT_TRUE(plot.legMarks[0].empty()) << "\"! Ideal\" has no marks";
}

TEST_F(VirelkaDlgTest, SystemMenuEndsWithTheAboutEntryWhichOpensTheAboutBox) {
  CVirelkaDlg& dlg = Start();
  const std::vector<platform::SystemMenu::Entry>& entries = dlg.GetSystemMenu()->Entries();
  ASSERT_GE(entries.size(), 2u);
  // A separator sets the About entry apart from the entries before it.
  EXPECT_TRUE(entries[entries.size() - 2].IsSeparator());
  EXPECT_EQ(IDM_ABOUTBOX, entries.back().id);
  EXPECT_EQ(QStringLiteral("&About Virelka..."), entries.back().text);
  QString caption;
  QString text;
  // Enter and Esc must both close the box, so it is opened once for each key.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    // Queued before the box opens: SendSystemCommand does not return while the modal box is up,
    // and this runs inside the box's own event loop.
    QTimer::singleShot(0, [&] {
      QWidget* about = QApplication::activeModalWidget();
      if (about == nullptr) {
        ADD_FAILURE() << "no modal about box";
        return;
      }
      caption = about->windowTitle();
      for (QLabel* label : about->findChildren<QLabel*>()) {
        // The about box has several labels, and the one with text carries the version line.
        if (!label->text().isEmpty()) text = label->text();
      }
      QTest::keyClick(about, key);
    });
    dlg.SendSystemCommand(IDM_ABOUTBOX);
    EXPECT_EQ(QStringLiteral("About Virelka"), caption);
    EXPECT_EQ(QStringLiteral("Virelka. Version 0.2.3"), text);
    // The key that closed the box must not close the main window as well.
    EXPECT_TRUE(dlg.IsWindowCreated());
  }
}

TEST_F(VirelkaDlgTest, EnglishUsersGetTheEnglishTemplateAndTexts) {
  // Lives to the end of the test and is created before the window, whose texts are then looked up
  // in the user's language.
  const platform::Translations translations(platform::UserLanguage());
  CVirelkaDlg& dlg = Start();
  EXPECT_EQ(QStringLiteral("&Open results file…"), Button(IDC_OPEN_FILE)->text());
  EXPECT_EQ(QStringLiteral("&Cumulative"), Button(IDC_CUMULATIVE)->text());
  EXPECT_EQ(QStringLiteral("&Each leg"), Button(IDC_EACH_LEG)->text());
  EXPECT_EQ(QStringLiteral("&Close"), dlg.GetSystemMenu()->Entries().at(4).text);
  const platform::DialogBaseUnits base = dlg.BaseUnits();
  // Expected pixels come from dialog units and the window's base units, so these checks hold with
  // another font. The English Open button is 80 units wide.
  EXPECT_EQ(platform::DialogUnitsToPixels(4, 4, 80, 14, base).width(), Button(IDC_OPEN_FILE)->width());
  // The two mode buttons start at the same left edge, and the second stands 10 units lower, the
  // height of the first.
  EXPECT_EQ(platform::DialogUnitsToPixels(283, 4, 47, 10, base), dlg.GetItemClientRect(IDC_CUMULATIVE));
  EXPECT_EQ(platform::DialogUnitsToPixels(283, 14, 47, 10, base), dlg.GetItemClientRect(IDC_EACH_LEG));
  const platform::DialogTemplate about = ResourceDialog(kAboutDialogId);
  // The width of the about text in dialog units; the Russian template has 130.
  EXPECT_EQ(123, about.controls[1].cx);
}

TEST_F(VirelkaDlgTest, RussianUsersGetTheRussianTemplateAndTexts) {
  // Set before the translations, which are chosen by the user's language. TearDown puts the C
  // locale back.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // As the program does at start-up: the user's language picks the translations.
  const platform::Translations translations(platform::UserLanguage());
  CVirelkaDlg& dlg = Start();
  EXPECT_EQ(QStringLiteral("&Открыть файл результатов…"), Button(IDC_OPEN_FILE)->text());
  EXPECT_EQ(QStringLiteral("&Полное время"), Button(IDC_CUMULATIVE)->text());
  EXPECT_EQ(QStringLiteral("По &перегонам"), Button(IDC_EACH_LEG)->text());
  EXPECT_EQ(QStringLiteral("От&ставание"), Button(IDC_BEHIND)->text());
  EXPECT_EQ(QStringLiteral("&О программе..."), dlg.GetSystemMenu()->Entries().back().text);
  EXPECT_EQ(QStringLiteral("&Закрыть"), dlg.GetSystemMenu()->Entries().at(4).text);
  EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle());
  const platform::DialogBaseUnits base = dlg.BaseUnits();
  // The Russian texts are longer, so this template gives the button 112 units and the mode buttons
  // 65, against 80 and 47 in English.
  EXPECT_EQ(platform::DialogUnitsToPixels(4, 4, 112, 14, base).width(), Button(IDC_OPEN_FILE)->width());
  EXPECT_EQ(platform::DialogUnitsToPixels(283, 4, 65, 10, base), dlg.GetItemClientRect(IDC_CUMULATIVE));
  EXPECT_EQ(platform::DialogUnitsToPixels(283, 14, 65, 10, base), dlg.GetItemClientRect(IDC_EACH_LEG));
  // Read straight from the resources, without opening the box.
  const platform::DialogTemplate about = ResourceDialog(kAboutDialogId);
  EXPECT_EQ(QStringLiteral("О программе"), about.caption);
  EXPECT_EQ(QStringLiteral("Virelka. Версия 0.2.3"), about.controls[1].text);
  EXPECT_EQ(130, about.controls[1].cx);
}

// A result list of another format: its texts reach the caption, the lists and the buttons
// with every character.
TEST_F(VirelkaDlgTest, AnIofResultListShowsItsTextsInAnyScript) {
  CVirelkaDlg& dlg = Start();
  Open((testing_support::ExamplesDir() / "spring_cup_iof3.xml").string());
  EXPECT_EQ(QString::fromUtf8("Vårcupen 2026, sprint"), dlg.windowTitle());
  ASSERT_EQ(2, Combo(IDC_COURSE)->Count());
  // H21 and D21 share one course, so they form a single entry and differ by their toggles.
  EXPECT_EQ(QStringLiteral("H21, D21"), Combo(IDC_COURSE)->ItemText(0));
  EXPECT_EQ(QStringLiteral("H21"), Button(dlg.m_nGroupButtonId[0])->text());
  QStringList texts;
  for (int i = 0; i < Combo(IDC_RUNNER1)->Count(); ++i) texts << Combo(IDC_RUNNER1)->ItemText(i);
  // The names mix scripts that no single 8-bit code page holds together, so they show that the
  // text stays Unicode from the file to the list.
  EXPECT_TRUE(texts.contains(QString::fromUtf8("Åström Jöns"))) << texts.join(", ").toStdString();
  EXPECT_TRUE(texts.contains(QString::fromUtf8("Dvořák Jiří"))) << texts.join(", ").toStdString();
  EXPECT_TRUE(texts.contains(QString::fromUtf8("王 小明"))) << texts.join(", ").toStdString();
  EXPECT_FALSE(texts.contains(QString::fromUtf8("Lindqvist Måns"))) << "not OK: not taken";
}

// A result list as a timing program writes it: a long class name, a runner whose control 2
// failed, and one whose every punch is missing.
std::string WriteNotedResultList(const std::string& path) {
  // Punch times count from the start, and a negative one becomes a split marked "Missing" without
  // a time. Control codes go by position from 31, so missing punches keep their place on the
  // course.
  auto person = [](const char* family, int time, const std::vector<int>& punches) {
    std::string xml = std::string("<PersonResult><Person><Name><Family>") + family +
                      "</Family><Given>Ann</Given></Name></Person><Result><Time>" + std::to_string(time) +
                      "</Time><Status>OK</Status>";
    for (std::size_t k = 0; k < punches.size(); ++k) {
      const std::string code = std::to_string(31 + k);
      xml += punches[k] < 0 ? "<SplitTime status=\"Missing\"><ControlCode>" + code + "</ControlCode></SplitTime>"
                            : "<SplitTime><ControlCode>" + code + "</ControlCode><Time>" + std::to_string(punches[k]) +
                                  "</Time></SplitTime>";
    }
    return xml + "</Result></PersonResult>";
  };
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before its path is returned.
  std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<ResultList xmlns=\"http://www.orienteering.org/datastandard/3.0\" iofVersion=\"3.0\">"
                         "<Event><Name>Noted Cup</Name></Event><ClassResult><Class><Name>Light Green Plus</Name>"
                         "</Class><Course><Length>3000</Length><NumberOfControls>3</NumberOfControls></Course>"
                      << person("Early", 1000, {200, 500, 700}) << person("Gap", 1100, {250, -1, 800})
                      << person("Blank", 1200, {-1, -1, -1}) << "</ClassResult></ResultList>\n";
  return path;
}

TEST_F(VirelkaDlgTest, TheNotesLineListsWhatTheReadingFound) {
  CVirelkaDlg& dlg = Start();
  Open(WriteNotedResultList(m_temp.File("noted.xml")));
  EXPECT_EQ(QStringLiteral("Light Green Plus"), Button(dlg.m_nGroupButtonId[0])->text()) << "never cut";
  QStringList texts;
  for (int i = 0; i < Combo(IDC_RUNNER1)->Count(); ++i) texts << Combo(IDC_RUNNER1)->ItemText(i);
  // Gap lacks control 2, so legs 2 and 3 are unknown, but the first leg (250 s) and the finish leg
  // (300 s) are known, which is enough to be offered.
  EXPECT_TRUE(texts.contains(QStringLiteral("Gap Ann"))) << texts.join(", ").toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("Blank Ann"))) << "no known leg: not offered";
  auto* notes = dlg.findChild<QLabel*>(QStringLiteral("notesLine"));
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->isVisible());
  const std::size_t count = theResultFile.notes.size();
  ASSERT_GE(count, 1u);
  // The text is built from the number of notes, so the test still holds when the reading reports
  // more notes than the one checked below.
  EXPECT_NE(
      -1, notes->text().indexOf(QString::fromStdString(formats::NoteCountText(count, formats::NoteLanguage::kEnglish))))
      << notes->text().toStdString();
  platform::MessageBoxSeam::Forget();
  // Stands in for a click on the link in the line. The notes then appear in a message box, which
  // the seam records.
  emit notes->linkActivated(QStringLiteral("notes"));
  ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
  EXPECT_NE(-1, platform::MessageBoxSeam::Shown()[0].text.indexOf(
                    QStringLiteral("1 runner(s) without any known leg time left out of the comparison")))
      << platform::MessageBoxSeam::Shown()[0].text.toStdString();
  // A QLX file has no notes: the line goes.
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  // The label itself stays and is only hidden, so the pointer found above is still good.
  EXPECT_FALSE(notes->isVisible());
}

// Copy, save and print are available exactly while the chart has a runner, not merely while a file
// is loaded. The shortcuts are found by their object names.
TEST_F(VirelkaDlgTest, CopySaveAndPrintWaitForAChart) {
  CVirelkaDlg& dlg = Start();
  const QStringList names = {QStringLiteral("copyShortcut"), QStringLiteral("saveShortcut"),
                             QStringLiteral("printShortcut")};
  for (const QString& name : names) {
    auto* shortcut = dlg.findChild<QShortcut*>(name);
    ASSERT_NE(shortcut, nullptr) << name.toStdString();
    EXPECT_FALSE(shortcut->isEnabled()) << name.toStdString() << " before a file";
  }
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  for (const QString& name : names) EXPECT_TRUE(dlg.findChild<QShortcut*>(name)->isEnabled()) << name.toStdString();
  // Picker 0 was the only one with a choice after the load, so its empty entry leaves the chart
  // without a runner.
  Choose(IDC_RUNNER0, 0);
  for (const QString& name : names) {
    EXPECT_FALSE(dlg.findChild<QShortcut*>(name)->isEnabled()) << name.toStdString() << " with an empty chart";
  }
}

TEST_F(VirelkaDlgTest, PickerRowsShowGroupPlaceAndResultBesideTheColour) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  for (int k = 0; k < 3; ++k) {
    platform::ComboBox* picker = dlg.RunnerPicker(k);
    const int zorin = picker->findText(QStringLiteral("Zorin Alex"));
    ASSERT_GE(zorin, 0) << k;
    // The place counts within the group: 10:00 is first in A, although Baker of group B, who is
    // not in the set, ran 9:00.
    EXPECT_EQ(QStringLiteral("A  (1)  10:00"), picker->ItemDetail(zorin)) << k;
    EXPECT_EQ(QStringLiteral("A  (2)  11:00"), picker->ItemDetail(picker->findText(QStringLiteral("adams Anna"))));
    // The icon is drawn at 8 by 8 pixels and read in the middle. Its colour belongs to the picker,
    // so one runner has another colour in each list.
    const QImage swatch = picker->itemIcon(zorin).pixmap(8, 8).toImage();
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    EXPECT_EQ(colours[k], swatch.pixelColor(4, 4)) << "picker " << k << " is the legend of its colour";
    EXPECT_TRUE(picker->itemIcon(0).isNull()) << "the empty entry";
  }
  EXPECT_EQ(QStringLiteral("! Ideal"), PickerText(IDC_RUNNER0)) << "the box shows the name alone";
}

TEST_F(VirelkaDlgTest, TheBehindModesReferenceIsChosen) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  platform::ComboBox* reference = Combo(IDC_BEHIND_REFERENCE);
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(3, reference->Count());
  // The box is narrow; its open list shows every choice whole.
  for (int i = 0; i < reference->Count(); ++i) {
    // The list's minimum width must exceed the widest text, because the closed box is too narrow
    // to set it.
    EXPECT_LT(reference->view()->fontMetrics().horizontalAdvance(reference->itemText(i)),
              reference->view()->minimumWidth())
        << i;
  }
  // The plot has a reference before the behind mode is switched on, so the choice can be checked
  // in the cumulative mode.
  ASSERT_NE(dlg.m_wndChart.Plot().ideal, nullptr);
  EXPECT_EQ(std::string(kIdealRunnerName), std::string(dlg.m_wndChart.Plot().ideal->Name())) << "the default";
  // Index 0 is "! Ideal", 1 the fastest of the set and 2 the left picker's runner. With only group
  // A on, Zorin is the fastest.
  Choose(IDC_BEHIND_REFERENCE, 1);
  EXPECT_EQ("Zorin Alex", std::string(dlg.m_wndChart.Plot().ideal->Name())) << "A's fastest: 10:00";
  // The left picker's runner: adams Anna sorts after "! Ideal".
  Choose(IDC_RUNNER0, 2);
  // Picker 0 held "! Ideal" until now, which would look the same as the default reference.
  Choose(IDC_BEHIND_REFERENCE, 2);
  EXPECT_EQ(PickerText(IDC_RUNNER0).toStdString(), std::string(dlg.m_wndChart.Plot().ideal->Name()));
}

// In the behind mode the wide pane reads the control, the runner nearest the cursor and
// how far behind the reference that runner is there.
TEST_F(VirelkaDlgTest, TheBehindModeReadsControlRunnerAndTime) {
  CVirelkaDlg& dlg = Start();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  // Found by name, so the test does not depend on where the sorted list puts her.
  Choose(IDC_RUNNER1, Combo(IDC_RUNNER1)->findText(QStringLiteral("adams Anna")));
  Button(IDC_BEHIND)->click();
  // The mode change reaches the plot with a layout, so both conditions are awaited before
  // coordinates are read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ChartLaidOut() && dlg.m_wndChart.Plot().behind; }));
  const SplitPlot& plot = dlg.m_wndChart.Plot();
  std::int64_t seconds = 0;
  ASSERT_TRUE(plot.BehindAt(*plot.runners[1], 1, seconds));
  // adams needs 3:30 to control 1 and the ideal 3:00. At the same control "! Ideal" is 0 s behind,
  // so the two lines are apart there.
  EXPECT_EQ(30, seconds);
  std::int32_t y = 0;
  ASSERT_TRUE(plot.TimeToY(seconds, y));
  const QPoint client = dlg.m_wndChart.ClientRect().topLeft();
  // The cursor is put two pixels right of control 1 and one above adams's point, near enough to
  // pick out both without a direct hit.
  platform::CursorPositionSeam::Set(dlg.m_wndChart.mapToGlobal(client + QPoint(plot.ControlX(1) + 2, y - 1)));
  RunIdlePass();
  EXPECT_EQ(QStringLiteral("C1 \u00B7 adams Anna \u00B7 +0:30"), dlg.m_wndStatusBar.GetPaneText(0));
  // Off the chart, or in another mode, the pane is empty again.
  Button(IDC_CUMULATIVE)->click();
  // The mode changes first and the pass then clears the pane; the cursor has not moved.
  RunIdlePass();
  EXPECT_EQ(QString(), dlg.m_wndStatusBar.GetPaneText(0));
}

// A start list is refused as a failed QLX load is, saying why.
TEST_F(VirelkaDlgTest, AStartListIsRefusedWithItsReason) {
  CVirelkaDlg& dlg = Start();
  const std::string path = m_temp.File("start.xml");
  // Well-formed XML whose root is a start list, so the refusal comes from its kind and not from a
  // syntax error.
  std::ofstream(path) << "<?xml version=\"1.0\"?>\n<StartList iofVersion=\"3.0\"/>\n";
  platform::MessageBoxSeam::Forget();
  Open(path);
  ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
  const QString text = platform::MessageBoxSeam::Shown().front().text;
  // The general sentence comes first and the particular reason after it, so the two are checked
  // separately.
  EXPECT_TRUE(text.startsWith(QStringLiteral("File \"%1\" holds no results.").arg(QString::fromStdString(path))))
      << text.toStdString();
  EXPECT_NE(-1, text.indexOf(QStringLiteral("not a result list"))) << text.toStdString();
  EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle());
  EXPECT_EQ(0, Combo(IDC_COURSE)->Count());
}

TEST_F(VirelkaDlgTest, TheLoadErrorReadsTheSameInRussian) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // The Russian translations are active, so the English texts expected below show that these
  // messages are the same in both languages.
  const platform::Translations translations(platform::UserLanguage());
  Start();
  const std::string path = testing_support::WriteQlx(
      m_temp.File("bad.qlx"), {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Cup", "#A,3 КП"});
  Open(path);
  ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
  // The group line is the sixth of the file and lacks the course length.
  EXPECT_EQ(QStringLiteral("Error in file \"%1\", line 6").arg(QString::fromStdString(path)),
            platform::MessageBoxSeam::Shown()[0].text);
  EXPECT_EQ(QStringLiteral("Results files (*.qlx *.xml *.csv)"),
            platform::FileOpenDialogSeam::LastRequest().filters.at(0));
  EXPECT_EQ(QStringLiteral("Virelka files (*.qlx)"), platform::FileOpenDialogSeam::LastRequest().filters.at(1));
}

// The reasons beyond a refused line are Russian for a Russian user.
TEST_F(VirelkaDlgTest, RussianUsersReadWhyAFileDidNotLoad) {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const platform::Translations translations(platform::UserLanguage());
  Start();
  const std::string path = m_temp.File("empty.qlx");
  // No lines at all: the file exists but is empty, which is a reason of its own beside a missing
  // file.
  testing_support::WriteQlx(path, {});
  Open(path);
  ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
  EXPECT_EQ(QStringLiteral("Файл \"%1\" пуст.").arg(QString::fromStdString(path)),
            platform::MessageBoxSeam::Shown()[0].text);
}

// Ctrl+O opens, F1 shows the about box, and the mnemonics reach the buttons.
TEST_F(VirelkaDlgTest, KeysOpenShowTheAboutBoxAndReachTheButtons) {
  CVirelkaDlg& dlg = Start();
  Activate();
  // Ctrl+O and Alt+O must each ask for a file once, so the count is followed from here to + 1 and
  // + 2.
  const int asked = platform::FileOpenDialogSeam::AnsweredCount();
  platform::FileOpenDialogSeam::SetNextAnswer(
      QString::fromStdString(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines())));
  QTest::keyClick(&dlg, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(asked + 1, platform::FileOpenDialogSeam::AnsweredCount());
  EXPECT_EQ(QStringLiteral("Test Cup"), dlg.windowTitle());
  // A mnemonic clicks its button the animated way, a moment later.
  platform::FileOpenDialogSeam::SetNextAnswer(std::nullopt);
  QTest::keyClick(&dlg, Qt::Key_O, Qt::AltModifier);  // "&Open results file…"
  // A check right after the key would come too early, so the test waits for the count and, further
  // down, for the mode.
  EXPECT_TRUE(QTest::qWaitFor([&] { return platform::FileOpenDialogSeam::AnsweredCount() == asked + 2; }));
  QTest::keyClick(&dlg, Qt::Key_E, Qt::AltModifier);  // "&Each leg"
  EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_nChartMode == 1; }));
  EXPECT_FALSE(dlg.m_wndChart.Cumulative());
  // The mode is 1 by now, so the return to 0 shows that the key worked and is not just the
  // starting state.
  QTest::keyClick(&dlg, Qt::Key_C, Qt::AltModifier);  // "&Cumulative"
  EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_nChartMode == 0; }));
  QString caption;
  // Queued before F1 is pressed, since that key opens a modal box and comes back after the box is
  // closed.
  QTimer::singleShot(0, [&] {
    QWidget* about = QApplication::activeModalWidget();
    if (about == nullptr) {
      ADD_FAILURE() << "no modal about box";
      return;
    }
    caption = about->windowTitle();
    QTest::keyClick(about, Qt::Key_Escape);
  });
  QTest::keyClick(&dlg, Qt::Key_F1);
  EXPECT_EQ(QStringLiteral("About Virelka"), caption);
  EXPECT_TRUE(dlg.IsWindowCreated());
}

// Tab reaches the group toggles and the mode switch; Space toggles a group, the arrow
// keys switch the mode.
TEST_F(VirelkaDlgTest, TogglesAndModeSwitchAreReachedByTheKeyboard) {
  CVirelkaDlg& dlg = Start();
  Activate();
  Open(testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines()));
  dlg.Item(IDC_OPEN_FILE)->setFocus();
  std::vector<QWidget*> reached;
  for (int i = 0; i < 12; ++i) {
    // Each Tab goes to the widget that has the focus at that moment, so the list follows the real
    // tab order from the Open button on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  const auto wasReached = [&](int id) {
    return std::find(reached.begin(), reached.end(), dlg.Item(id)) != reached.end();
  };
  // The mode switch is checked by its first button, the selected one. The three toggles of the
  // groups A, B and C are each a tab stop.
  for (int id : {IDC_COURSE, 1004, 1005, 1006, IDC_RUNNER0, IDC_RUNNER2, IDC_CUMULATIVE}) {
    EXPECT_TRUE(wasReached(id)) << id;
  }
  EXPECT_FALSE(wasReached(1007)) << "a hidden toggle is skipped";
  Button(1004)->setFocus();
  QTest::keyClick(Button(1004), Qt::Key_Right);
  EXPECT_EQ(Button(1005), QApplication::focusWidget()) << "the arrow keys move along the toggles";
  QTest::keyClick(Button(1005), Qt::Key_Right);
  // 1006 is the last visible toggle, so the arrow must leave the focus where it is.
  QTest::keyClick(Button(1006), Qt::Key_Right);
  EXPECT_EQ(Button(1006), QApplication::focusWidget()) << "the hidden toggle after the last is not reached";
  QTest::keyClick(Button(1006), Qt::Key_Left);
  // The arrow keys went over toggle B several times and may only have moved the focus: a single
  // Space has to bring it from 0 to 1.
  QTest::keyClick(Button(1005), Qt::Key_Space);
  EXPECT_EQ(1, dlg.m_nGroupOn[1]);
  EXPECT_EQ(5, Combo(IDC_RUNNER0)->Count()) << "group B joined: empty entry, ! Ideal and three runners";
  Button(IDC_CUMULATIVE)->setFocus();
  // In a group of radio buttons an arrow key also selects the next button, so the mode changes
  // without Space.
  QTest::keyClick(Button(IDC_CUMULATIVE), Qt::Key_Down);
  EXPECT_TRUE(Button(IDC_EACH_LEG)->isChecked());
  EXPECT_EQ(1, dlg.m_nChartMode);
  EXPECT_FALSE(dlg.m_wndChart.Cumulative());
}

// A toggle or picker too narrow for its text shows the whole text as its tool tip.
TEST_F(VirelkaDlgTest, ClippedTextsHaveToolTips) {
  Start();
  // The longest texts a file can hold: 10 bytes of group name, 26 of runner name.
  const std::string longGroup = "Мужчины70+";
  const std::string longName = "Константинопольская Марина";
  // The long name fills its 26 columns, so one space leads to the result, while "Ann" is padded.
  // In Windows-1251 a Cyrillic letter is one byte, which makes the group name 10 bytes long.
  Open(testing_support::WriteQlx(
      m_temp.File("long.qlx"),
      {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Cup", "#" + longGroup + ",1 КП,2.000 км",
       longName + " 0:10:00 5:00 5:00", "#A,1 КП,2.000 км", "Ann                        0:12:00 6:00 6:00"}));
  ASSERT_EQ(QString::fromStdString(longGroup), Button(1004)->text());
  EXPECT_EQ(QString::fromStdString(longGroup), Button(1004)->toolTip());
  EXPECT_EQ(QStringLiteral("A"), Button(1005)->text());
  // A text that fits gets no tip, so a tip appears just where something is cut.
  EXPECT_EQ(QString(), Button(1005)->toolTip());
  platform::ComboBox* picker = Combo(IDC_RUNNER0);
  const int entry = picker->findText(QString::fromStdString(longName));
  ASSERT_GE(entry, 0);
  // The open list and the closed box have separate tips: the entry carries its own, and the box
  // takes that of the chosen runner.
  EXPECT_EQ(QString::fromStdString(longName), picker->itemData(entry, Qt::ToolTipRole).toString());
  Choose(IDC_RUNNER0, entry);
  EXPECT_EQ(QString::fromStdString(longName), picker->toolTip());
  Choose(IDC_RUNNER0, picker->findText(QStringLiteral("! Ideal")));
  // The box's tip must go when the next choice fits, or it would still name the former runner.
  EXPECT_EQ(QString(), picker->toolTip());
}

// Ctrl+C puts the chart on the clipboard, Ctrl+S writes it as PNG or SVG through a
// temporary file, Ctrl+P prints it; a failed save says why and keeps the old file.
TEST_F(VirelkaDlgTest, ChartIsCopiedSavedAndPrinted) {
  CVirelkaDlg& dlg = Start();
  Activate();
  // The path is kept, because a later step tries to save the chart over this very file.
  const std::string results = testing_support::WriteQlx(m_temp.File("two.qlx"), TwoCourseLines());
  Open(results);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ChartLaidOut(); }));
  const QSize client = dlg.m_wndChart.ClientRect().size();

  QTest::keyClick(&dlg, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  // The title band, the chart exactly as the screen shows it, and the legend below.
  const QImage screen =
      dlg.m_wndChart.grab(dlg.m_wndChart.ClientRect()).toImage().convertToFormat(QImage::Format_RGB32);
  // Both pictures are brought to one pixel format before they are compared, so a difference in
  // format alone does not count.
  ASSERT_EQ(client, screen.size());
  // The height of the title band depends on the font, so it is found by going down the left edge
  // to the first pixel of the chart's grey border.
  int top = 0;
  while (top < copied.height() && copied.pixelColor(0, top) != QColor(192, 192, 192)) ++top;
  // Fails both when no grey row was found and when nothing follows the chart.
  ASSERT_LT(top + client.height(), copied.height()) << "a legend below the chart";
  EXPECT_EQ(screen, copied.copy(QRect(QPoint(0, top), client)).convertToFormat(QImage::Format_RGB32))
      << "the chart as on the screen";
  const SplitPlot& plot = dlg.m_wndChart.Plot();
  EXPECT_EQ(QColor(160, 160, 160), copied.pixelColor(plot.plotRect.left + 3, top + plot.plotRect.top + 3));

  struct Row {
    const char* name;
    std::string path;
    QString filter;
    QByteArray start;  // what the written file begins with
  };
  // The suffix decides the format and overrules the filter; the filter decides only for a name
  // without a suffix. That file keeps its name "chart" and gets no suffix.
  const Row rows[] = {
      {"PNG", m_temp.File("chart.png"), QStringLiteral("PNG image (*.png)"), QByteArray("\x89PNG", 4)},
      {"SVG by its suffix", m_temp.File("chart.svg"), QStringLiteral("PNG image (*.png)"), "<?xml"},
      {"SVG by the filter", m_temp.File("chart"), QStringLiteral("SVG drawing (*.svg)"), "<?xml"},
      {"PDF by its suffix", m_temp.File("chart.pdf"), QStringLiteral("PNG image (*.png)"), "%PDF"},
  };
  for (const Row& row : rows) {
    platform::MessageBoxSeam::Forget();
    // The dialog is answered with a path and the filter selected in it, since either can decide
    // the format.
    platform::FileSaveDialogSeam::SetNextAnswer(platform::FileSaveAnswer{QString::fromStdString(row.path), row.filter});
    QTest::keyClick(&dlg, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty()) << row.name;
    QFile file(QString::fromStdString(row.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << row.name;
    // The first bytes show the format really written, whatever the file is called.
    EXPECT_EQ(row.start, file.read(row.start.size())) << row.name;
  }
  EXPECT_EQ(QStringList({QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)"),
                         QStringLiteral("PDF document (*.pdf)")}),
            platform::FileSaveDialogSeam::LastRequest().filters);
  // The SVG is vector graphics with the title and the legend: who is who.
  QFile svg(QString::fromStdString(m_temp.File("chart.svg")));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QString drawing = QString::fromUtf8(svg.readAll());
  EXPECT_FALSE(drawing.contains(QStringLiteral("<image"))) << "no raster picture";
  EXPECT_TRUE(drawing.contains(QStringLiteral("<polyline")));
  // The event's title, the runner's name and the course's groups must be present as text, which is
  // possible because the drawing is not a picture.
  for (const QString& words : {QStringLiteral("Test Cup"), QStringLiteral("! Ideal"), QStringLiteral("A, B, C")}) {
    EXPECT_TRUE(drawing.contains(words)) << words.toStdString();
  }
  // The name offered is that of the results file with .png in place of .qlx, in the same folder.
  EXPECT_EQ(QString::fromStdString(m_temp.path().string() + "/two.png"),
            platform::FileSaveDialogSeam::LastRequest().initialPath);
  const QImage saved(QString::fromStdString(m_temp.File("chart.png")));
  // The chart begins at the same height as in the copied picture, so the value of top found there
  // serves again.
  EXPECT_EQ(screen, saved.copy(QRect(QPoint(0, top), client)).convertToFormat(QImage::Format_RGB32));
  // The four saved charts and the results file are the complete contents of the folder.
  const QStringList left = QDir(QString::fromStdString(m_temp.path().string())).entryList(QDir::Files);
  EXPECT_EQ(QStringList({"chart", "chart.pdf", "chart.png", "chart.svg", "two.qlx"}), left)
      << "no temporary file stays";

  struct Failure {
    const char* name;
    std::string path;
    QString reason;
  };
  // The first reason comes from the system and is left unchecked, marked by an empty string; the
  // second is the program's own.
  const Failure failures[] = {
      {"a missing folder", m_temp.File("nowhere/chart.png"), QString()},
      {"the results file", results, QStringLiteral("it is the results file being shown")},
  };
  for (const Failure& failure : failures) {
    platform::MessageBoxSeam::Forget();
    platform::FileSaveDialogSeam::SetNextAnswer(
        platform::FileSaveAnswer{QString::fromStdString(failure.path), QStringLiteral("PNG image (*.png)")});
    QTest::keyClick(&dlg, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size()) << failure.name;
    const QString text = platform::MessageBoxSeam::Shown().front().text;
    // The message names the path that was refused, followed by the reason.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Cannot save the chart to \"%1\": ").arg(QString::fromStdString(failure.path))))
        << failure.name << ": " << text.toStdString();
    if (!failure.reason.isEmpty()) {
      EXPECT_TRUE(text.contains(failure.reason)) << failure.name;
    }
  }
  EXPECT_EQ(QStringLiteral("Test Cup"), dlg.windowTitle());
  EXPECT_TRUE(theResultFile.loaded) << "the results file is untouched";
  // The file is read again from the disk: a result of 0 shows that the refused save left it whole
  // and not just the copy in memory.
  EXPECT_EQ(0, theResultFile.Load(results.c_str()));

  const QString pdf = QString::fromStdString(m_temp.File("printed.pdf"));
  // The seam answers the print dialog with a PDF path, so the printout lands in a file that can be
  // examined.
  platform::PrintSeam::SetNextAnswer(pdf);
  const int printed = platform::PrintSeam::AnsweredCount();
  QTest::keyClick(&dlg, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printed + 1, platform::PrintSeam::AnsweredCount());
  EXPECT_EQ(QStringLiteral("Test Cup"), platform::PrintSeam::LastDocumentName());
  QFile printout(pdf);
  ASSERT_TRUE(printout.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("%PDF"), printout.read(4));
  // A rough lower bound, so that a bare header does not pass for a printed page.
  EXPECT_GT(printout.size(), 1000);
  // The first four bytes are already consumed, so this searches the rest of the file.
  EXPECT_FALSE(printout.readAll().contains("/Subtype /Image")) << "printed as vectors, not as a picture";
}

}  // namespace

namespace {

TEST_F(VirelkaDlgTest, RunningOutOfMemoryIsSaidAsSuch) {
  // Gives the reason why the address space cannot be limited in this build or on this system, or
  // an empty string when it can.
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  CVirelkaDlg& dlg = Start();
  // The file is written before the limit applies, so that only the load runs short of memory.
  const std::string path = testing_support::WriteManyRunners(m_temp.File("many.qlx"), 400000);
  platform::MessageBoxSeam::Forget();
  {
    // 40 MB more than the window holds; the 400 000 records need more.
    testing_support::AddressSpaceHeadroom limit(40ull << 20);
    // The limit ends with this block, so the message and the controls are examined with normal
    // memory again.
    Open(path);
  }
  ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
  EXPECT_EQ(QStringLiteral("Not enough memory to read file \"%1\".").arg(QString::fromStdString(path)),
            platform::MessageBoxSeam::Shown().front().text);
  // A load that ran out of memory leaves the window as empty as other failed loads do, with no
  // half-read course in the list.
  EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle());
  EXPECT_EQ(0, Combo(IDC_COURSE)->Count());
  // Memory back, the same file opens.
  Open(path);
  // The failure must leave nothing behind that would stop a second try in the same window.
  EXPECT_EQ(1, Combo(IDC_COURSE)->Count());
}

}  // namespace

}  // namespace virelka
