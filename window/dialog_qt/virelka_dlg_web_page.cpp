// Saving the shown results file as one self-contained web page.

#include <QFileInfo>
#include <QLocale>

#include "window/model/result_file.h"
#include "platform/dialogs_qt/application.h"
#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
#include "web/page/page_writer.h"
#include "window/dialog_qt/virelka_dlg.h"

namespace virelka {

// Asks where to save, then has the page writer build the page from the results file's path, not
// from the courses held in memory. Without a loaded file or a chosen target it ends silently; a
// failed write ends in a message box.
void CVirelkaDlg::OnSaveWebPage() {
  if (!theResultFile.loaded) return;
  const QString input = platform::FromPathBytes(theResultFile.path);
  platform::FileSaveRequest request;
  request.owner = this;
  request.filters = QStringList{tr("Web page (*.html)")};
  request.defaultSuffix = QStringLiteral("html");
  // Beside the results file, named after it.
  const QFileInfo info(input);
  // completeBaseName drops only the last suffix, so "spring.day1.csv" suggests "spring.day1.html".
  request.initialPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".html");
  const std::optional<platform::FileSaveAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer) return;
  const web::PageLanguage language =
      QLocale().language() == QLocale::Russian ? web::PageLanguage::kRussian : web::PageLanguage::kEnglish;
  std::string error;
  if (web::SaveWebPage(theResultFile.path, platform::ToPathBytes(answer->path), language, error)) return;
  // Both texts go into one arg call, which substitutes in a single pass: a "%2" inside the chosen
  // path stays as it is.
  platform::ShowMessageBox(this,
                           tr("Cannot save the web page to \"%1\": %2.").arg(answer->path, QString::fromUtf8(error)),
                           platform::ApplicationName(), platform::MessageIcon::kExclamation);
}

}  // namespace virelka
