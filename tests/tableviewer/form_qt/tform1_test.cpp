// Tavrino's window, headless: start-up, Open through the dialog's seam, the list, the grid,
// the messages, the selection of a runner's two rows and the Export button's state.

#include "tableviewer/form_qt/tform1.h"
#include "tests/tableviewer/form_qt/tform1_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTableWidget>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>

#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/core/text_encoding.h"
#include "platform/forms_qt/button.h"
#include "platform/forms_qt/label.h"
#include "platform/forms_qt/list_box.h"
#include "platform/forms_qt/string_grid.h"
#include "tests/support_qt/file_drag.h"
#include "tests/support_qt/gui_test_application.h"
#include "tests/support/memory_limit.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace tavrino {

namespace {

using platform::FileOpenDialogSeam;
using platform::GridRect;
using platform::MessageBoxSeam;

// The expected texts are UTF-8 literals; this makes them comparable with what the widgets return.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class TForm1Test : public TForm1Fixture {
 protected:
  // Neither waits nor checks that the read succeeded, so the same helper serves the tests of
  // unreadable files. The answer must be queued before the click that asks for it.
  void Open(const std::string& path) {
    FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
    QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  }

  std::string WriteExample(const char* name = "event.qlx") {
    return testing_support::WriteQlx(temp.File(name), testing_support::ExampleEventLines());
  }

  // Has no wait: the tests read the grid straight after it, so the form must have filled the grid
  // by the time the click returns.
  void ClickGroup(int index) {
    auto* list = Find<platform::ListBox>("GrListBox");
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  }

  // Grabbing the viewport paints it, so the pixel shows the current state without waiting for a
  // paint event. The offset of 3 pixels keeps clear of the cell's border lines. Cell coordinates
  // are used as image coordinates, which holds only at a device pixel ratio of 1.
  QColor PixelInCell(int column, int row, QPoint offset = {3, 3}) {
    auto* grid = Find<platform::StringGrid>("StringGrid");
    const QImage image = grid->viewport()->grab().toImage();
    return image.pixelColor(grid->CellRect(column, row).topLeft() + offset);
  }
};

TEST_F(TForm1Test, StartsWithNoFile) {
  EXPECT_EQ(U("Tavrino"), form->windowTitle());
  EXPECT_EQ(QPoint(191, 214), form->pos());
  EXPECT_EQ(QSize(859, 473), form->size());
  EXPECT_EQ(QSize(850, 450), form->minimumSize());
  EXPECT_FALSE(Find<platform::StringGrid>("StringGrid")->isVisible());
  EXPECT_FALSE(Find<platform::ListBox>("GrListBox")->isVisible());
  EXPECT_FALSE(Find<platform::Label>("StaticText")->isVisible());
  // The picture fills the place of the grid and the list until a file is read.
  EXPECT_TRUE(Find<QWidget>("Image")->isVisible());
  EXPECT_FALSE(Find<platform::Button>("ExcelButton")->isEnabled());
  // The captions with their mnemonics: Alt+З, Alt+Э, Alt+Ы.
  EXPECT_EQ(U("&Загрузка файла\nрезультатов"), Find<platform::Button>("OpenButton")->text());
  EXPECT_EQ(U("&Экспорт в Excel"), Find<platform::Button>("ExcelButton")->text());
  EXPECT_EQ(U("В&ыход"), Find<platform::Button>("ExitButton")->text());
  // The buttons stand in one row: 193 + 187 = 380, where Export begins. Export ends at 561 and
  // Exit begins at 562; Exit ends at 659 and the last button begins at 660. A change to one width
  // has to move its neighbours too.
  EXPECT_EQ(QRect(193, 5, 187, 36), Find<platform::Button>("OpenButton")->geometry());
  EXPECT_EQ(QRect(380, 4, 181, 37), Find<platform::Button>("ExcelButton")->geometry());
  // Exit gives half its width to the time-behind switch.
  EXPECT_EQ(QRect(562, 4, 97, 37), Find<platform::Button>("ExitButton")->geometry());
  EXPECT_EQ(QRect(660, 4, 96, 37), Find<platform::Button>("BehindButton")->geometry());
  EXPECT_TRUE(Find<platform::Button>("OpenButton")->font().bold());
  EXPECT_EQ(46, Find<QWidget>("Panel1")->height());
  EXPECT_EQ(9, Find<QSplitter>("Splitter1")->handleWidth());
  EXPECT_EQ(16, Find<platform::ListBox>("GrListBox")->ItemHeight());
  // A widget gets the focus only in an active window, and activation arrives through the event
  // loop, hence the wait.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Find<platform::Button>("OpenButton")->hasFocus(); }));
}

