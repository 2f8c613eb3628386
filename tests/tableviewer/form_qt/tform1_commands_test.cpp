// Tavrino's keys, context menu, clipboard and printing, and the faults of the panel and the
// grid a user met: a long group label over the buttons, cut places, half-runner scrolling.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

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

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A group of many runners, each line laid out by the header's columns.
std::vector<std::string> ManyRunners(int runners, const std::string& groupLine) {
  std::vector<std::string> lines = {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок", groupLine};
  for (int i = 0; i < runners; ++i) {
    std::string name = "R" + std::to_string(i);
    name.resize(26, ' ');
    const int seconds = 1800 + i;
    char result[16];
    std::snprintf(result, sizeof result, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    lines.push_back(name + result + " 5:00 6:00 7:00 8:00");
  }
  return lines;
}

class TForm1CommandsTest : public TForm1Fixture {
 protected:
  // The keys go to the active window.
  void SetUp() override {
    TForm1Fixture::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  void Open(const std::vector<std::string>& lines) {
    const std::string path = testing_support::WriteQlx(temp.File("event.qlx"), lines);
    FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
    QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  }

  void ShowGroup(int index) {
    auto* list = Find<platform::ListBox>("GrListBox");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<platform::StringGrid>("StringGrid")->isVisible(); }));
  }

  platform::StringGrid* Grid() { return Find<platform::StringGrid>("StringGrid"); }
};

TEST_F(TForm1CommandsTest, ALongGroupLabelLeavesTheButtonsClickable) {
  Open({"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок", "#М21,3 контрольных пункта,4.200 км",
        "Иванов Иван                0:25:10 6:05 7:12 5:40 6:13"});
  ShowGroup(0);
  auto* label = Find<platform::Label>("StaticText");
  auto* open = Find<platform::Button>("OpenButton");
  EXPECT_LT(label->geometry().right(), open->geometry().left());
  EXPECT_EQ(U("М21  3 контрольных пункта"), label->toolTip());
  for (const QPoint& point : {open->geometry().topLeft() + QPoint(2, 2), open->geometry().center()}) {
    EXPECT_EQ(open, Find<platform::Panel>("Panel1")->childAt(point));
  }
  // And the click reaches the button: the open dialog is asked.
  const int asked = FileOpenDialogSeam::AnsweredCount();
  FileOpenDialogSeam::SetNextAnswer(std::nullopt);
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, open->mapTo(form.get(), QPoint(4, open->height() / 2)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileOpenDialogSeam::AnsweredCount() == asked + 1; }))
      << FileOpenDialogSeam::AnsweredCount() << " answers, " << asked + 1 << " expected";
}

TEST_F(TForm1CommandsTest, PlacesOfFourDigitsFitAndTheWheelScrollsOneRunner) {
  Open(ManyRunners(1200, "#М21,3 КП,4.200 км"));
  ShowGroup(0);
  platform::StringGrid* grid = Grid();
  const QFontMetrics metrics(grid->font());
  EXPECT_EQ(metrics.horizontalAdvance(U("9:99:99 (9999)")) + 2, grid->ColWidth(1));
  EXPECT_EQ(metrics.horizontalAdvance(U("9:99:99 (9999)")) + 2, grid->ColWidth(3));
  EXPECT_EQ(U("0:49:59 (1200)"), grid->Cells()->Text(1, 2399));

  EXPECT_EQ(1, grid->TopRow());
  for (int notch = 1; notch <= 3; ++notch) {
    QWheelEvent wheel(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_EQ(1 + 2 * notch, grid->TopRow()) << notch;
  }
}

TEST_F(TForm1CommandsTest, CtrlCCopiesTheSelectedRunnerAsTextAndColouredHtml) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 4).center());
  QApplication::clipboard()->clear();
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(nullptr, data);
  ASSERT_TRUE(QTest::qWaitFor([&] { return data->hasText(); }));
  EXPECT_EQ(U("\t\t1   /   6:05\t2   /   7:01\t3   /   5:40\t4   /   6:13\n"
              "Петров Пётр\t0:27:02 (2)\t6:30 (2)\t7:01 (1)\t6:44 (2)\t6:47 (2)\n"
              "\t\t6:30 (2)\t13:31 (2)\t20:15 (2)\t27:02 (2)\n"),
            data->text());
  ASSERT_TRUE(data->hasHtml());
  EXPECT_TRUE(data->html().contains(U("Петров Пётр")));
  EXPECT_TRUE(data->html().contains(U("color: #ff0000\"><font color=\"#ff0000\">7:01 (1)")));
  EXPECT_TRUE(data->html().contains(U("color: #008000\"><font color=\"#008000\">6:30 (2)")));
}

