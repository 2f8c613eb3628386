// Virelka's Ctrl+Shift+S and its window-menu entry: the shown file as one self-contained web page.

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "window/model/result_file.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/dialogs_qt/settings_store.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"
#include "tests/support_qt/gui_test_application.h"
#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_resources.h"

namespace virelka {
namespace {

// An unopenable file gives an empty array, so the checks on the written page fail on their own
// instead of needing a separate existence check.
QByteArray FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class VirelkaWebPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::GuiTestApplication(QStringLiteral("Virelka"));
    // Pins the default locale, so that what goes through QLocale does not depend on the machine;
    // the menu text is compared in English below.
    QLocale::setDefault(QLocale::c());
    m_settings = std::make_unique<platform::TemporarySettingsStore>();
    platform::MessageBoxSeam::StartRecording();
    platform::MessageBoxSeam::Forget();
    // theResultFile is a global shared by the tests. The wait for its loaded flag below means
    // something only if it starts out cleared.
    theResultFile.Clear();
  }
  void TearDown() override {
    // The window goes first, while message boxes are still recorded and the global results are
    // still in place. The temporary settings outlive it too, since members are destroyed only
    // after TearDown.
    m_dlg.reset();
    platform::MessageBoxSeam::StopRecording();
    theResultFile.Clear();
  }

  std::unique_ptr<platform::TemporarySettingsStore> m_settings;
  std::unique_ptr<CVirelkaDlg> m_dlg;
  testing_support::TempDir m_temp;
};

TEST_F(VirelkaWebPageTest, CtrlShiftSAndTheMenuEntryWriteThePageBesideTheFile) {
  m_dlg = std::make_unique<CVirelkaDlg>();
  ASSERT_TRUE(m_dlg->Create(nullptr));
  m_dlg->activateWindow();
  // Qt delivers a shortcut only to the active window, so the key press further down would have no
  // effect before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
  const std::string results = testing_support::WriteQlx(m_temp.File("cup.qlx"), testing_support::ExampleEventLines());
  // The answer must be queued before the click, because the click is what asks for a file.
  platform::FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(results));
  qobject_cast<QPushButton*>(m_dlg->Item(IDC_OPEN_FILE))->click();
  ASSERT_TRUE(QTest::qWaitFor([] { return theResultFile.loaded; }));

  const std::string page = m_temp.File("page.html");
  // The answer is page.html while the proposed name is cup.html, so the test tells the chosen path
  // from the suggested one.
  platform::FileSaveDialogSeam::SetNextAnswer(platform::FileSaveAnswer{QString::fromStdString(page), QString()});
  QTest::keyClick(m_dlg.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty());
  EXPECT_EQ(QString::fromStdString(m_temp.File("cup.html")), platform::FileSaveDialogSeam::LastRequest().initialPath);
  const QByteArray bytes = FileBytes(page);
  EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(bytes.contains("Content-Security-Policy"));

  // The window menu's entry does the same; the results file is never written over.
  const std::vector<platform::SystemMenu::Entry>& entries = m_dlg->GetSystemMenu()->Entries();
  // The entry is looked up by id and text together, leaving its position in the menu open.
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const platform::SystemMenu::Entry& entry) {
    return entry.id == IDM_SAVEWEBPAGE && entry.text == QStringLiteral("Save as web page…");
  }));
  // This time the chosen target is cup.qlx itself, the file that is currently shown.
  platform::FileSaveDialogSeam::SetNextAnswer(platform::FileSaveAnswer{QString::fromStdString(results), QString()});
  m_dlg->SendSystemCommand(IDM_SAVEWEBPAGE);
  // No box had been shown up to the first save, so this single one belongs to the second attempt.
  EXPECT_EQ(platform::MessageBoxSeam::Shown().size(), 1u);
  EXPECT_FALSE(FileBytes(results).contains("<!DOCTYPE"));
}

}  // namespace
}  // namespace virelka
