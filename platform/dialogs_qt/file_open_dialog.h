#pragma once
// The platform's file-open dialog, with a seam through which tests answer it.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

/// What a program asks of the file-open dialog.
struct FileOpenRequest {
  QWidget* owner = nullptr;
  QStringList filters;    ///< Qt filters, e.g. "QLX files (*.qlx)"; the first is preselected
  QString initialDir;     ///< folder the dialog starts in
  QString defaultSuffix;  ///< added to a name typed without extension, e.g. "qlx"
};

/// Turns a Windows filter string ("Description|*.ext|All|*.*||") into Qt filters. Each
/// description keeps its text; the pattern list follows it in brackets unless the
/// description already shows it.
QStringList FiltersFromWindowsFilterString(const QString& filter);

/// Shows the modal dialog; a file that must exist. Returns the chosen file's absolute path,
/// or nothing when the user cancels.
std::optional<QString> ChooseOpenFile(const FileOpenRequest& request);

/// Test seam: answers the next ChooseOpenFile without showing anything.
class FileOpenDialogSeam {
 public:
  /// The next call returns answer (nothing = the user cancels) instead of showing the dialog.
  static void SetNextAnswer(std::optional<QString> answer);
  /// The request of the last call answered through the seam.
  static const FileOpenRequest& LastRequest();
  /// How many calls the seam has answered.
  static int AnsweredCount();
};

}  // namespace platform
