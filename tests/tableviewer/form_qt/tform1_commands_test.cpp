// Tavrino's keys, context menu, clipboard and printing, and the faults of the panel and the
// grid a user met: a long group label over the buttons, cut places, half-runner scrolling.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/automation/connector.h"
#include "platform/automation/recording_application.h"
#include "platform/automation/recording_connector.h"
#include "platform/core/text_encoding.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/forms_qt/button.h"
#include "platform/forms_qt/label.h"
#include "platform/forms_qt/list_box.h"
#include "platform/forms_qt/panel.h"
#include "platform/forms_qt/string_grid.h"
#include "platform/print_qt/print_preview.h"
#include "tableviewer/form_qt/tform1.h"
#include "tests/tableviewer/form_qt/tform1_fixture.h"
#include "tests/support_qt/gui_test_application.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace tavrino {
namespace {

using platform::FileOpenDialogSeam;
using platform::MessageBoxSeam;

// Literals here are UTF-8 with Cyrillic in them, so they are decoded explicitly before being
// compared with widget text, which is QString.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A group of many runners, each line laid out by the header's columns.
std::vector<std::string> ManyRunners(int runners, const std::string& groupLine) {
  std::vector<std::string> lines = {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок", groupLine};
  for (int i = 0; i < runners; ++i) {
    std::string name = "R" + std::to_string(i);
    // Padding to 26 characters fills the field that "@NAME 1,26" declares, so the result that
    // follows starts in column 27, where "@RESULT 27,8" looks for it.
    name.resize(26, ' ');
    // Each runner is one second slower than the one before, so there are no ties and the place
    // equals i + 1. Runner 0 gets 1800 s, 0:30:00; with 1200 runners the last gets 2999 s,
    // 0:49:59, at place 1200.
    const int seconds = 1800 + i;
    char result[16];
    std::snprintf(result, sizeof result, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    lines.push_back(name + result + " 5:00 6:00 7:00 8:00");
  }
  return lines;
}

// Drives the form as a user does: Open loads an event through the open button, ShowGroup picks a
// group in the list, and Grid then gives the table on screen. A test that needs the grid calls
// them in that order.
class TForm1CommandsTest : public TForm1Fixture {
 protected:
  // The keys go to the active window.
  void SetUp() override {
    TForm1Fixture::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // The dialog's answer is set before the click, because the click is what asks for it. Nothing
  // here waits for the load to show; ShowGroup, or the test itself, waits for the list. The file
  // name is fixed, so a second call in one test writes the same path again.
  void Open(const std::vector<std::string>& lines) {
    const std::string path = testing_support::WriteQlx(temp.File("event.qlx"), lines);
    FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
    QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  }

  // The index is the group's row in the list, from 0. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void ShowGroup(int index) {
    auto* list = Find<platform::ListBox>("GrListBox");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    // visualRect gives viewport coordinates, so the click has to go to the list's viewport and not
    // to the list itself.
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<platform::StringGrid>("StringGrid")->isVisible(); }));
  }

  platform::StringGrid* Grid() { return Find<platform::StringGrid>("StringGrid"); }
};

