// Saving the loaded file as one self-contained web page.

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
#include "tableviewer/form_qt/tform1.h"
#include "web/page/page_writer.h"

namespace tavrino {

void TForm1::SaveWebPage() {
  if (m_loadedPath.isEmpty()) return;
  platform::FileSaveRequest request;
  request.owner = this;
  request.filters = QStringList{QCoreApplication::translate("TForm1", "Веб-страница (*.html)")};
  request.defaultSuffix = QStringLiteral("html");
  const QFileInfo info(m_loadedPath);
  request.initialPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".html");
  const std::optional<platform::FileSaveAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer) return;
  std::string error;
  if (web::SaveWebPage(platform::ToPathBytes(m_loadedPath), platform::ToPathBytes(answer->path),
                       web::PageLanguage::kRussian, error))
    return;
  platform::ShowMessageBox(this,
                           QCoreApplication::translate("TForm1", "Не удалось сохранить веб-страницу «%1»: %2.")
                               .arg(answer->path, QString::fromUtf8(error)),
                           windowTitle(), platform::MessageIcon::kNone);
}

}  // namespace tavrino