TEST_F(TForm1Test, OpensAFileAndListsItsGroups) {
  const std::string path = WriteExample();
  Open(path);
  const platform::FileOpenRequest& request = FileOpenDialogSeam::LastRequest();
  EXPECT_EQ((QStringList{U("Файлы результатов (*.qlx *.xml *.csv)"), U("QLX-файлы (*.qlx)"), U("IOF XML (*.xml)"),
                         U("OE/OS CSV (*.csv)"), U("Все файлы (*.*)")}),
            request.filters);
  // No file has been chosen yet, so the dialog starts in the program's own folder; the end of this
  // test shows that a chosen file replaces it.
  EXPECT_EQ(QCoreApplication::applicationDirPath(), request.initialDir);

  auto* list = Find<platform::ListBox>("GrListBox");
  EXPECT_TRUE(list->isVisible());
  ASSERT_EQ(2, list->Count());
  EXPECT_EQ(U("М21"), list->Item(0));
  EXPECT_EQ(U("Ж21"), list->Item(1));
  // Opening selects nothing: the index is -1, the grid stays hidden and the label counts the
  // groups instead of describing one.
  EXPECT_EQ(-1, list->ItemIndex());
  EXPECT_EQ(U("Кубок района, 12 мая"), form->windowTitle());
  EXPECT_EQ(U("Групп: 2"), Find<platform::Label>("StaticText")->text());
  EXPECT_TRUE(Find<platform::Label>("StaticText")->isVisible());
  EXPECT_FALSE(Find<platform::StringGrid>("StringGrid")->isVisible());
  EXPECT_EQ(nullptr, form->SelectedGroup());

  // The list has the focus; the first arrow key picks the first group.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
  // With no current item the arrow key goes to item 0 and not to item 1, and the move alone,
  // without a click or Enter, shows the group.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(0, list->ItemIndex());
  EXPECT_TRUE(Find<platform::StringGrid>("StringGrid")->isVisible());

  // The next dialog starts in the folder of the file chosen last.
  Open(path);
  EXPECT_EQ(QString::fromStdString(temp.path().string()), FileOpenDialogSeam::LastRequest().initialDir);
}

TEST_F(TForm1Test, ClickingAGroupFillsTheGrid) {
  Open(WriteExample());
  ClickGroup(0);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  ASSERT_TRUE(grid->isVisible());
  EXPECT_TRUE(Find<platform::Button>("ExcelButton")->isEnabled());
  EXPECT_EQ(U("М21  3 КП"), Find<platform::Label>("StaticText")->text());
  EXPECT_EQ(U("Кубок района, 12 мая"), form->windowTitle());
  // Two columns for the name and the result, then one for each leg. Three controls make four legs,
  // counting the one to the finish, so 2 + 4 = 6.
  EXPECT_EQ(6, grid->ColCount());
  // One header row and two rows for each of the three runners: 1 + 2 * 3 = 7.
  EXPECT_EQ(7, grid->RowCount());
  EXPECT_EQ(U("Иванов Иван"), grid->Cells()->Text(0, 1));
  EXPECT_EQ(U("1   /   6:05"), grid->Cells()->Text(2, 0));
  // The rectangle reads left, top, right, bottom. It covers the leg columns 2 to 5 in both rows of
  // the first runner and leaves out the name and the result.
  EXPECT_EQ((GridRect{2, 1, 5, 2}), grid->Selection());
  EXPECT_EQ(2, grid->LeftCol());
  EXPECT_EQ(1, grid->TopRow());
  EXPECT_TRUE(grid->hasFocus());
  const QFontMetrics metrics(grid->font());
  // The status word "сн" stands in the result column: it is no part of the name.
  const int widestName =
      std::max({metrics.horizontalAdvance(U("Иванов Иван")), metrics.horizontalAdvance(U("Петров Пётр")),
                metrics.horizontalAdvance(U("Сидоров Олег"))});
  // The width is worked out from the grid's own font, since the fonts of the test machine decide
  // the pixels.
  EXPECT_EQ(widestName + 6, grid->ColWidth(0));
  // Leg columns are sized by a sample text and not by their contents, so they are equally wide for
  // every group until the user drags one.
  EXPECT_EQ(metrics.horizontalAdvance(U("9:99:99 (999)")) + 2, grid->ColWidth(3));
  EXPECT_EQ(0, form->SelectedGroupIndex());
  ASSERT_NE(nullptr, form->SelectedGroup());
  // The group keeps its texts in code page 1251, unlike the widgets, so the text is converted
  // before the comparison.
  EXPECT_EQ("4.200 км", platform::Cp1251ToUtf8(form->SelectedGroup()->LengthText.value()));
  EXPECT_EQ(7, form->ShownGridContents().rowCount);

  // The keyboard moves to the next group; the grid follows and keeps nothing of the first.
  auto* list = Find<platform::ListBox>("GrListBox");
  // The click on the group moved the focus to the grid, where the arrow key would not change the
  // group.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(1, list->ItemIndex());
  // A single runner gives 1 + 2 = 3 rows; rows left over from the first group's seven would show
  // here.
  EXPECT_EQ(3, grid->RowCount());
  EXPECT_EQ(U("Смирнова Анна"), grid->Cells()->Text(0, 1));
  EXPECT_EQ(U("Ж21  3 КП"), Find<platform::Label>("StaticText")->text());
}