TEST_F(TForm1CommandsTest, ALongGroupLabelLeavesTheButtonsClickable) {
  // The second field of the group line is written out in words to make the label long. The tooltip
  // checked below carries the whole text, group name and this field with two spaces between them,
  // even where the label has no room for it.
  Open({"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок", "#М21,3 контрольных пункта,4.200 км",
        "Иванов Иван                0:25:10 6:05 7:12 5:40 6:13"});
  ShowGroup(0);
  auto* label = Find<platform::Label>("StaticText");
  auto* open = Find<platform::Button>("OpenButton");
  EXPECT_LT(label->geometry().right(), open->geometry().left());
  EXPECT_EQ(U("М21  3 контрольных пункта"), label->toolTip());
  // childAt returns the topmost child at a point, so a label lying over the button would be
  // returned in its place. The corner is tried as well as the centre, since a label reaching in
  // from the left covers that side first.
  for (const QPoint& point : {open->geometry().topLeft() + QPoint(2, 2), open->geometry().center()}) {
    EXPECT_EQ(open, Find<platform::Panel>("Panel1")->childAt(point));
  }
  // And the click reaches the button: the open dialog is asked.
  const int asked = FileOpenDialogSeam::AnsweredCount();
  FileOpenDialogSeam::SetNextAnswer(std::nullopt);
  // The click goes to the window and not to the button, so Qt itself finds the widget under the
  // point. Sent straight to the button, it would arrive even with another widget on top. The point
  // is 4 pixels from the left edge, the side next to the label.
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, open->mapTo(form.get(), QPoint(4, open->height() / 2)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileOpenDialogSeam::AnsweredCount() == asked + 1; }))
      << FileOpenDialogSeam::AnsweredCount() << " answers, " << asked + 1 << " expected";
}

TEST_F(TForm1CommandsTest, PlacesOfFourDigitsFitAndTheWheelScrollsOneRunner) {
  Open(ManyRunners(1200, "#М21,3 КП,4.200 км"));
  ShowGroup(0);
  platform::StringGrid* grid = Grid();
  const QFontMetrics metrics(grid->font());
  // The column must hold the widest text with a four-digit place, plus 2 pixels. The same width is
  // asked of the result column 1 and of the leg column 3.
  EXPECT_EQ(metrics.horizontalAdvance(U("9:99:99 (9999)")) + 2, grid->ColWidth(1));
  EXPECT_EQ(metrics.horizontalAdvance(U("9:99:99 (9999)")) + 2, grid->ColWidth(3));
  // Row 0 is the header and each runner takes two rows, so the runner at place n starts at row 2n
  // - 1: for 1200 that is row 2399.
  EXPECT_EQ(U("0:49:59 (1200)"), grid->Cells()->Text(1, 2399));

  EXPECT_EQ(1, grid->TopRow());
  for (int notch = 1; notch <= 3; ++notch) {
    // An angle delta of -120 is one notch of the wheel towards the user.
    QWheelEvent wheel(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    // One notch moves two rows, one runner: the top row goes 1, 3, 5, 7. An odd step would leave
    // the second row of a runner at the top, cut off from the name.
    EXPECT_EQ(1 + 2 * notch, grid->TopRow()) << notch;
  }
}

TEST_F(TForm1CommandsTest, CtrlCCopiesTheSelectedRunnerAsTextAndColouredHtml) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  // Row 4 is the second row of the second runner, who has rows 3 and 4. A click on either row has
  // to select the whole runner.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 4).center());
  // Cleared first, so that text left by an earlier copy cannot pass for this one.
  QApplication::clipboard()->clear();
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(nullptr, data);
  ASSERT_TRUE(QTest::qWaitFor([&] { return data->hasText(); }));
  // The header line comes first, then the runner's two rows, with tabs between cells. The upper
  // row has the leg times and the lower one the running totals: 6:30, then 6:30 + 7:01 = 13:31, +
  // 6:44 = 20:15, + 6:47 = 27:02, which is the result.
  EXPECT_EQ(U("\t\t1   /   6:05\t2   /   7:01\t3   /   5:40\t4   /   6:13\n"
              "Петров Пётр\t0:27:02 (2)\t6:30 (2)\t7:01 (1)\t6:44 (2)\t6:47 (2)\n"
              "\t\t6:30 (2)\t13:31 (2)\t20:15 (2)\t27:02 (2)\n"),
            data->text());
  ASSERT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains(U("Петров Пётр")));
  // First place on a leg is red and second place green. The colour is expected twice for a cell,
  // in its style and in a font element.
  EXPECT_TRUE(data->html().contains(U("color: #ff0000\"><font color=\"#ff0000\">7:01 (1)")));
  EXPECT_TRUE(data->html().contains(U("color: #008000\"><font color=\"#008000\">6:30 (2)")));
}

