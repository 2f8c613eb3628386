#pragma once
// The connector of the workbook backend on a desktop without the spreadsheet application's
// automation: every application it gives is a new one, whose workbooks open in the
// desktop's spreadsheet program.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/connector.h"
#include "platform/desktop_qt/desktop.h"

namespace platform::automation {

/// What became of one workbook handed to the desktop.
struct DeliveredWorkbook {
  std::string folder;                  ///< the export folder (the operating system's bytes)
  std::string path;                    ///< the file written; empty when none was
  bool opened = false;                 ///< a spreadsheet program was asked to open it
  std::optional<std::string> failure;  ///< why it could not be written (Windows-1251)
};

/// Gives WorkbookApplication objects that write each shown workbook as a new file into
/// the desktop's export folder and ask the desktop to open it. The workbook is written
/// whether or not the desktop has a program to open it.
class DesktopConnector : public Connector {
 public:
  explicit DesktopConnector(std::shared_ptr<Desktop> desktop)
      : m_desktop(std::move(desktop)), m_deliveries(std::make_shared<std::vector<DeliveredWorkbook>>()) {}
  /// There is never a running application to attach to: always throws Error.
  std::shared_ptr<Application> AttachRunning() override;
  /// A new application; never fails.
  std::shared_ptr<Application> StartNew() override;

  /// Every workbook the applications of this connector handed on, oldest first.
  const std::vector<DeliveredWorkbook>& Deliveries() const { return *m_deliveries; }
  /// The desktop the workbooks go to.
  Desktop& GetDesktop() { return *m_desktop; }

 private:
  std::shared_ptr<Desktop> m_desktop;
  std::shared_ptr<std::vector<DeliveredWorkbook>> m_deliveries;
};

/// The connector a program uses: the one installed through ConnectorSeam, if any, else a
/// DesktopConnector on the real desktop with the export folder named after program.
std::shared_ptr<Connector> SystemConnector(const std::string& program);

}  // namespace platform::automation
