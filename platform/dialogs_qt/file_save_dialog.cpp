/*
 * Asks the user where to save and returns the absolute path with the name filter in force. An
 * answer armed in the shared seam comes back before any dialog is built. Otherwise the request
 * sets up a QFileDialog, whose default suffix is then kept in step with the chosen filter.
 */
#include "platform/dialogs_qt/file_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/core/answer_seam.h"

namespace platform {
namespace {

AnswerSeam<FileSaveRequest, FileSaveAnswer>& Seam() {
  static AnswerSeam<FileSaveRequest, FileSaveAnswer> seam;
  return seam;
}

// "PNG image (*.png)" -> "png": the suffix a name without one gets under that filter.
QString SuffixOfFilter(const QString& filter) {
  // The first pattern wins: "Images (*.png *.jpg)" gives "png". "All files (*.*)" has no word
  // character after the dot, so the suffix becomes empty and nothing is appended.
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

std::optional<FileSaveAnswer> ChooseSaveFile(const FileSaveRequest& request) {
  if (std::optional<FileSaveAnswer> answer; Seam().Take(request, answer)) return answer;
  QFileDialog dialog(request.owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
  dialog.setDefaultSuffix(request.defaultSuffix);
  const QFileInfo initial(request.initialPath);
  // Only an existing folder counts as one. Any other path is split, so "/tmp/a.png" opens "/tmp"
  // with "a.png" suggested, and a folder that does not exist has its last part offered as the file
  // name.
  if (initial.isDir()) {
    dialog.setDirectory(request.initialPath);
  } else {
    dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
  // The suffix follows the filter the user picks.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOfFilter(filter)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileSaveAnswer{QFileInfo(dialog.selectedFiles().first()).absoluteFilePath(), dialog.selectedNameFilter()};
}

void FileSaveDialogSeam::SetNextAnswer(std::optional<FileSaveAnswer> answer) { Seam().Arm(std::move(answer)); }

const FileSaveRequest& FileSaveDialogSeam::LastRequest() { return Seam().LastRequest(); }

int FileSaveDialogSeam::AnsweredCount() { return Seam().AnsweredCount(); }

}  // namespace platform
