#include "window/app_qt/virelka_app.h"

#include <QCoreApplication>

#include "window/dialog_qt/virelka_dlg.h"
#include "window/dialog_qt/virelka_resources.h"

namespace virelka {

CVirelkaApp theApp;

bool CVirelkaApp::InitInstance() {
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kVirelkaFileVersion));
  auto* dialog = new CVirelkaDlg;
  SetMainWindow(dialog);
  return dialog->Create(nullptr);
}

}  // namespace virelka
