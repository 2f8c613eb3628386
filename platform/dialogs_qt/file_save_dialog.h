#pragma once
// The platform's file-save dialog, with a seam through which tests answer it.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

/// What a program asks of the file-save dialog.
struct FileSaveRequest {
  QWidget* owner = nullptr;
  QStringList filters;    ///< Qt filters, e.g. "PNG image (*.png)"; the first is preselected
  QString initialPath;    ///< folder, or folder and suggested name, the dialog starts with
  QString defaultSuffix;  ///< added to a name typed without extension (the chosen filter's)
};

/// The user's answer: the chosen path and the filter that was selected with it.
struct FileSaveAnswer {
  QString path;
  QString filter;
};

/// Shows the modal dialog (it asks before replacing a file). Returns the chosen absolute
/// path and filter, or nothing when the user cancels.
std::optional<FileSaveAnswer> ChooseSaveFile(const FileSaveRequest& request);

/// Test seam: answers the next ChooseSaveFile without showing anything.
class FileSaveDialogSeam {
 public:
  /// The next call returns answer (nothing = the user cancels) instead of showing the dialog.
  static void SetNextAnswer(std::optional<FileSaveAnswer> answer);
  /// The request of the last call answered through the seam.
  static const FileSaveRequest& LastRequest();
  /// How many calls the seam has answered.
  static int AnsweredCount();
};

}  // namespace platform
