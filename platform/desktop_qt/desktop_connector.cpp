/*
 * Hands out new applications that deliver a shown sheet in a fixed order: prepare the export
 * folder, write the file, then ask the desktop to open it. Each delivery is noted in a list shared
 * with the connector, whether it succeeded or failed.
 */
#include "platform/desktop_qt/desktop_connector.h"

#include "platform/desktop_qt/export_folder.h"
#include "platform/xlsx/workbook_application.h"
#include "platform/text_qt/qt_text.h"

namespace platform::automation {

std::shared_ptr<Application> DesktopConnector::AttachRunning() {
  throw Error("there is no running spreadsheet application to attach to");
}

std::shared_ptr<Application> DesktopConnector::StartNew() {
  // The callback holds its own shared pointers instead of this, so an application may outlive the
  // connector that made it.
  std::shared_ptr<Desktop> desktop = m_desktop;
  std::shared_ptr<std::vector<DeliveredWorkbook>> deliveries = m_deliveries;
  // The file is the export's result: it is written first, and a desktop without a program
  // to open it leaves it for the user to find.
  auto deliver = [desktop, deliveries](const SheetModel& sheet) {
    DeliveredWorkbook delivered;
    delivered.folder = desktop->ExportFolder();
    try {
      PrepareExportFolder(delivered.folder);
      delivered.path =
          SaveWorkbookAsNewFile(sheet, delivered.folder, WorkbookFileStem(sheet.LeadingTexts(2), sheet.textEncoding));
    } catch (const Error& error) {
      // A failed delivery is listed before the error goes on to the caller; its path stays empty
      // and opened stays false.
      delivered.failure = error.what();
      deliveries->push_back(delivered);
      throw;
    }
    delivered.opened = desktop->OpenInSpreadsheetProgram(delivered.path);
    deliveries->push_back(delivered);
  };
  return std::make_shared<WorkbookApplication>(Application::Origin::kStarted, deliver);
}

std::shared_ptr<Connector> SystemConnector(const std::string& program) {
  if (std::shared_ptr<Connector> installed = ConnectorSeam::Installed()) return installed;
  return std::make_shared<DesktopConnector>(std::make_shared<SystemDesktop>(program));
}

}  // namespace platform::automation
