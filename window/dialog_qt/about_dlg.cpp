#include "window/dialog_qt/about_dlg.h"

#include "window/dialog_qt/virelka_resources.h"

CAboutDlg::CAboutDlg() : platform::Dialog(virelka::ResourceDialog(virelka::kAboutDialogId)) { setObjectName(QStringLiteral("aboutBox")); }

void CAboutDlg::DoDataExchange(platform::DataExchange&) {}