TEST_F(TForm1Test, EitherRowOfAPairSelectsTheRunner) {
  Open(WriteExample());
  ClickGroup(0);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  // The cases run in order on one grid and nothing is reset between them, so a row's expected
  // selection can depend on the row before it.
  struct ClickCase {
    const char* name;
    Qt::MouseButton button;
    int column;
    int row;
    GridRect selection;
  };
  const ClickCase cases[] = {
      {"second row of the second runner", Qt::LeftButton, 3, 4, {2, 3, 5, 4}},
      {"first row of the third runner", Qt::LeftButton, 4, 5, {2, 5, 5, 6}},
      {"right button on a name", Qt::RightButton, 0, 2, {2, 1, 5, 2}},
      {"middle button is ignored", Qt::MiddleButton, 3, 6, {2, 1, 5, 2}},
      // The click sorts by leg 2, and the selection follows the runner to its new rows.
      {"a header click keeps the runner selected", Qt::LeftButton, 3, 0, {2, 3, 5, 4}},
  };
  // A runner's pair starts at an odd row, so a click in row 4 selects rows 3 and 4, and one in row
  // 5 selects 5 and 6. The middle button lands in row 6 but must leave rows 1 and 2 from the
  // previous case. The header click then moves that same runner to rows 3 and 4.
  for (const ClickCase& c : cases) {
    QTest::mouseClick(grid->viewport(), c.button, {}, grid->CellRect(c.column, c.row).center());
    EXPECT_EQ(c.selection, grid->Selection()) << c.name;
  }
  // A selection of one row is widened to the pair when the grid paints it.
  grid->SetSelection({2, 4, 5, 4});
  // The widening happens while painting, so the grab is what triggers it: row 4 alone becomes the
  // pair 3 and 4.
  grid->viewport()->grab();
  EXPECT_EQ((GridRect{2, 3, 5, 4}), grid->Selection());
}

TEST_F(TForm1Test, CellColoursFollowThePlaces) {
  Open(WriteExample());
  ClickGroup(0);
  // Row 5 is Сидоров without a result: never ranked, so never marked slow; rows 1-2 are
  // selected.
  EXPECT_EQ(QColor(255, 251, 240), PixelInCell(3, 5));
  // An unselected cell of a ranked runner, to compare with the selected one below.
  EXPECT_EQ(QColor(255, 251, 240), PixelInCell(3, 3));
  // Clicking a group selects its first runner, so this cell is read while selected.
  EXPECT_EQ(QColor(255, 255, 0), PixelInCell(3, 1));
  // The selection starts at column 2, so the name in the same row is not coloured by it. The
  // expected colour comes from the palette because it depends on the style in use.
  EXPECT_EQ(form->palette().color(QPalette::Button), PixelInCell(0, 1)) << "names keep the fixed cells' drawing";
}

