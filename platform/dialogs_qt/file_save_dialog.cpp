#include "platform/dialogs_qt/file_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {
namespace {

struct SeamState {
  bool armed = false;
  std::optional<FileSaveAnswer> answer;
  FileSaveRequest lastRequest;
  int answered = 0;
};

SeamState& Seam() {
  static SeamState state;
  return state;
}

// "PNG image (*.png)" -> "png": the suffix a name without one gets under that filter.
QString SuffixOfFilter(const QString& filter) {
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

std::optional<FileSaveAnswer> ChooseSaveFile(const FileSaveRequest& request) {
  SeamState& seam = Seam();
  if (seam.armed) {
    seam.armed = false;
    seam.lastRequest = request;
    ++seam.answered;
    return seam.answer;
  }
  QFileDialog dialog(request.owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(request.filters);
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
  dialog.setDefaultSuffix(request.defaultSuffix);
  const QFileInfo initial(request.initialPath);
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

void FileSaveDialogSeam::SetNextAnswer(std::optional<FileSaveAnswer> answer) {
  Seam().armed = true;
  Seam().answer = std::move(answer);
}

const FileSaveRequest& FileSaveDialogSeam::LastRequest() { return Seam().lastRequest; }

int FileSaveDialogSeam::AnsweredCount() { return Seam().answered; }

}  // namespace platform
