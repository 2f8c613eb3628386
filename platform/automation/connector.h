#pragma once
// Reaching the spreadsheet application: attaching to a running one or starting a new one,
// with a seam through which tests and tools choose the backend.

#include <memory>

#include "platform/automation/application.h"

namespace platform::automation {

/// Obtains application objects from one backend.
class Connector {
 public:
  virtual ~Connector();
  /// The application already running, with Origin::kAttached; throws Error when there is
  /// none to attach to.
  virtual std::shared_ptr<Application> AttachRunning() = 0;
  /// A newly started application, with Origin::kStarted; throws Error when none can be
  /// started.
  virtual std::shared_ptr<Application> StartNew() = 0;
};

/// Test seam: a connector installed here is the one the program uses instead of its own.
class ConnectorSeam {
 public:
  static void Install(std::shared_ptr<Connector> connector);
  static void Remove();
  /// The installed connector, or null.
  static std::shared_ptr<Connector> Installed();
};

}  // namespace platform::automation