TEST_F(TForm1Test, HugeTextsAreShownCut) {
  // A title and a group name of megabytes: the caption and the list show their start.
  std::vector<std::string> lines = testing_support::ExampleEventLines();
  lines[4] = std::string(4u << 20, 'T');
  // Only the group's name is replaced. Everything from the first comma on is kept, so the header
  // still declares its controls and the file stays valid. The line must contain a comma, or substr
  // throws.
  lines[5] = "#" + std::string(1u << 20, 'G') + lines[5].substr(lines[5].find(','));
  Open(testing_support::WriteQlx(temp.File("huge.qlx"), lines));
  ASSERT_TRUE(MessageBoxSeam::Shown().empty());
  // The cut text is 255 characters and an ellipsis, 256 in all, for the caption and the list
  // alike.
  EXPECT_EQ(QString(255, QLatin1Char('T')) + QChar(0x2026), form->windowTitle());
  EXPECT_EQ(QString(255, QLatin1Char('G')) + QChar(0x2026),
            Find<platform::ListBox>("GrListBox")->model()->index(0, 0).data().toString());
}

TEST_F(TForm1Test, FormatErrorShowsNothingOfTheFile) {
  // A good file is read and a group shown first, so the checks below prove that a failed read
  // clears the earlier contents and not merely that nothing was ever shown.
  Open(WriteExample());
  ClickGroup(0);
  // The file ends after four lines, before the title and any group.
  Open(testing_support::WriteQlx(temp.File("short.qlx"), {"1", "2", "3", "#4"}));
  ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
  EXPECT_EQ(U("Ошибка в формате файла \"") + QString::fromStdString(temp.File("short.qlx")) + U("\""),
            MessageBoxSeam::Shown()[0].text);
  // The caption falls back to the program's name; the title of the earlier event must not stay.
  EXPECT_EQ(U("Tavrino"), form->windowTitle());
  EXPECT_FALSE(Find<platform::ListBox>("GrListBox")->isVisible());
  EXPECT_EQ(0, Find<platform::ListBox>("GrListBox")->Count());
  EXPECT_FALSE(Find<platform::Label>("StaticText")->isVisible());
  EXPECT_FALSE(Find<platform::StringGrid>("StringGrid")->isVisible());
  EXPECT_FALSE(Find<platform::Button>("ExcelButton")->isEnabled());
  EXPECT_TRUE(form->Groups.empty());
}

TEST_F(TForm1Test, UnreadableFilesAreNamed) {
  const std::string folder = temp.path().string();
  // The group declares 5000 controls. The read has to end in the message for a format error, as
  // for any other malformed file.
  const std::string tooMany =
      testing_support::WriteQlx(temp.File("many.qlx"), {"1", "2", "3", "4", "T", "#A,5000 КП", "x 1:00:00"});
  Open(folder);
  Open(tooMany);
  // One box for each failed read, in the order of the reads. The assertion also guards the
  // indexing below.
  ASSERT_EQ(2u, MessageBoxSeam::Shown().size());
  EXPECT_EQ(U("Не удаётся прочитать файл \"") + QString::fromStdString(folder) + U("\": это папка, а не файл."),
            MessageBoxSeam::Shown()[0].text);
  EXPECT_EQ(U("Ошибка в формате файла \"") + QString::fromStdString(tooMany) + U("\""),
            MessageBoxSeam::Shown()[1].text);
  EXPECT_FALSE(Find<platform::ListBox>("GrListBox")->isVisible());
}

TEST_F(TForm1Test, ExportButtonNeedsAShownGroup) {
  auto* excel = Find<platform::Button>("ExcelButton");
  Open(WriteExample());
  EXPECT_FALSE(excel->isEnabled());
  ClickGroup(1);
  EXPECT_TRUE(excel->isEnabled());
  Open(WriteExample("again.qlx"));
  EXPECT_FALSE(excel->isEnabled()) << "a new file has no group shown yet";
  // The selection is dropped together with the old groups, since an index kept from the first file
  // would point into the second one's list.
  EXPECT_EQ(-1, form->SelectedGroupIndex());
  ClickGroup(0);
  EXPECT_TRUE(excel->isEnabled());
}

TEST_F(TForm1Test, CancellingTheDialogChangesNothing) {
  Open(WriteExample());
  // Group 1 and not 0, so that a reset to the first group would be noticed below.
  ClickGroup(1);
  // An empty optional stands for a dialog closed without a choice.
  FileOpenDialogSeam::SetNextAnswer(std::nullopt);
  QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  EXPECT_TRUE(Find<platform::StringGrid>("StringGrid")->isVisible());
  EXPECT_EQ(1, Find<platform::ListBox>("GrListBox")->ItemIndex());
  EXPECT_EQ(U("Кубок района, 12 мая"), form->windowTitle());
  EXPECT_TRUE(Find<platform::Button>("ExcelButton")->isEnabled());
}

