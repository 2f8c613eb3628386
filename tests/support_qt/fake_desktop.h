#pragma once
// A desktop that a test controls, for the real workbook backend: the export folder it
// names, whether a spreadsheet program is registered and opens files, and what was opened.

#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_qt/desktop.h"

namespace testing_support {

class FakeDesktop : public platform::automation::Desktop {
 public:
  explicit FakeDesktop(std::string folder) : m_folder(std::move(folder)) {}
  bool registered = true;  ///< a program for .xlsx files is registered
  bool opens = true;       ///< opening a workbook in it succeeds
  std::vector<std::string> opened;
  std::vector<std::string> foldersShown;
  bool HasSpreadsheetProgram() override { return registered; }
  std::string ExportFolder() override { return m_folder; }
  bool OpenInSpreadsheetProgram(const std::string& path) override {
    opened.push_back(path);
    return opens;
  }
  bool OpenFolder(const std::string& folder) override {
    foldersShown.push_back(folder);
    return true;
  }

 private:
  std::string m_folder;
};

}  // namespace testing_support