TEST_F(TForm1CommandsTest, CtrlPPrintsTheGroupThroughThePreview) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  const QString pdf = QString::fromStdString(temp.File("group.pdf"));
  // Later counts are compared with this one, so prints made earlier in the same process do not
  // matter.
  const int answered = platform::PrintSeam::AnsweredCount();
  platform::PrintSeam::SetNextAnswer(pdf);
  QTest::keyClick(Grid(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(answered + 1, platform::PrintSeam::AnsweredCount());
  // The name the print dialog's PDF file takes: title and group, the extension after them.
  EXPECT_EQ(U("Кубок района, 12 мая - М21.pdf"), platform::PrintSeam::LastDocumentName());
  // A new QFileInfo is made on each round, because the object caches the size it has read. The
  // limit of 1000 bytes keeps an empty or barely started file from counting as printed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 1000; }));

  // Closing the preview without printing prints nothing.
  QFile::remove(pdf);
  platform::PrintSeam::SetNextAnswer(std::nullopt);
  form->findChild<QAction*>("PrintAction")->trigger();
  // The count still goes up by one: the preview was asked and closed, so the absent file is not
  // due to an action that did nothing.
  EXPECT_EQ(answered + 2, platform::PrintSeam::AnsweredCount());
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(TForm1CommandsTest, KeysOpenHelpAndQuit) {
  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
  EXPECT_EQ(U("О программе Tavrino"), MessageBoxSeam::Shown()[0].caption);
  EXPECT_TRUE(MessageBoxSeam::Shown()[0].text.contains(U("Ctrl+P — печать группы")));

  // Open is not used here because it clicks the button, and the key must bring up the dialog by
  // itself.
  const std::string path = testing_support::WriteQlx(temp.File("keys.qlx"), testing_support::ExampleEventLines());
  FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Find<platform::ListBox>("GrListBox")->isVisible(); }));
  EXPECT_EQ(U("Кубок района, 12 мая"), form->windowTitle());

  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
}

TEST_F(TForm1CommandsTest, ButtonsHaveMnemonics) {
  struct Row {
    const char* button;
    char32_t letter;
  };
  const Row rows[] = {
      {"OpenButton", U'З'}, {"ExcelButton", U'Э'}, {"ExitButton", U'Ы'}, {"LossButton", U'П'}, {"BehindButton", U'Т'}};
  for (const Row& row : rows) {
    // The mnemonic is Alt with the letter after the "&" in the caption. A caption without one
    // gives an empty sequence and fails too. The letters hold for the captions at start;
    // BehindButton, for one, changes its caption with the view.
    EXPECT_EQ(QKeySequence(Qt::ALT | static_cast<int>(row.letter)),
              QKeySequence::mnemonic(Find<platform::Button>(row.button)->text()))
        << row.button;
  }
}

TEST_F(TForm1CommandsTest, TheGridsContextMenuOffersCopyExportAndPrint) {
  auto* menu = Find<QMenu>("GridMenu");
  Open(testing_support::ExampleEventLines());
  // Before a group is shown only the whole file can be exported and printed.
  for (QAction* action : menu->actions()) {
    // A separator may report itself as enabled, so the comparison below counts it as disabled and
    // the loop can go over every entry.
    const bool wholeFile = action->objectName() == "ExportAllAction" || action->objectName() == "PrintAllAction";
    EXPECT_EQ(action->isEnabled() && !action->isSeparator(), wholeFile) << action->text().toStdString();
  }
  ShowGroup(0);
  QContextMenuEvent event(QContextMenuEvent::Mouse, Grid()->CellRect(3, 3).center(),
                          Grid()->viewport()->mapToGlobal(Grid()->CellRect(3, 3).center()));
  // sendEvent returns only when the event has been handled, so the menu has to open without
  // blocking. One run with exec() would hold the test here until it was closed.
  QApplication::sendEvent(Grid()->viewport(), &event);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    texts << action->text();
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  // The list is compared as a whole, so the order of the entries and their mnemonics are fixed as
  // well as their texts.
  EXPECT_EQ((QStringList{U("&Копировать"), U("&Отметить клуб"), U("&Экспорт в Excel"), U("Сохранить как веб-страницу…"),
                         U("Экспорт все&х групп в Excel…"), U("Перегоны группы по ошибкам…"), U("&Печать…"),
                         U("Печать &всех групп…")}),
            texts);
  // An open popup takes the mouse and the keys, so it is closed before the test ends.
  menu->hide();
}