TEST_F(TForm1CommandsTest, CtrlPPrintsTheGroupThroughThePreview) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  const QString pdf = QString::fromStdString(temp.File("group.pdf"));
  const int answered = platform::PrintSeam::AnsweredCount();
  platform::PrintSeam::SetNextAnswer(pdf);
  QTest::keyClick(Grid(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(answered + 1, platform::PrintSeam::AnsweredCount());
  EXPECT_EQ(U("Кубок района, 12 мая - М21  3 КП 4.200 км"), platform::PrintSeam::LastDocumentName());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 1000; }));

  // Closing the preview without printing prints nothing.
  QFile::remove(pdf);
  platform::PrintSeam::SetNextAnswer(std::nullopt);
  form->findChild<QAction*>("PrintAction")->trigger();
  EXPECT_EQ(answered + 2, platform::PrintSeam::AnsweredCount());
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(TForm1CommandsTest, KeysOpenHelpAndQuit) {
  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
  EXPECT_EQ(U("О программе Tavrino"), MessageBoxSeam::Shown()[0].caption);
  EXPECT_TRUE(MessageBoxSeam::Shown()[0].text.contains(U("Ctrl+P — печать группы")));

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
  const Row rows[] = {{"OpenButton", U'З'}, {"ExcelButton", U'Э'}, {"ExitButton", U'Ы'}};
  for (const Row& row : rows) {
    EXPECT_EQ(QKeySequence(Qt::ALT | static_cast<int>(row.letter)),
              QKeySequence::mnemonic(Find<platform::Button>(row.button)->text()))
        << row.button;
  }
}

TEST_F(TForm1CommandsTest, TheGridsContextMenuOffersCopyExportAndPrint) {
  auto* menu = Find<QMenu>("GridMenu");
  Open(testing_support::ExampleEventLines());
  for (QAction* action : menu->actions())
    EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << "before a group is shown";
  ShowGroup(0);
  QContextMenuEvent event(QContextMenuEvent::Mouse, Grid()->CellRect(3, 3).center(),
                          Grid()->viewport()->mapToGlobal(Grid()->CellRect(3, 3).center()));
  QApplication::sendEvent(Grid()->viewport(), &event);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    texts << action->text();
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  EXPECT_EQ((QStringList{U("&Копировать"), U("&Экспорт в Excel"), U("Сохранить как веб-страницу…"), U("&Печать…")}),
            texts);
  menu->hide();
}

TEST_F(TForm1CommandsTest, ACutCellShowsItsTextAsTooltip) {
  Open(testing_support::ExampleEventLines());
  ShowGroup(0);
  platform::StringGrid* grid = Grid();
  grid->SetColWidth(0, 20);
  const QPoint inName = grid->CellRect(0, 1).center();
  QHelpEvent cut(QEvent::ToolTip, inName, grid->viewport()->mapToGlobal(inName));
  QApplication::sendEvent(grid->viewport(), &cut);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == U("Иванов Иван"); })) << QToolTip::text().toStdString();
  QToolTip::hideText();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QToolTip::isVisible(); }));
  // A cell that shows its whole text has no tooltip.
  const QPoint inTime = grid->CellRect(2, 1).center();
  QHelpEvent whole(QEvent::ToolTip, inTime, grid->viewport()->mapToGlobal(inTime));
  QApplication::sendEvent(grid->viewport(), &whole);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(TForm1CommandsTest, ACutGroupNameShowsItsNameAsTooltip) {
  Open({"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Кубок", "#Ветераны-мужчины,3 КП,4.200 км",
        "Иванов Иван                0:25:10 6:05 7:12 5:40 6:13", "#М21,3 КП,4.200 км"});
  auto* list = Find<platform::ListBox>("GrListBox");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  const QPoint cut = list->visualRect(list->model()->index(0, 0)).center();
  QHelpEvent help(QEvent::ToolTip, cut, list->viewport()->mapToGlobal(cut));
  QApplication::sendEvent(list->viewport(), &help);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == U("Ветераны-мужчины"); }))
      << QToolTip::text().toStdString();
  QToolTip::hideText();
}

}  // namespace
}  // namespace tavrino
