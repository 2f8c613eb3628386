// Tavrino's Ctrl+Shift+S: the loaded file as one self-contained web page, beside it by default.

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QFile>
#include <QTest>

#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/forms_qt/button.h"
#include "platform/forms_qt/list_box.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"
#include "tests/tableviewer/form_qt/tform1_fixture.h"

namespace tavrino {
namespace {

// Drives Tavrino's form through its fixture: a file is picked in the open dialog, a group is
// clicked, and the web page command writes a page that is read back as bytes. The seams play the
// user's part, so a dialog's answer has to be set before the action that opens it, and the message
// box seam gathers what was shown since the last Forget. One test covers the shortcut, the
// proposed name and the refusal to overwrite the input; the other changes and then deletes the
// file after loading.
class TForm1WebPageTest : public TForm1Fixture {};

TEST_F(TForm1WebPageTest, CtrlShiftSWritesTheLoadedFileAsAWebPage) {
  form->activateWindow();
  // The shortcut is sent later as a key press, and Qt fires a window's shortcuts only while that
  // window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const std::string path = testing_support::WriteQlx(temp.File("event.qlx"), testing_support::ExampleEventLines());
  platform::FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
  QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  auto* list = Find<platform::ListBox>("GrListBox");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  // Like the grid's other commands it waits for a group to be shown.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->findChild<QAction*>("WebPageAction")->isEnabled(); }));

  const std::string page = temp.File("page.html");
  platform::MessageBoxSeam::Forget();
  platform::FileSaveDialogSeam::SetNextAnswer(platform::FileSaveAnswer{QString::fromStdString(page), QString()});
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty());
  // The proposal is the input's folder and base name with a new extension, event.qlx giving
  // event.html. The answer was page.html, so the proposed and the chosen path are told apart.
  EXPECT_EQ(QString::fromStdString(temp.File("event.html")), platform::FileSaveDialogSeam::LastRequest().initialPath);
  QFile file(QString::fromStdString(page));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(bytes.contains("Content-Security-Policy"));
  EXPECT_TRUE(bytes.contains(QString::fromUtf8("М21").toUtf8()));

  // The results file itself is never written over.
  platform::FileSaveDialogSeam::SetNextAnswer(platform::FileSaveAnswer{QString::fromStdString(path), QString()});
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  // The first save showed no box, so the one counted since Forget comes from this refusal.
  ASSERT_EQ(platform::MessageBoxSeam::Shown().size(), 1u);
  QFile input(QString::fromStdString(path));
  ASSERT_TRUE(input.open(QIODevice::ReadOnly));
  EXPECT_FALSE(input.readAll().contains("<!DOCTYPE"));
}

TEST_F(TForm1WebPageTest, ThePageIsWhatWasLoadedWhateverBecameOfTheFile) {
  const std::string path = temp.File("cup.xml");
  // A forked class's variants are groups of their own; the clubs are the file's alone.
  std::filesystem::copy_file(testing_support::TestDataDir() / "corpus" / "iof3_forked_course_variants.xml", path);
  platform::FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
  QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  auto* list = Find<platform::ListBox>("GrListBox");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  auto* action = form->findChild<QAction*>("WebPageAction");
  ASSERT_TRUE(QTest::qWaitFor([&] { return action->isEnabled(); }));

  // Forget runs first so that Shown covers this save alone. The page's raw bytes are returned,
  // which lets two saves be compared exactly.
  const auto save = [&](const std::string& page) {
    platform::MessageBoxSeam::Forget();
    platform::FileSaveDialogSeam::SetNextAnswer(platform::FileSaveAnswer{QString::fromStdString(page), QString()});
    action->trigger();
    EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty());
    QFile file(QString::fromStdString(page));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    return file.readAll();
  };
  // The file now holds another event: the page keeps the loaded one, clubs and all.
  testing_support::WriteQlx(path, testing_support::ExampleEventLines());
  const QByteArray changed = save(temp.File("changed.html"));
  EXPECT_TRUE(changed.contains("<title>Forked</title>"));
  EXPECT_TRUE(changed.contains(QString::fromUtf8("[\"Åström Jöns\",\"OK Linné, Uppsala\",").toUtf8()));
  // М21 belongs to the event now on disk; finding it would mean that the command had read the file
  // again.
  EXPECT_FALSE(changed.contains(QString::fromUtf8("М21").toUtf8()));
  // The file is gone: the page is still written, the same.
  std::filesystem::remove(path);
  // The two pages have different names, so equality also requires that a page does not contain its
  // own file name.
  EXPECT_EQ(save(temp.File("deleted.html")), changed);
}

}  // namespace
}  // namespace tavrino