TEST_F(TForm1CommandsTest, ACutCellShowsItsTextAsTooltip) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  platform::StringGrid* grid = Grid();
  // At 20 pixels the name no longer fits its column; the other columns keep their widths for the
  // second half of the test.
  grid->SetColWidth(0, 20);
  const QPoint inName = grid->CellRect(0, 1).center();
  // The tooltip event is sent directly, so the test does not depend on a resting mouse pointer or
  // on the hover delay.
  QHelpEvent cut(QEvent::ToolTip, inName, grid->viewport()->mapToGlobal(inName));
  QApplication::sendEvent(grid->viewport(), &cut);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == U("Иванов Иван"); })) << QToolTip::text().toStdString();
  QToolTip::hideText();
  // Hiding may take effect only after a delay. Without this wait the old tooltip could still be up
  // when the last check looks for none.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QToolTip::isVisible(); }));
  // A cell that shows its whole text has no tooltip.
  const QPoint inTime = grid->CellRect(2, 1).center();
  QHelpEvent whole(QEvent::ToolTip, inTime, grid->viewport()->mapToGlobal(inTime));
  QApplication::sendEvent(grid->viewport(), &whole);
  EXPECT_FALSE(QToolTip::isVisible());
}

// A name longer than a third of the window still does not fit the widened list.
TEST_F(TForm1CommandsTest, ACutGroupNameShowsItsNameAsTooltip) {
  const char* const name = "Ветераны-мужчины старше семидесяти лет на длинной дистанции";
  // Commas separate the fields of a group line, so the long name must not contain one.
  Open({"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок", std::string("#") + name + ",3 КП,4.200 км",
        "Иванов Иван                0:25:10 6:05 7:12 5:40 6:13", "#М21,3 КП,4.200 км"});
  auto* list = Find<platform::ListBox>("GrListBox");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  const QPoint cut = list->visualRect(list->model()->index(0, 0)).center();
  QHelpEvent help(QEvent::ToolTip, cut, list->viewport()->mapToGlobal(cut));
  QApplication::sendEvent(list->viewport(), &help);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == U(name); })) << QToolTip::text().toStdString();
  QToolTip::hideText();
}

// Reads the background colour of a cell as painted now: grab() renders the viewport afresh. The
// point lies 3 pixels in from the cell's corner, to stay off its border.
QColor PixelInCell(platform::StringGrid* grid, int column, int row) {
  const QImage image = grid->viewport()->grab().toImage();
  return image.pixelColor(grid->CellRect(column, row).topLeft() + QPoint(3, 3));
}

// Runs an action by its object name, without a menu or a key. A missing action fails the test with
// the name in the message and is not dereferenced.
void Trigger(TForm1& form, const char* action) {
  QAction* found = form.findChild<QAction*>(QString::fromLatin1(action));
  ASSERT_NE(found, nullptr) << action;
  found->trigger();
}