TEST_F(TForm1Test, GroupWithoutRunnersShowsTheHeaderAlone) {
  // The first group has neither runners nor a count of controls; the second is an ordinary one, to
  // show that the grid recovers afterwards.
  Open(testing_support::WriteQlx(temp.File("empty.qlx"),
                                 {"Version 1", "2", "3", "4", "Т", "#Пусто", "#Б,1", "x 0:10:00 5:00 5:00"}));
  ClickGroup(0);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  EXPECT_TRUE(grid->isVisible());
  // Without legs only the name and result columns remain, and without runners only the header row.
  EXPECT_EQ(2, grid->ColCount());
  EXPECT_EQ(1, grid->RowCount());
  // The label is the name, two spaces and the text of the controls. That text is empty here, so
  // the two spaces stay at the end.
  EXPECT_EQ(U("Пусто  "), Find<platform::Label>("StaticText")->text());
  // Painting and clicking widen or move a selection by pairs of rows, and here there is no pair.
  // Nothing is checked after them: the test passes if the form survives both.
  grid->viewport()->grab();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  ClickGroup(1);
  // The header and the two rows of one runner, so the grid grows again after the empty group.
  EXPECT_EQ(3, grid->RowCount());
}

TEST_F(TForm1Test, ExitClosesTheWindow) {
  QTest::mouseClick(Find<platform::Button>("ExitButton"), Qt::LeftButton);
  // Checked without a wait: the window must be hidden by the time the click returns.
  EXPECT_FALSE(form->isVisible());
}

// A result list of another format lists its classes, and its names keep every character.
// Short names keep the list at its 81 pixels; the variants of a forked relay leg, whose names
// differ only at their end, widen it until each is read whole.
TEST_F(TForm1Test, TheGroupListWidensUntilNoNameIsCut) {
  auto* list = Find<platform::ListBox>("GrListBox");
  Open(WriteExample());
  // The width for short names is measured here and not written as a number, and the second read
  // must give it again, so repeated reads do not make the list creep wider.
  const int shortNames = list->width();
  Open(WriteExample("again.qlx"));
  EXPECT_EQ(shortNames, list->width());
  Open((testing_support::TestDataDir() / "corpus" / "iof3_relay_forked_leg.xml").string());
  ASSERT_TRUE(list->isVisible());
  EXPECT_GT(list->width(), shortNames);
  ASSERT_GE(list->Count(), 2);
  // The names differ only near their end, so a list that cut their texts could make the first two
  // equal.
  EXPECT_NE(list->Item(0), list->Item(1));
  // The text is measured against the viewport, because the list's own width includes the frame,
  // which shows no text.
  for (int i = 0; i < list->Count(); ++i)
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->Item(i)), list->viewport()->width()) << i;
}

TEST_F(TForm1Test, AnIofResultListShowsItsGroupsAndNames) {
  Open((testing_support::ExamplesDir() / "spring_cup_iof3.xml").string());
  auto* list = Find<platform::ListBox>("GrListBox");
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(3, list->model()->rowCount());
  EXPECT_EQ(QStringLiteral("H21"), list->model()->index(0, 0).data().toString());
  EXPECT_EQ(U("Vårcupen 2026, sprint"), form->windowTitle());
  ClickGroup(0);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  ASSERT_TRUE(grid->isVisible());
  EXPECT_EQ(U("H21  4 КП"), Find<platform::Label>("StaticText")->text());
  QStringList names;
  // A runner's name stands in the first row of the pair, hence odd rows only.
  for (int row = 1; row < grid->RowCount(); row += 2) names << grid->Cells()->Text(0, row);
  // Letters such as å and ř and the Chinese characters do not exist in code page 1251, so a
  // conversion to it on the way to the grid would lose them.
  EXPECT_EQ((QStringList{U("Åström Jöns"), U("Dvořák Jiří"), U("王 小明"), U("Lindqvist Måns")}), names);
}

TEST_F(TForm1Test, RunningOutOfMemoryIsNoFormatError) {
  const std::string skip = testing_support::AddressSpaceLimitSkipReason();
  // Where the address space cannot be limited, the test would read the whole file successfully and
  // prove nothing.
  if (!skip.empty()) GTEST_SKIP() << skip;
  // Written before the limit is set, so that making the file does not use up the headroom meant
  // for reading it.
  const std::string path = testing_support::WriteManyRunners(temp.File("many.qlx"), 400000);
  {
    // 40 MB more than the window holds; the file and its tables need more.
    testing_support::AddressSpaceHeadroom limit(40ull << 20);
    // The limit lasts only to the end of this block, so the checks below have normal memory again.
    // The message itself has to be produced while memory is still short.
    Open(path);
  }
  // A single box: running out of memory must not be reported a second time as a damaged file.
  ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
  EXPECT_EQ(U("Недостаточно памяти для чтения файла \"") + QString::fromStdString(path) + U("\"."),
            MessageBoxSeam::Shown()[0].text);
  EXPECT_FALSE(Find<platform::ListBox>("GrListBox")->isVisible());
  EXPECT_FALSE(Find<platform::Button>("ExcelButton")->isEnabled());
}

