/*
 * Startup sets the version, registers a new dialog as main window, then returns the result of
 * Create.
 */
#include "window/virelka_app.h"

#include <QCoreApplication>

#include "window/virelka_dlg.h"
#include "window/virelka_resources.h"

CVirelkaApp theApp;

bool CVirelkaApp::InitInstance() {
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kVirelkaFileVersion));
  auto* dialog = new CVirelkaDlg;
  SetMainWindow(dialog);
  return dialog->Create(nullptr);
}
