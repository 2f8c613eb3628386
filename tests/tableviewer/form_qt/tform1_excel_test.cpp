// Tavrino's Export button and the end of the program, headless: the spreadsheet application
// comes from a connector installed through the seam, so no desktop program ever starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "platform/automation/connector.h"
#include "platform/desktop_qt/desktop_connector.h"
#include "platform/automation/recording_application.h"
#include "platform/automation/recording_connector.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/core/text_encoding.h"
#include "platform/forms_qt/button.h"
#include "platform/forms_qt/list_box.h"
#include "tableviewer/export/excel_export.h"
#include "tableviewer/form_qt/tform1.h"
#include "tests/tableviewer/form_qt/tform1_fixture.h"
#include "tests/support_qt/fake_desktop.h"
#include "tests/support_qt/gui_test_application.h"
#include "tests/support/qlx_builder.h"
#include "tests/support/test_paths.h"

namespace tavrino {

namespace {

using platform::MessageBoxSeam;
using platform::automation::Application;
using platform::automation::RecordingApplication;
using platform::automation::RecordingConnector;

// Flattens the recorded boxes to their texts in the order they appeared, so one comparison checks
// both the wording and that no extra box came up.
std::vector<QString> ShownTexts() {
  std::vector<QString> texts;
  for (const platform::ShownMessage& message : MessageBoxSeam::Shown()) texts.push_back(message.text);
  return texts;
}

// Matches whole recorded statements only. They hold their text in code page 1251, so an expected
// statement with Cyrillic in it has to go through Utf8ToCp1251 before it is looked up here.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class TForm1ExcelTest : public TForm1Fixture {
 protected:
  // The recording connector is installed before the base fixture creates the window, so no request
  // of the form can reach another connector.
  void SetUp() override {
    connector = std::make_shared<RecordingConnector>();
    platform::automation::ConnectorSeam::Install(connector);
    TForm1Fixture::SetUp();
  }
  // Reverse order of SetUp: the form is destroyed while the connector is still installed, because
  // closing may still have statements to send to its application.
  void TearDown() override {
    TForm1Fixture::TearDown();
    platform::automation::ConnectorSeam::Remove();
  }

  // The dialog's answer is queued before the click, since the click itself asks for the file.
  // Every call uses the same path, so a second call is a fresh read of the same event.
  void OpenExample() {
    const std::string path = testing_support::WriteQlx(temp.File("event.qlx"), testing_support::ExampleEventLines());
    platform::FileOpenDialogSeam::SetNextAnswer(QString::fromStdString(path));
    QTest::mouseClick(Find<platform::Button>("OpenButton"), Qt::LeftButton);
  }

  // visualRect is in viewport coordinates, so the click goes to the list's viewport and not to the
  // list itself.
  void ShowGroup(int index) {
    auto* list = Find<platform::ListBox>("GrListBox");
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // An enabled Export button is the sign that the group is shown. A failing ASSERT here leaves
    // only this helper; the calling test runs on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<platform::Button>("ExcelButton")->isEnabled(); }));
  }

  void ClickExport() { QTest::mouseClick(Find<platform::Button>("ExcelButton"), Qt::LeftButton); }