// A file named on the command line or dropped on the window reads as a chosen one.
class TForm1FileOpenTest : public TForm1Test, public ::testing::WithParamInterface<testing_support::FileOpenCase> {};

TEST_P(TForm1FileOpenTest, ReadsAsOpenDoes) {
  const testing_support::FileOpenCase& row = GetParam();
  // The bad file has its first line only, which is enough for a format error.
  const std::string path = row.good ? WriteExample() : testing_support::WriteQlx(temp.File("bad.qlx"), {"Version 1"});
  TForm1* window = form.get();
  // A drop lands over the picture, which takes no drops itself: the window does.
  testing_support::DeliverFile(row.route, *window, QStringLiteral("Tavrino"), window->rect().center(),
                               QString::fromStdString(path),
                               [window](const QString& chosen) { window->LoadChosenFile(chosen); });
  auto* list = Find<platform::ListBox>("GrListBox");
  if (row.good) {
    // Some routes may deliver the file through the event loop, so the result is waited for and not
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    EXPECT_TRUE(MessageBoxSeam::Shown().empty());
    EXPECT_EQ(2, list->Count());
    EXPECT_EQ(U("Кубок района, 12 мая"), form->windowTitle());
    EXPECT_EQ(U("Групп: 2"), Find<platform::Label>("StaticText")->text());
  } else {
    // Waits for the first box; the next check then shows that it is the only one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !MessageBoxSeam::Shown().empty(); }));
    ASSERT_EQ(1u, MessageBoxSeam::Shown().size());
    EXPECT_EQ(U("Ошибка в формате файла \"") + QString::fromStdString(path) + U("\""), MessageBoxSeam::Shown()[0].text);
    EXPECT_EQ(QStringLiteral("Tavrino"), form->windowTitle());
    EXPECT_FALSE(list->isVisible());
  }
  // As after Open, the next Open starts in the file's folder.
  FileOpenDialogSeam::SetNextAnswer(std::nullopt);
  // The cancelled dialog changes nothing but records the folder it was offered. This holds for the
  // bad file as well: the folder is remembered when the file is chosen, not when it is read
  // successfully.
  form->OpenButtonClick();
  EXPECT_EQ(QString::fromStdString(temp.path().string()), FileOpenDialogSeam::LastRequest().initialDir);
}

INSTANTIATE_TEST_SUITE_P(Routes, TForm1FileOpenTest, testing_support::FileOpenCases(),
                         testing_support::FileOpenCaseName);

TEST_F(TForm1Test, HotSpotActionListsTheGroupsLegsByMistakeRate) {
  Open((testing_support::ExamplesDir() / "loss_example.qlx").string());
  ClickGroup(0);
  auto* action = form->findChild<QAction*>("HotSpotAction");
  ASSERT_NE(nullptr, action);
  // The action must be reachable from the grid's menu; triggering it directly saves opening that
  // menu, which would wait for input.
  EXPECT_TRUE(form->GridMenu->actions().contains(action));
  action->trigger();
  // The window is still there after trigger() has returned, so it must be opened without a modal
  // loop; a modal one would block the test at the trigger.
  auto* window = form->findChild<QDialog*>("HotSpotWindow");
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(U("Перегоны: М21"), window->windowTitle());
  auto* table = window->findChild<QTableWidget*>("HotSpotTable");
  ASSERT_NE(nullptr, table);
  // Four legs; Волков's certain mistake makes leg 3 (2 – 3) the first, 1 of 3 runners.
  EXPECT_EQ(4, table->rowCount());
  EXPECT_EQ(U("2 – 3"), table->item(0, 0)->text());
  // Column 2 holds the rate in whole per cent: 1 of 3 is 33.3, shown as 33. The next leg has 0,
  // which confirms the order from the highest rate down.
  EXPECT_EQ(U("33"), table->item(0, 2)->text());
  EXPECT_EQ(U("0"), table->item(1, 2)->text());
  // The explaining label exists only when the table is empty; the next test covers that side.
  EXPECT_EQ(nullptr, window->findChild<QLabel*>("NoHotSpots"));
  window->close();
}

