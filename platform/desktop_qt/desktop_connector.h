#pragma once
// The connector of the workbook backend on a desktop without the spreadsheet application's
// automation: every application it gives is a new one, whose workbooks open in the
// desktop's spreadsheet program.

#include <memory>
#include <string>

#include "platform/automation/connector.h"
#include "platform/desktop_qt/desktop.h"

namespace platform::automation {

/// Gives WorkbookApplication objects that write each shown workbook as a new file into
/// the desktop's export folder and ask the desktop to open it.
class DesktopConnector : public Connector {
 public:
  explicit DesktopConnector(std::shared_ptr<Desktop> desktop) : m_desktop(std::move(desktop)) {}
  /// There is never a running application to attach to: always throws Error.
  std::shared_ptr<Application> AttachRunning() override;
  /// A new application; throws Error when no program is registered for .xlsx workbooks.
  std::shared_ptr<Application> StartNew() override;

 private:
  std::shared_ptr<Desktop> m_desktop;
};

/// The connector a program uses: the one installed through ConnectorSeam, if any, else a
/// DesktopConnector on the real desktop with the export folder named after program.
std::shared_ptr<Connector> SystemConnector(const std::string& program);

}  // namespace platform::automation
