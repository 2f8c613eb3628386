// The export of the shown group to a spreadsheet workbook, and letting go of the
// spreadsheet application at the program's end.

#include "platform/desktop_qt/desktop_connector.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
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

}  // namespace

void TForm1::ExcelButtonClick() {
  // After a new file is read no group is selected until the user picks one; the groups of
  // the list may no longer be those of the grid, so there is nothing to export.
  const tavrino::GroupInfo* group = SelectedGroup();
  if (!group) return;

  const std::shared_ptr<platform::automation::Connector> connector =
      platform::automation::SystemConnector(kProgramFolder);
  std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(*connector);
  if (!application) {
    platform::ShowMessageBox(MessageOwner(), platform::FromCp1251(tavrino::StartFailureMessage()),
                             QString::fromUtf8(kCaption), platform::MessageIcon::kNone);
    return;
  }
  ExcelApp = std::move(application);

  // The texts go to the workbook as the loaded file holds them.
  ExcelApp->SetTextEncoding(TextEncoding);
  auto* desktop = dynamic_cast<platform::automation::DesktopConnector*>(connector.get());
  const std::size_t deliveredBefore = desktop ? desktop->Deliveries().size() : 0;
  const tavrino::GroupTable* table = m_shownGroup >= 0 ? &GroupTables[static_cast<std::size_t>(m_shownGroup)] : nullptr;
  const GridContents losses =
      table ? FillLossSheet(*table, AnalyseGroupTable(*table), m_order, TextEncoding) : ShownLossContents();
  const GridContents hotSpots = FillHotSpotGrid(ShownHotSpots(), TextEncoding);
  const std::optional<std::string> failure = tavrino::ExportGridToWorkbook(
      *ExcelApp, ShownGridContents(), EventTitleText(), *group, table, &losses, &hotSpots);
  // A workbook handed to the desktop is reported by what became of the file: where it
  // was saved, or why it could not be.
  if (desktop && desktop->Deliveries().size() > deliveredBefore) {
    ReportSavedWorkbook(*desktop, desktop->Deliveries().back());
    return;
  }
  if (failure) {
    platform::ShowMessageBox(MessageOwner(), platform::FromCp1251(*failure), QString::fromUtf8(kCaption),
                             platform::MessageIcon::kNone);
  }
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
