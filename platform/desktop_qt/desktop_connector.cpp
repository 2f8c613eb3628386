#include "platform/desktop_qt/desktop_connector.h"

#include "platform/desktop_qt/export_folder.h"
#include "platform/xlsx/workbook_application.h"
#include "platform/text_qt/qt_text.h"

namespace platform::automation {

std::shared_ptr<Application> DesktopConnector::AttachRunning() {
  throw Error("there is no running spreadsheet application to attach to");
}

std::shared_ptr<Application> DesktopConnector::StartNew() {
  if (!m_desktop->HasSpreadsheetProgram()) throw Error("no program is registered to open .xlsx workbooks");
  std::shared_ptr<Desktop> desktop = m_desktop;
  auto deliver = [desktop](const SheetModel& sheet) {
    const std::string folder = desktop->ExportFolder();
    PrepareExportFolder(folder);
    const std::string path = SaveWorkbookAsNewFile(sheet, folder, WorkbookFileStem(sheet.LeadingTexts(2)));
    if (!desktop->OpenInSpreadsheetProgram(path)) {
      throw Error("the desktop did not open " + platform::ToCp1251(platform::FromPathBytes(path)));
    }
  };
  return std::make_shared<WorkbookApplication>(Application::Origin::kStarted, deliver);
}

std::shared_ptr<Connector> SystemConnector(const std::string& program) {
  if (std::shared_ptr<Connector> installed = ConnectorSeam::Installed()) return installed;
  return std::make_shared<DesktopConnector>(std::make_shared<SystemDesktop>(program));
}

}  // namespace platform::automation