  std::shared_ptr<RecordingConnector> connector;
};

TEST_F(TForm1ExcelTest, ExportsTheShownGroupIntoAStartedApplication) {
  OpenExample();
  ShowGroup(0);
  ClickExport();

  // Nothing is running, so the attempt to attach comes first and a new application is started only
  // after it.
  EXPECT_EQ(connector->Requests(), (std::vector<std::string>{"AttachRunning", "StartNew"}));
  ASSERT_EQ(connector->Started().size(), 1u);
  // Compares the pointers: the form must hold the very application that the connector started.
  EXPECT_EQ(form->ExcelApp, connector->Started()[0]);
  EXPECT_TRUE(MessageBoxSeam::Shown().empty());

  // The same statements as the export of the grid the window shows, with its heading, and
  // the group's table for the spreadsheet's own layout and the sheet of durations, then the sheet of its losses.
  RecordingApplication expected;
  // The expected list comes from running the real export on a second recorder, so the comparison
  // below proves that the button passes on the right grid, title, group and tables. It cannot
  // prove the statements themselves; the literal checks after it pin some of those.
  ASSERT_EQ(tavrino::ExportGridToWorkbook(expected, form->ShownGridContents(), form->EventTitle, form->Groups[0],
                                          &form->GroupTables[0], &form->ShownLossContents()),
            std::nullopt);
  const std::vector<std::string>& calls = connector->Started()[0]->Calls();
  EXPECT_EQ(calls, expected.Calls());
  EXPECT_TRUE(Contains(calls, platform::Utf8ToCp1251("Cells(2,2).Value = \"Кубок района, 12 мая\"")));
  EXPECT_TRUE(Contains(calls, platform::Utf8ToCp1251("Cells(4,3).Value = \"М21  3 КП 4.200 км\"")));
  EXPECT_TRUE(Contains(calls, platform::Utf8ToCp1251("Cells(8,1).Value = \"Иванов Иван\"")));
  EXPECT_TRUE(Contains(calls, "Worksheets.Add"));
  EXPECT_TRUE(Contains(calls, platform::Utf8ToCp1251("ActiveSheet.Name = \"Потери\"")));
  // The application is made visible as the last step, when all cells and sheets are written.
  EXPECT_EQ(calls.back(), "Visible = true");
}

TEST_F(TForm1ExcelTest, AttachesToARunningApplicationFirst) {
  auto running = std::make_shared<RecordingApplication>(Application::Origin::kAttached);
  connector->SetRunning(running);
  OpenExample();
  ShowGroup(1);
  ClickExport();
  // Attaching succeeded, so no "StartNew" may follow.
  EXPECT_EQ(connector->Requests(), (std::vector<std::string>{"AttachRunning"}));
  EXPECT_EQ(form->ExcelApp, running);
  EXPECT_TRUE(Contains(running->Calls(), platform::Utf8ToCp1251("Cells(4,3).Value = \"Ж21  3 КП 4.200 км\"")));
}

// The program quits only a spreadsheet application it started itself, and never turns the
// alerts off: one it attached to may be the user's, with unsaved work in it.
TEST_F(TForm1ExcelTest, ClosingQuitsOnlyTheApplicationItStarted) {
  struct Row {
    const char* name;
    bool running;
    // The expected tail of the recording, compared from its end; the statements before it are the
    // export's own.
    std::vector<std::string> lastCalls;
  };
  const Row rows[] = {
      {"started by Tavrino", false, {"Visible = true", "Quit"}},
      {"the user's own", true, {"Visible = true"}},
  };
  for (const Row& row : rows) {
    // Each row gets its own connector in place of the one from SetUp, so the calls of one row
    // cannot count for the next.
    connector = std::make_shared<RecordingConnector>();
    platform::automation::ConnectorSeam::Install(connector);
    auto running = std::make_shared<RecordingApplication>(Application::Origin::kAttached);
    // The application exists in both rows, but only the second row lets the connector find it; in
    // the first the form has to start one.
    if (row.running) connector->SetRunning(running);
    form = std::make_unique<TForm1>();
    form->show();
    OpenExample();
    ShowGroup(0);
    ClickExport();
    QTest::mouseClick(Find<platform::Button>("ExitButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }));
    // The form is destroyed before the calls are read, so that anything sent on closing or on
    // destruction is already recorded.
    form.reset();

    const std::vector<std::string>& calls = row.running ? running->Calls() : connector->Started().at(0)->Calls();
    // Guards the iterator arithmetic below: a recording shorter than the expected tail would start
    // the range before begin().
    ASSERT_GE(calls.size(), row.lastCalls.size()) << row.name;
    // With one expected call the last statement alone is compared, so a "Quit" sent to the user's
    // application would stand in the place of "Visible = true" and fail the row.
    EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(row.lastCalls.size()), calls.end()),
              row.lastCalls)
        << row.name;
    EXPECT_FALSE(Contains(calls, "DisplayAlerts = false")) << row.name;
  }
}

TEST_F(TForm1ExcelTest, ClosingWithoutAnExportTouchesNoApplication) {
  OpenExample();
  ShowGroup(0);
  form.reset();
  EXPECT_TRUE(connector->Requests().empty());
}

TEST_F(TForm1ExcelTest, NoApplicationMeansTheStartMessage) {
  OpenExample();
  ShowGroup(0);
  ClickExport();
  // Holding a shared pointer keeps the first application alive, so the later comparison cannot be
  // fooled by a new object at the same address.
  const std::shared_ptr<Application> first = form->ExcelApp;
  ASSERT_NE(first, nullptr);

  connector->SetStartable(false);
  ClickExport();
  // Exactly one text: the first export succeeded without a box and the second reported its failure
  // once.
  EXPECT_EQ(ShownTexts(), (std::vector<QString>{QString::fromUtf8("Ошибка при запуске Excel")}));
  EXPECT_EQ(form->ExcelApp, first);  // keeps what it held
}

using testing_support::FakeDesktop;

// A desktop without a program for .xlsx files.
std::shared_ptr<FakeDesktop> NothingRegistered(const std::string& folder) {
  auto desktop = std::make_shared<FakeDesktop>(folder);
  desktop->registered = desktop->opens = false;
  return desktop;
}

// Without a program for .xlsx files the workbook is saved all the same; the user is told
// where, and may open its folder.
TEST_F(TForm1ExcelTest, WithoutASpreadsheetProgramTheWorkbookIsSavedAndItsFolderOffered) {
  struct Row {
    const char* name;
    bool opens;
    bool chooseFolder;
    QString note;
  };
  const Row rows[] = {
      {"no program, folder chosen", false, true,
       QString::fromUtf8("\n\nПрограмма для таблиц не найдена: откройте файл сами.")},
      {"opened, OK chosen", true, false, QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Boxes add up over the rows, and the checks below expect exactly one.
    MessageBoxSeam::Forget();
    // A folder per row, so the second row cannot pass on the workbook that the first one saved.
    const std::string folder = temp.File(row.opens ? "opened" : "exports");
    auto desktop = std::make_shared<FakeDesktop>(folder);
    desktop->registered = desktop->opens = row.opens;
    platform::automation::ConnectorSeam::Install(std::make_shared<platform::automation::DesktopConnector>(desktop));
    OpenExample();
    ShowGroup(0);
    // Queued before the export, because the box asks its question during the click.
    MessageBoxSeam::SetNextActionAnswer(row.chooseFolder);
    ClickExport();
    const std::string path =
        (std::filesystem::path(folder) / "Кубок района, 12 мая - М21  3 КП 4.200 км.xlsx").string();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The path is recorded in both rows: opening the workbook is tried even when no program takes
    // it.
    EXPECT_EQ(desktop->opened, (std::vector<std::string>{path}));
    ASSERT_EQ(MessageBoxSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::Shown()[0].text,
              QString::fromUtf8("Книга Excel сохранена:\n") + QString::fromStdString(path) + row.note);
    EXPECT_EQ(MessageBoxSeam::Shown()[0].action, QString::fromUtf8("Открыть &папку"));
    EXPECT_EQ(desktop->foldersShown, row.chooseFolder ? std::vector<std::string>{folder} : std::vector<std::string>{});
  }
}

TEST_F(TForm1ExcelTest, AWorkbookThatCannotBeSavedSaysWhy) {
  const std::string folder = temp.File("exports");
  // A plain file takes the folder's path, so the folder cannot be created and the save fails
  // without any change of permissions.
  testing_support::WriteBytes(folder, "a file where the folder should be");
  platform::automation::ConnectorSeam::Install(
      std::make_shared<platform::automation::DesktopConnector>(NothingRegistered(folder)));
  OpenExample();
  ShowGroup(0);
  ClickExport();
  ASSERT_EQ(MessageBoxSeam::Shown().size(), 1u);
  const QString text = MessageBoxSeam::Shown()[0].text;
  // Only the start is fixed; what follows the colon is the reason for the failure, which the test
  // leaves open.
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("Не удалось сохранить книгу Excel в папке «") +
                              QString::fromStdString(folder) + QString::fromUtf8("»: ")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Visible"))) << text.toStdString();
}

TEST_F(TForm1ExcelTest, AFailingStatementEndsTheExportWithAMessage) {
  auto running = std::make_shared<RecordingApplication>(Application::Origin::kAttached);
  running->FailFrom(3, "the application was closed");
  connector->SetRunning(running);
  OpenExample();
  ShowGroup(0);
  ClickExport();
  // Counting from 0, calls 0 to 2 succeed and call 3 fails but is recorded too, which makes four.
  // A fifth would mean that the export went on after the failure.
  EXPECT_EQ(running->Calls().size(), 4u);
  // The reason alone: the statement that met it is no part of the message (a cell's text
  // may be megabytes long).
  EXPECT_EQ(ShownTexts(),
            (std::vector<QString>{QString::fromUtf8("Ошибка при экспорте в Excel: the application was closed")}));
}

TEST_F(TForm1ExcelTest, NoGroupSelectedMeansNothingToExport) {
  OpenExample();
  ShowGroup(0);
  OpenExample();  // a new read: no group is selected until the user picks one
  EXPECT_FALSE(Find<platform::Button>("ExcelButton")->isEnabled());
  // A click on a disabled button does nothing, so the handler is called directly to test its own
  // check for a selected group.
  form->ExcelButtonClick();
  EXPECT_TRUE(connector->Requests().empty());
  EXPECT_TRUE(MessageBoxSeam::Shown().empty());
}

}  // namespace

}  // namespace tavrino