TEST_F(TForm1CommandsTest, TheTimeBehindViewAndBack) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  auto* behind = Find<platform::Button>("BehindButton");
  auto* losses = Find<platform::Button>("LossButton");
  QTest::mouseClick(behind, Qt::LeftButton);
  EXPECT_TRUE(form->ShowingBehind());
  EXPECT_EQ(U("&Времена"), behind->text());
  // Column 2 is leg 1 and column 3 leg 2. The winner has the best leg 1, 6:05, so he is 0:00
  // behind; the second runner's 6:30 gives 0:25. Row 4 compares running totals: 13:31 is 0:14
  // behind the leader's 13:17.
  EXPECT_EQ(U("+0:00 (1)"), Grid()->Cells()->Text(2, 1));
  EXPECT_EQ(U("+0:25 (2)"), Grid()->Cells()->Text(2, 3));
  EXPECT_EQ(U("+0:14 (2)"), Grid()->Cells()->Text(3, 4));
  // The losses switch leaves the time behind for the losses; the time behind back to times.
  QTest::mouseClick(losses, Qt::LeftButton);
  EXPECT_TRUE(form->ShowingLosses());
  EXPECT_FALSE(form->ShowingBehind());
  EXPECT_EQ(U("О&тставание"), behind->text());
  // Two clicks are needed: the first goes from the losses to the time behind, the second from
  // there to the plain times.
  QTest::mouseClick(behind, Qt::LeftButton);
  QTest::mouseClick(behind, Qt::LeftButton);
  EXPECT_FALSE(form->ShowingBehind());
  EXPECT_FALSE(form->ShowingLosses());
  EXPECT_EQ(U("6:05 (1)"), Grid()->Cells()->Text(2, 1));
}

TEST_F(TForm1CommandsTest, TheNotesLineListsTheNotes) {
  auto* notes = Find<QPushButton>("NotesButton");
  Open(testing_support::ExampleEventLines());
  EXPECT_FALSE(notes->isVisible()) << "a file without notes";
  // The notes are set on the form directly, so ShowNotesButton has to be called for the button to
  // follow them. The trailing numbers add up to 4 while the button is expected to say 3, the
  // number of entries.
  form->Notes = {{formats::NoteKind::kOkWithMissingPunches, "H21", "", "", 2},
                 {formats::NoteKind::kFinishUnitDropped, "D21", "", "F1", 1},
                 {formats::NoteKind::kOther, "", "", "something else", 1}};
  form->ShowNotesButton();
  ASSERT_TRUE(QTest::qWaitFor([&] { return notes->isVisible(); }));
  EXPECT_EQ(QString::fromStdString(formats::NoteCountText(3, formats::NoteLanguage::kRussian)), notes->text());
  // Earlier boxes are forgotten, so that the box at index 0 is the one this click opens.
  MessageBoxSeam::Forget();
  QTest::mouseClick(notes, Qt::LeftButton);
  ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
  for (const formats::Note& note : form->Notes) {
    EXPECT_TRUE(MessageBoxSeam::Shown()[0].text.contains(
        QString::fromStdString(formats::NoteText(note, formats::NoteLanguage::kRussian))));
  }
}

