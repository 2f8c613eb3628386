/*
 * Asks the user for one existing file and returns its absolute path. ChooseOpenFile first offers
 * the request to a shared answer seam and builds a QFileDialog only when no answer was armed
 * there. The filter converter is a separate helper whose result fits the request's filter list.
 */
#include "platform/dialogs_qt/file_open_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/core/answer_seam.h"

namespace platform {
namespace {

AnswerSeam<FileOpenRequest, QString>& Seam() {
  static AnswerSeam<FileOpenRequest, QString> seam;
  return seam;
}

}  // namespace

QStringList FiltersFromWindowsFilterString(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Parts are read in pairs, and an unpaired last part is ignored. "Text|*.txt;*.log||" splits
  // into four parts: the first pair gives "Text (*.txt *.log)", the second is empty and ends the
  // loop.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i];
    const QString patterns = parts[i + 1];
    if (description.isEmpty() && patterns.isEmpty()) break;  // the closing "||"
    QString qtPatterns = patterns;
    qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the last brackets of the entry.
    if (description.contains(QLatin1Char('(')) && description.endsWith(QLatin1Char(')'))) {
      filters << description;
    } else {
      filters << QStringLiteral("%1 (%2)").arg(description, qtPatterns);
    }
  }
  return filters;
}

std::optional<QString> ChooseOpenFile(const FileOpenRequest& request) {
  // The test is on what Take returns, not on the answer, so an armed empty answer comes back as a
  // cancel instead of opening the dialog.
  if (std::optional<QString> answer; Seam().Take(request, answer)) return answer;
  QFileDialog dialog(request.owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(request.filters);
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
  dialog.setDirectory(request.initialDir);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

void FileOpenDialogSeam::SetNextAnswer(std::optional<QString> answer) { Seam().Arm(std::move(answer)); }

const FileOpenRequest& FileOpenDialogSeam::LastRequest() { return Seam().LastRequest(); }

int FileOpenDialogSeam::AnsweredCount() { return Seam().AnsweredCount(); }

}  // namespace platform
