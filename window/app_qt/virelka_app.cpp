#include "window/app_qt/virelka_app.h"

#include <QCoreApplication>

#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_version.h"

CVirelkaApp theApp;

bool CVirelkaApp::InitInstance() {
  QCoreApplication::setApplicationVersion(QString::fromLatin1(virelka::kFileVersion));
  auto* dialog = new CVirelkaDlg;
  SetMainWindow(dialog);
  return dialog->Create(nullptr);
}