TEST_F(TForm1CommandsTest, OneClubsRunnersAreMarkedInEveryGroup) {
  Open(testing_support::ExampleEventLines());
  // The index is the runner's number from 1, and entry 0 stays empty. Runner 1 has the club to be
  // marked, runner 2 none and runner 3 another one. The bytes are in Windows-1251, not UTF-8. They
  // are set before ShowGroup, so the grid is filled with them.
  form->GroupTables[0].clubs = {"", "\xCA\xEB\xF3\xE1", "", "\xC4\xF0\xF3\xE3\xEE\xE9"};
  form->GroupTables[1].clubs = {"", "\xCA\xEB\xF3\xE1"};
  ShowGroup(0);
  // The club stands under the name; the runner on rows 1 and 2 is selected.
  EXPECT_EQ(U("Клуб"), Grid()->Cells()->Text(0, 2));
  Trigger(*form, "MarkClubAction");
  EXPECT_EQ(form->MarkedClub(), "\xCA\xEB\xF3\xE1");
  // The selection is moved to the third runner, because the colour of a selected runner would hide
  // the mark in the cells read below. A GridRect is left, top, right, bottom.
  Grid()->SetSelection({2, 5, Grid()->ColCount() - 1, 6});
  const QColor marked(205, 228, 255);
  EXPECT_EQ(marked, PixelInCell(Grid(), 0, 1));
  EXPECT_EQ(marked, PixelInCell(Grid(), 3, 2));
  EXPECT_NE(marked, PixelInCell(Grid(), 3, 4));
  ShowGroup(1);
  // The mark has to outlast the change of group. Column 0 is read because the selection starts at
  // column 2 and does not colour it.
  EXPECT_EQ(marked, PixelInCell(Grid(), 0, 1));
  // Again on a runner of the marked club: nothing is marked.
  Grid()->SetSelection({2, 1, Grid()->ColCount() - 1, 2});
  Trigger(*form, "MarkClubAction");
  EXPECT_EQ(form->MarkedClub(), "");
  EXPECT_NE(marked, PixelInCell(Grid(), 0, 1));
}

TEST_F(TForm1CommandsTest, SeveralRunnersAreSelectedAndCopied) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  // Shift+click adds the runners up to the one clicked.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, Grid()->CellRect(3, 4).center());
  // The image is thrown away; the call is there to make the grid paint, so the selection is read
  // after a repaint and must have survived it.
  Grid()->viewport()->grab();
  EXPECT_EQ((platform::GridRect{2, 1, Grid()->ColCount() - 1, 4}), Grid()->Selection());
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 5).center());
  EXPECT_EQ((platform::GridRect{2, 5, Grid()->ColCount() - 1, 6}), Grid()->Selection());
  Trigger(*form, "SelectAllAction");
  Grid()->viewport()->grab();
  EXPECT_EQ((platform::GridRect{2, 1, Grid()->ColCount() - 1, 6}), Grid()->Selection());
  Trigger(*form, "CopyAction");
  const QString text = QApplication::clipboard()->text();
  // One header line and two for each of the three runners: 1 + 3 * 2 = 7 line ends.
  EXPECT_EQ(7, text.count(u'\n')) << text.toStdString();
  EXPECT_TRUE(text.contains(U("Сидоров Олег")));
  // Ctrl+click adds a runner that is not next to the selected one, and takes it out again.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 1).center());
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, Grid()->CellRect(3, 5).center());
  EXPECT_EQ(QColor(255, 255, 0), PixelInCell(Grid(), 3, 5));
  // Selection() still gives only the first runner's rows. A runner added with Ctrl is kept apart
  // from that rectangle, so copying has to take both into account.
  EXPECT_EQ((platform::GridRect{2, 1, Grid()->ColCount() - 1, 2}), Grid()->Selection());
  Trigger(*form, "CopyAction");
  const QString picked = QApplication::clipboard()->text();
  // The header and two runners, 1 + 2 * 2 = 5 line ends; the runner between them must be left out.
  EXPECT_EQ(5, picked.count(u'\n')) << picked.toStdString();
  EXPECT_TRUE(picked.contains(U("Иванов Иван")));
  EXPECT_FALSE(picked.contains(U("Петров Пётр")));
  EXPECT_TRUE(picked.contains(U("Сидоров Олег")));
  // The runner was added by a click on row 5 and is taken out by one on row 6: both rows stand for
  // the same runner.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, Grid()->CellRect(3, 6).center());
  EXPECT_NE(QColor(255, 255, 0), PixelInCell(Grid(), 3, 5));
}