TEST_F(TForm1Test, HotSpotWindowWithoutLegsSaysWhy) {
  // Results without a single leg time (a radio-controls-only export is like that): no leg has a loss.
  Open(testing_support::WriteQlx(temp.File("no_legs.qlx"),
                                 {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Tiny", "#M21,2 KP,1.500 km",
                                  "Aaa Bbb                    0:05:00", "Ccc Ddd                    0:06:00"}));
  ClickGroup(0);
  form->findChild<QAction*>("HotSpotAction")->trigger();
  auto* window = form->findChild<QDialog*>("HotSpotWindow");
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(0, window->findChild<QTableWidget*>("HotSpotTable")->rowCount());
  auto* none = window->findChild<QLabel*>("NoHotSpots");
  ASSERT_NE(nullptr, none);
  // Only the opening words are fixed, so the rest of the explanation may be reworded.
  EXPECT_TRUE(none->text().startsWith(U("Ни на одном перегоне потери не оценены")));
  window->close();
}

TEST_F(TForm1Test, LossButtonSwitchesTheGridToLossesAndBack) {
  Open((testing_support::ExamplesDir() / "loss_example.qlx").string());
  ClickGroup(0);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  auto* button = Find<platform::Button>("LossButton");
  EXPECT_EQ(U("&Потери"), button->text());
  EXPECT_EQ(6, grid->ColCount());
  // Select Волков (shown fourth, rows 7 and 8), then switch.
  grid->SetSelection({2, 7, 5, 8});
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(form->ShowingLosses());
  EXPECT_EQ(U("&Времена"), button->text());
  // The losses view puts a column for the total loss at index 2, which moves the legs from columns
  // 2 to 5 to columns 3 to 6.
  EXPECT_EQ(7, grid->ColCount());
  // Column 5 is leg 3 in this view. It is the runner's only loss, so the total in column 2 shows
  // the same +1:15.
  EXPECT_EQ(U("+1:15"), grid->Cells()->Text(5, 7));
  EXPECT_EQ(U("+1:15"), grid->Cells()->Text(2, 7));
  EXPECT_EQ(U("Потери"), grid->Cells()->Text(2, 0));
  // The runner stays selected, and the right edge grows from 5 to 6 to take in the additional
  // column.
  EXPECT_EQ((GridRect{2, 7, 6, 8}), grid->Selection());
  // The leg cell of the mistake is drawn in the colour of a loss of 60 to 120 s.
  grid->SetSelection({2, 1, 6, 2});
  // +1:15 is 75 s, which falls in the range from 60 to 120 s; the neighbouring leg without a loss
  // keeps the plain background.
  EXPECT_EQ(QColor(255, 140, 60), PixelInCell(5, 7));
  EXPECT_EQ(QColor(255, 251, 240), PixelInCell(4, 7));
  // Another group keeps the view chosen; the button switches back.
  ClickGroup(0);
  EXPECT_EQ(7, grid->ColCount());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(form->ShowingLosses());
  EXPECT_EQ(6, grid->ColCount());
  // The same leg 3 is back in column 4, now with its time and its place.
  EXPECT_EQ(U("4:00 (3)"), grid->Cells()->Text(4, 7));
}

