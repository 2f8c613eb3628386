// The export of the shown group, or of every group, to a spreadsheet workbook, and letting
// go of the spreadsheet application at the program's end.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>

#include "platform/desktop_qt/desktop_connector.h"
#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
#include "platform/xlsx/workbook_application.h"
#include "platform/xlsx/xlsx_file.h"
#include "tableviewer/core/group_hot_spots.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/loss_grid.h"
#include "tableviewer/export/excel_export.h"
#include "tableviewer/form_qt/tform1.h"

namespace tavrino {

namespace {

const char kCaption[] = "Tavrino";
// The folder of the program's workbooks on a desktop without the spreadsheet application.
const char kProgramFolder[] = "Tavrino";

// Characters a file name may not hold on the desktops the program runs on.
QString FileNameOf(QString name) {
  for (QChar& c : name) {
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = u'_';
  }
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("Tavrino") : name;
}

}  // namespace

std::optional<QString> TForm1::ChooseWorkbookPath(const QString& baseName) {
  platform::FileSaveRequest request;
  request.owner = this;
  request.filters = {QCoreApplication::translate("TForm1", "Книга Excel (*.xlsx)")};
  request.defaultSuffix = QStringLiteral("xlsx");
  const QString folder = m_saveDir.isEmpty() ? QDir::homePath() : m_saveDir;
  request.initialPath = QDir(folder).filePath(FileNameOf(baseName) + QStringLiteral(".xlsx"));
  const std::optional<platform::FileSaveAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer) return std::nullopt;
  m_saveDir = QFileInfo(answer->path).absolutePath();
  return answer->path;
}

// Fills a workbook through the spreadsheet application, or, on a desktop without one, into
// a file the user chooses, which the desktop then opens.
static void DeliverWorkbook(TForm1& form, const QString& baseName,
                            const std::function<std::optional<std::string>(platform::automation::Application&)>& fill,
                            const std::function<std::optional<QString>(const QString&)>& choosePath,
                            std::shared_ptr<platform::automation::Application>& excelApp,
                            const std::function<void(platform::automation::DesktopConnector&,
                                                     const platform::automation::DeliveredWorkbook&)>& report) {
  const QString caption = QString::fromUtf8(kCaption);
  const std::shared_ptr<platform::automation::Connector> connector =
      platform::automation::SystemConnector(kProgramFolder);
  auto* desktop = dynamic_cast<platform::automation::DesktopConnector*>(connector.get());
  if (desktop) {
    const std::optional<QString> path = choosePath(baseName);
    if (!path) return;
    // The workbook is written where the user said; why it could not be is the file's reason,
    // not the statement's that wrote it.
    const std::string file = platform::ToPathBytes(*path);
    auto writeFailure = std::make_shared<std::optional<std::string>>();
    const auto application = std::make_shared<platform::automation::WorkbookApplication>(
        platform::automation::Application::Origin::kStarted,
        [file, writeFailure](const platform::automation::SheetModel& sheet) {
          try {
            platform::automation::WriteXlsxFile(sheet, file);
          } catch (const platform::automation::Error& error) {
            *writeFailure = error.what();
            throw;
          }
        });
    application->SetTextEncoding(form.TextEncoding);
    platform::automation::DeliveredWorkbook delivered;
    delivered.folder = platform::ToPathBytes(QFileInfo(*path).absolutePath());
    if (const std::optional<std::string> failure = fill(*application)) {
      delivered.failure = writeFailure->value_or(*failure);
    } else {
      delivered.path = platform::ToPathBytes(*path);
      delivered.opened = desktop->GetDesktop().OpenInSpreadsheetProgram(delivered.path);
    }
    report(*desktop, delivered);
    return;
  }
  std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(*connector);
  if (!application) {
    platform::ShowMessageBox(form.MessageOwner(), platform::FromCp1251(tavrino::StartFailureMessage()), caption,
                             platform::MessageIcon::kNone);
    return;
  }
  excelApp = std::move(application);
  // The texts go to the workbook as the loaded file holds them.
  excelApp->SetTextEncoding(form.TextEncoding);
  if (const std::optional<std::string> failure = fill(*excelApp)) {
    platform::ShowMessageBox(form.MessageOwner(), platform::FromCp1251(*failure), caption,
                             platform::MessageIcon::kNone);
  }
}

void TForm1::ExcelButtonClick() {
  // After a new file is read no group is selected until the user picks one; the groups of
  // the list may no longer be those of the grid, so there is nothing to export.
  const tavrino::GroupInfo* group = SelectedGroup();
  if (!group) return;
  const tavrino::GroupTable* table = m_shownGroup >= 0 ? &GroupTables[static_cast<std::size_t>(m_shownGroup)] : nullptr;
  // The losses sheet with each total's interval, and the group's legs by mistake rate.
  const GridContents losses =
      table ? FillLossSheet(*table, AnalyseGroupTable(*table), m_order, TextEncoding) : ShownLossContents();
  const GridContents hotSpots = FillHotSpotGrid(ShownHotSpots(), TextEncoding);
  DeliverWorkbook(
      *this, DocumentName(group),
      [&](platform::automation::Application& application) {
        return tavrino::ExportGridToWorkbook(application, ShownGridContents(), EventTitleText(), *group, table, &losses,
                                             &hotSpots);
      },
      [this](const QString& name) { return ChooseWorkbookPath(name); }, ExcelApp,
      [this](platform::automation::DesktopConnector& connector,
             const platform::automation::DeliveredWorkbook& delivered) { ReportSavedWorkbook(connector, delivered); });
}

void TForm1::ExportAllGroups() {
  if (GroupTables.empty()) return;
  DeliverWorkbook(
      *this, DocumentName(nullptr),
      [&](platform::automation::Application& application) {
        return tavrino::ExportEveryGroupToWorkbook(application, Groups, GroupTables, EventTitleText());
      },
      [this](const QString& name) { return ChooseWorkbookPath(name); }, ExcelApp,
      [this](platform::automation::DesktopConnector& connector,
             const platform::automation::DeliveredWorkbook& delivered) { ReportSavedWorkbook(connector, delivered); });
}

void TForm1::ReportSavedWorkbook(platform::automation::DesktopConnector& connector,
                                 const platform::automation::DeliveredWorkbook& delivered) {
  const QString caption = QString::fromUtf8(kCaption);
  const QString folder = platform::FromPathBytes(delivered.folder);
  if (delivered.failure) {
    platform::ShowMessageBox(MessageOwner(),
                             QString::fromUtf8("Не удалось сохранить книгу Excel в папке «%1»: %2")
                                 .arg(folder, platform::FromCp1251(*delivered.failure)),
                             caption, platform::MessageIcon::kError);
    return;
  }
  QString text = QString::fromUtf8("Книга Excel сохранена:\n%1").arg(platform::FromPathBytes(delivered.path));
  if (!delivered.opened) {
    text += QString::fromUtf8("\n\nПрограмма для таблиц не найдена: откройте файл сами.");
  }
  const bool openFolder = platform::ShowMessageBoxWithAction(
      MessageOwner(), text, caption, platform::MessageIcon::kInformation, QString::fromUtf8("Открыть &папку"));
  if (openFolder && !connector.GetDesktop().OpenFolder(delivered.folder)) {
    platform::ShowMessageBox(MessageOwner(), QString::fromUtf8("Не удалось открыть папку «%1»").arg(folder), caption,
                             platform::MessageIcon::kError);
  }
}

void TForm1::FormDestroy() { tavrino::ReleaseApplication(ExcelApp); }

}  // namespace tavrino
