#include "window/app_qt/virelka_app.h"

#include <QCoreApplication>

#include "platform/dialogs_qt/command_line_file.h"
#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_version.h"

namespace virelka {

CVirelkaApp theApp;

bool CVirelkaApp::InitInstance() {
  QCoreApplication::setApplicationVersion(QString::fromLatin1(virelka::kFileVersion));
  auto* dialog = new CVirelkaDlg;
  SetMainWindow(dialog);
  if (!dialog->Create(nullptr)) return false;
  // Virelka FILE (a file manager's Open With, or a terminal) opens it as Open would.
  platform::OpenFileFromArguments(QCoreApplication::arguments(), dialog,
                                  [dialog](const QString& path) { dialog->LoadChosenFile(path); });
  return true;
}

}  // namespace virelka
