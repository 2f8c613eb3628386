// Opening a file the desktop way: named on the command line or dropped on the window,
// it loads as the Open button loads a chosen file.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "window/model/result_file.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/dialogs_qt/settings_store.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"
#include "tests/support_qt/file_drag.h"
#include "tests/support_qt/gui_test_application.h"
#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_resources.h"

namespace virelka {

namespace {

// clang-format off
const std::vector<std::string> kGoodFile = {
    "Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Test Cup", "#A,2 КП,3.000 км",
    "Zorin Alex                 0:10:00 3:00 3:00 4:00",
};
// clang-format on
// The group line lacks its length: the reading stops at line 6.
const std::vector<std::string> kBadFile = {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Cup", "#A,3 КП"};

class VirelkaFileOpenTest : public ::testing::TestWithParam<testing_support::FileOpenCase> {
 protected:
  void SetUp() override {
    testing_support::GuiTestApplication(QStringLiteral("Virelka"));
    m_settings = std::make_unique<platform::TemporarySettingsStore>();
    platform::MessageBoxSeam::StartRecording();
    platform::MessageBoxSeam::Forget();
    theResultFile.Clear();
    m_dlg = std::make_unique<CVirelkaDlg>();
    ASSERT_TRUE(m_dlg->Create(nullptr));
  }

  void TearDown() override {
    m_dlg.reset();
    platform::MessageBoxSeam::StopRecording();
    theResultFile.Clear();
  }

  // Hands path to the window by the case's route, as the program does.
  void Deliver(testing_support::FileRoute route, const std::string& path) {
    CVirelkaDlg* dlg = m_dlg.get();
    // A drop lands over the chart, which takes no drops itself: the window does.
    testing_support::DeliverFile(route, *dlg, QStringLiteral("Virelka"), dlg->m_wndChart.geometry().center(),
                                 QString::fromStdString(path),
                                 [dlg](const QString& chosen) { dlg->LoadChosenFile(chosen); });
  }

  testing_support::TempDir m_temp;
  std::unique_ptr<platform::TemporarySettingsStore> m_settings;
  std::unique_ptr<CVirelkaDlg> m_dlg;
};

TEST_P(VirelkaFileOpenTest, LoadsAsOpenDoes) {
  const testing_support::FileOpenCase& row = GetParam();
  const std::string path = testing_support::WriteQlx(m_temp.File("event.qlx"), row.good ? kGoodFile : kBadFile);
  Deliver(row.route, path);
  // Both routes load once the event loop runs, never inside the caller.
  EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty());
  const QString expectedTitle = row.good ? QStringLiteral("Test Cup") : QStringLiteral("Virelka");
  if (row.good) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dlg->windowTitle() == expectedTitle; }));
    EXPECT_TRUE(platform::MessageBoxSeam::Shown().empty());
    EXPECT_EQ(1, m_dlg->m_cbCourse->Count());
    EXPECT_EQ(QStringLiteral("A"), m_dlg->Item(1004)->property("text").toString());
  } else {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !platform::MessageBoxSeam::Shown().empty(); }));
    ASSERT_EQ(1u, platform::MessageBoxSeam::Shown().size());
    const platform::ShownMessage& shown = platform::MessageBoxSeam::Shown().front();
    EXPECT_EQ(QStringLiteral("Error in file \"%1\", line 6").arg(QString::fromStdString(path)), shown.text);
    EXPECT_EQ(QStringLiteral("Virelka"), shown.caption);
    EXPECT_EQ(platform::MessageIcon::kExclamation, shown.icon);
    EXPECT_EQ(0, m_dlg->m_cbCourse->Count());
  }
  EXPECT_EQ(expectedTitle, m_dlg->windowTitle());
  // As after Open, the next Open starts in the file's folder.
  EXPECT_EQ(m_temp.path().string() + "/", m_dlg->m_lastDir.GetInitialDir());
}

INSTANTIATE_TEST_SUITE_P(Routes, VirelkaFileOpenTest, testing_support::FileOpenCases(),
                         testing_support::FileOpenCaseName);

TEST(VirelkaFileDrop, DragsWithoutALocalFileAreRefused) {
  testing_support::GuiTestApplication(QStringLiteral("Virelka"));
  const platform::TemporarySettingsStore settings;
  CVirelkaDlg dlg;
  ASSERT_TRUE(dlg.Create(nullptr));
  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
  };
  const Case cases[] = {
      {"plain text", [](QMimeData& data) { data.setText(QStringLiteral("/tmp/event.qlx")); }},
      {"remote address", [](QMimeData& data) { data.setUrls({QUrl(QStringLiteral("https://example.org/a.qlx"))}); }},
      {"file on another host",
       [](QMimeData& data) { data.setUrls({QUrl(QStringLiteral("file://host.example/a.qlx"))}); }},
  };
  for (const Case& c : cases) {
    auto data = std::make_unique<QMimeData>();
    c.fill(*data);
    EXPECT_FALSE(testing_support::DragAndDrop(dlg, dlg.m_wndChart.geometry().center(), std::move(data)).enterAccepted)
        << c.name;
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(QStringLiteral("Virelka"), dlg.windowTitle());
}

}  // namespace

}  // namespace virelka
