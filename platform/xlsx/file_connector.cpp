/*
 * Makes applications that save their workbooks to one fixed path; there is never a running one to
 * attach to.
 */
#include "platform/xlsx/file_connector.h"

#include "platform/xlsx/workbook_application.h"
#include "platform/xlsx/xlsx_file.h"

namespace platform::automation {

std::shared_ptr<Application> FileConnector::AttachRunning() {
  throw Error("there is no running spreadsheet application to attach to");
}

std::shared_ptr<Application> FileConnector::StartNew() {
  // The callback takes its own copy, so the application may outlive this connector.
  const std::string path = m_path;
  return std::make_shared<WorkbookApplication>(Application::Origin::kStarted,
                                               [path](const SheetModel& sheet) { WriteXlsxFile(sheet, path); });
}

}  // namespace platform::automation
