// The export of the shown group to a spreadsheet workbook, and letting go of the
// spreadsheet application at the program's end.

#include "platform/desktop_qt/desktop_connector.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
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

  const std::shared_ptr<platform::automation::Connector> connector = platform::automation::SystemConnector(kProgramFolder);
  std::shared_ptr<platform::automation::Application> application = tavrino::ObtainApplication(*connector);
  if (!application) {
    platform::ShowMessageBox(MessageOwner(), platform::FromCp1251(tavrino::StartFailureMessage()),
                             QString::fromUtf8(kCaption), platform::MessageIcon::kNone);
    return;
  }
  ExcelApp = std::move(application);

  const std::optional<std::string> failure =
      tavrino::ExportGridToWorkbook(*ExcelApp, ShownGridContents(), EventTitleText(), *group);
  if (failure) {
    platform::ShowMessageBox(MessageOwner(), platform::FromCp1251(*failure), QString::fromUtf8(kCaption),
                             platform::MessageIcon::kNone);
  }
}

void TForm1::FormDestroy() { tavrino::ReleaseApplication(ExcelApp); }

}  // namespace tavrino
