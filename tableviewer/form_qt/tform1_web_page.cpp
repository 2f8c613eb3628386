// Saving the loaded file as one self-contained web page.

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/dialogs_qt/file_save_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
#include "tableviewer/form_qt/tform1.h"
#include "web/page/page_writer.h"

namespace tavrino {

// Asks for a target path and writes the loaded event there as a web page. The event is put
// together from the form's own members and handed to the page writer as if it had just been
// loaded, so the source file is not read again here. With nothing loaded or the dialog cancelled,
// nothing happens; success is silent and only a failure shows a message.
void TForm1::SaveWebPage() {
  if (m_loadedPath.isEmpty()) return;
  platform::FileSaveRequest request;
  request.owner = this;
  request.filters = QStringList{QCoreApplication::translate("TForm1", "Веб-страница (*.html)")};
  request.defaultSuffix = QStringLiteral("html");
  const QFileInfo info(m_loadedPath);
  // completeBaseName drops only the last suffix: day.1.csv suggests day.1.html.
  request.initialPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".html");
  const std::optional<platform::FileSaveAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer) return;
  // The page shows what the window shows, whatever became of the file since it was loaded.
  web::PageSource loaded;
  loaded.outcome.status = tavrino::LoadOutcome::Status::kLoaded;
  tavrino::LoadedEvent& event = loaded.outcome.event;
  event.EventTitle = EventTitle;
  event.Groups = Groups;
  event.GroupTables = GroupTables;
  event.textEncoding = TextEncoding;
  event.notes = Notes;
  event.ControlCodes = ControlCodes;
  event.source = SourceEvent;
  event.GroupSources = GroupSources;
  std::string error;
  if (web::SaveWebPage(loaded, platform::ToPathBytes(m_loadedPath), platform::ToPathBytes(answer->path),
                       web::PageLanguage::kRussian, error))
    return;
  // Both arguments go into one arg call, so a %2 inside the path is not taken for a placeholder.
  platform::ShowMessageBox(this,
                           QCoreApplication::translate("TForm1", "Не удалось сохранить веб-страницу «%1»: %2.")
                               .arg(answer->path, QString::fromUtf8(error)),
                           windowTitle(), platform::MessageIcon::kNone);
}

}  // namespace tavrino
