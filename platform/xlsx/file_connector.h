#pragma once
// The connector of the workbook backend for tools: every shown workbook is written to one
// given file, and nothing is opened.

#include <memory>
#include <string>

#include "platform/automation/connector.h"

namespace platform::automation {

/// Gives WorkbookApplication objects that write each shown workbook to path (the operating
/// system's bytes), replacing what is there. Attaching always fails.
class FileConnector : public Connector {
 public:
  explicit FileConnector(std::string path) : m_path(std::move(path)) {}
  std::shared_ptr<Application> AttachRunning() override;
  std::shared_ptr<Application> StartNew() override;

 private:
  std::string m_path;
};

}  // namespace platform::automation