TEST_F(TForm1CommandsTest, SortingKeepsTheSelectedRunner) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  // Петров Пётр, second by result, has the best leg 2: sorted by it, the winner, who is
  // selected, moves to the second pair of rows, and the selection with him.
  EXPECT_EQ((platform::GridRect{2, 1, Grid()->ColCount() - 1, 2}), Grid()->Selection());
  // Row 0 is the header, and a click there sorts by its column. Column 3 is leg 2, after the name,
  // the result and leg 1.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 0).center());
  EXPECT_EQ(U("Петров Пётр"), Grid()->Cells()->Text(0, 1));
  EXPECT_EQ(U("Иванов Иван"), Grid()->Cells()->Text(0, 3));
  EXPECT_EQ((platform::GridRect{2, 3, Grid()->ColCount() - 1, 4}), Grid()->Selection());
}

TEST_F(TForm1CommandsTest, EveryGroupPrintedInOneJob) {
  Open(testing_support::ExampleEventLines());
  const QString pdf = QString::fromStdString(temp.File("all.pdf"));
  const int answered = platform::PrintSeam::AnsweredCount();
  platform::PrintSeam::SetNextAnswer(pdf);
  // No group has been shown, so printing must work from the loaded file alone. The document name
  // accordingly has the title without a group.
  Trigger(*form, "PrintAllAction");
  EXPECT_EQ(answered + 1, platform::PrintSeam::AnsweredCount());
  EXPECT_EQ(U("Кубок района, 12 мая.pdf"), platform::PrintSeam::LastDocumentName());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 1000; }));
  // One page per group here, each from a new page.
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // A bare search for "/Type /Page" would also find "/Type /Pages", the node of the page tree.
  // Only matches followed by a line end, a space or ">" are therefore counted, and their sum is
  // the number of pages.
  EXPECT_EQ(2, bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ") +
                   bytes.count("/Type /Page>"));
}

TEST_F(TForm1CommandsTest, EveryGroupExportedToOneWorkbook) {
  auto connector = std::make_shared<platform::automation::RecordingConnector>();
  // Installed before the action runs, so that the export talks to the recording and no Excel is
  // needed.
  platform::automation::ConnectorSeam::Install(connector);
  Open(testing_support::ExampleEventLines());
  Trigger(*form, "ExportAllAction");
  // Taken out before the first ASSERT, since a failure there leaves the test at once and the
  // connector would stay installed for the tests after it.
  platform::automation::ConnectorSeam::Remove();
  ASSERT_NE(form->ExcelApp, nullptr);
  const auto* recording = dynamic_cast<platform::automation::RecordingApplication*>(form->ExcelApp.get());
  ASSERT_NE(recording, nullptr);
  std::vector<std::string> tabs;
  for (const std::string& call : recording->Calls()) {
    // rfind with position 0 tests for the prefix, which is 19 characters long, so substr(19)
    // leaves the value. The value is recorded with its quotes and in Windows-1251, hence the
    // conversion and the quotes in the expected names.
    if (call.rfind("ActiveSheet.Name = ", 0) == 0) tabs.push_back(platform::Cp1251ToUtf8(call.substr(19)));
  }
  // Each group gives three sheets, its results, times and losses, and the groups follow one
  // another.
  EXPECT_EQ(tabs, (std::vector<std::string>{"\"М21\"", "\"М21 времена\"", "\"М21 потери\"", "\"Ж21\"",
                                            "\"Ж21 времена\"", "\"Ж21 потери\""}));
}

TEST_F(TForm1CommandsTest, AnEmptyFileIsNamedAndSaidToBeEmpty) {
  const std::string path = temp.File("empty.qlx");
  // Written as raw bytes, so the file has no content at all, not even a header line. The path is
  // kept because the message must name the file.
  testing_support::WriteBytes(path, "");
  MessageBoxSeam::Forget();
  FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
  QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
  EXPECT_EQ(U("Ошибка в формате файла \"") + QString::fromStdString(path) + U("\": файл пуст"),
            MessageBoxSeam::Shown()[0].text);
}

}  // namespace
}  // namespace tavrino
