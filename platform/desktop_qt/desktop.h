#pragma once
// What the workbook backend asks of the user's desktop, behind an interface so that tests
// decide the answers and never start a desktop program.

#include <string>

namespace platform::automation {

/// The media type of .xlsx workbooks.
inline constexpr const char* kXlsxMediaType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

/// The desktop's part in an export.
class Desktop {
 public:
  virtual ~Desktop();
  /// Whether some program is registered to open .xlsx workbooks.
  virtual bool HasSpreadsheetProgram() = 0;
  /// The user's private folder for exported workbooks (the operating system's bytes); it
  /// need not exist yet.
  virtual std::string ExportFolder() = 0;
  /// Asks the desktop to open the workbook at path in its spreadsheet program; false when
  /// the desktop refused or has none.
  virtual bool OpenInSpreadsheetProgram(const std::string& path) = 0;
  /// Shows folder in the desktop's file manager; false when the desktop refused.
  virtual bool OpenFolder(const std::string& folder) = 0;
};

/// The real desktop: the registration as the desktop's own tools report it, the folder
/// "<data home>/<program>/exports" ($XDG_DATA_HOME or ~/.local/share), and the default
/// application for the file; without one, LibreOffice's spreadsheet where it is installed
/// ("libreoffice --calc" or "localc" found on PATH).
class SystemDesktop : public Desktop {
 public:
  /// program names the folder of the program's exports, e.g. "Tavrino".
  explicit SystemDesktop(std::string program) : m_program(std::move(program)) {}
  bool HasSpreadsheetProgram() override;
  std::string ExportFolder() override;
  bool OpenInSpreadsheetProgram(const std::string& path) override;
  bool OpenFolder(const std::string& folder) override;

 private:
  std::string m_program;
};

}  // namespace platform::automation
