// Tavrino's Ctrl+Shift+S: the loaded file as one self-contained web page, beside it by default.

#include <gtest/gtest.h>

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

class TForm1WebPageTest : public TForm1Fixture {};

TEST_F(TForm1WebPageTest, CtrlShiftSWritesTheLoadedFileAsAWebPage) {
  form->activateWindow();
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
  ASSERT_EQ(platform::MessageBoxSeam::Shown().size(), 1u);
  QFile input(QString::fromStdString(path));
  ASSERT_TRUE(input.open(QIODevice::ReadOnly));
  EXPECT_FALSE(input.readAll().contains("<!DOCTYPE"));
}

}  // namespace
}  // namespace tavrino