TEST_F(TForm1Test, HeaderClicksSortTheGroup) {
  Open((testing_support::ExamplesDir() / "loss_example.qlx").string());
  ClickGroup(0);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  // Reads the order as shown: the name in the first row of each pair, cut at its first space to
  // the surname.
  const auto names = [&] {
    QStringList shown;
    for (int row = 1; row < grid->RowCount(); row += 2) shown << grid->Cells()->Text(0, row).section(' ', 0, 0);
    return shown;
  };
  const auto clickHeader = [&](int column) {
    grid->viewport()->grab();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(column, 0).center());
  };
  EXPECT_EQ(names(), QStringList({U("Алексеев"), U("Громов"), U("Борисов"), U("Волков")}));
  clickHeader(3);  // leg 2: 200, 220, 240, 260 s
  EXPECT_EQ(names(), QStringList({U("Алексеев"), U("Волков"), U("Борисов"), U("Громов")}));
  // A second click on the same header reverses the order, from 260 s down to 200 s.
  clickHeader(3);
  EXPECT_EQ(names(), QStringList({U("Громов"), U("Борисов"), U("Волков"), U("Алексеев")}));
  // The name column sorts alphabetically, and a click on another header starts ascending again
  // although the last sort was descending.
  clickHeader(0);
  EXPECT_EQ(names(), QStringList({U("Алексеев"), U("Борисов"), U("Волков"), U("Громов")}));
  // A press on the border between two header cells sizes a column and keeps the order.
  const QRect leg2 = grid->CellRect(3, 0);
  const int widthBefore = grid->ColWidth(3);
  // The press is at the first pixel after the cell, x + width, which counts as the border. Press,
  // move and release are sent separately because a click would not drag; a drag of 20 pixels must
  // widen the column by exactly 20.
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(leg2.x() + leg2.width(), leg2.center().y()));
  QTest::mouseMove(grid->viewport(), QPoint(leg2.x() + leg2.width() + 20, leg2.center().y()));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(leg2.x() + leg2.width() + 20, leg2.center().y()));
  // Had the press counted as a click on leg 2, the order would have become Алексеев, Волков,
  // Борисов, Громов.
  EXPECT_EQ(names(), QStringList({U("Алексеев"), U("Борисов"), U("Волков"), U("Громов")}));
  EXPECT_EQ(widthBefore + 20, grid->ColWidth(3));
  // The losses view follows the same order, and its legs start one column later.
  QTest::mouseClick(Find<platform::Button>("LossButton"), Qt::LeftButton);
  EXPECT_EQ(names(), QStringList({U("Алексеев"), U("Борисов"), U("Волков"), U("Громов")}));
  // There a leg's header sorts by the loss on it: no mistake (no loss) first, then the
  // largest first; the total's header by the total loss.
  clickHeader(5);
  // Three runners lost nothing on leg 3, so they come first and the one with +1:15 last.
  EXPECT_EQ(names(), QStringList({U("Алексеев"), U("Борисов"), U("Громов"), U("Волков")}));
  clickHeader(5);
  // This is not a plain reversal: the largest loss moves to the front, while the three equal
  // runners keep the order they had.
  EXPECT_EQ(names(), QStringList({U("Волков"), U("Алексеев"), U("Борисов"), U("Громов")}));
  // The cells move with the names: the loss that stood in the runner's old row is now in row 1.
  EXPECT_EQ(U("+1:15"), grid->Cells()->Text(5, 1));
}

// What typing a text into the find box does (the test keyboard types ASCII only).
void Type(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  // setText() does not emit textEdited, which Qt sends only for the user's own editing, so a form
  // listening to that signal would not notice the new text without this.
  emit edit->textEdited(text);
}

TEST_F(TForm1Test, CtrlFFindsARunnerInAnyGroup) {
  Open(WriteExample());
  ClickGroup(0);
  auto* find = Find<QLineEdit>("FindEdit");
  EXPECT_FALSE(find->isVisible());
  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(find->isVisible());
  // The capitals have to match "Смирнова", so the search ignores case and accepts a part of a
  // name. Her group is not the one shown, so the find must also switch groups.
  Type(find, U("СМИРН"));
  QTest::keyClick(find, Qt::Key_Return);
  auto* grid = Find<platform::StringGrid>("StringGrid");
  EXPECT_EQ(1, Find<platform::ListBox>("GrListBox")->ItemIndex());
  EXPECT_EQ((GridRect{2, 1, grid->ColCount() - 1, 2}), grid->Selection());
  // "ов" from the start: Иванов, then Петров, then Сидоров (shown third).
  Type(find, U("ов"));
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_EQ(0, Find<platform::ListBox>("GrListBox")->ItemIndex());
  EXPECT_EQ((GridRect{2, 1, grid->ColCount() - 1, 2}), grid->Selection());
  // Each further Return goes on to the next match: Петров in rows 3 and 4, then Сидоров in rows 5
  // and 6.
  QTest::keyClick(find, Qt::Key_Return);
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_EQ((GridRect{2, 5, grid->ColCount() - 1, 6}), grid->Selection());
  // Nobody: the box turns pink and the selection stays.
  Type(find, U("Зайцев"));
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_EQ(QColor(255, 200, 200), find->palette().color(QPalette::Base));
  EXPECT_EQ((GridRect{2, 5, grid->ColCount() - 1, 6}), grid->Selection());
  QTest::keyClick(find, Qt::Key_Escape);
  EXPECT_FALSE(find->isVisible());
}

}  // namespace

}  // namespace tavrino
