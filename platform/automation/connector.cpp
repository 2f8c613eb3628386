/*
 * Holds the one installed connector in a function-local static that starts out null, so it exists
 * by the first call however early that comes, and callers of Installed share its ownership.
 */
#include "platform/automation/connector.h"

namespace platform::automation {
namespace {

std::shared_ptr<Connector>& InstalledConnector() {
  static std::shared_ptr<Connector> connector;
  return connector;
}

}  // namespace

Connector::~Connector() = default;

void ConnectorSeam::Install(std::shared_ptr<Connector> connector) { InstalledConnector() = std::move(connector); }
void ConnectorSeam::Remove() { InstalledConnector().reset(); }
std::shared_ptr<Connector> ConnectorSeam::Installed() { return InstalledConnector(); }

}  // namespace platform::automation
