/*
 * Builds the about box from its dialog template; no control data is exchanged.
 */
#include "window/about_dlg.h"

#include "window/virelka_resources.h"

CAboutDlg::CAboutDlg() : platform::Dialog(LoadDialogTemplate(IDD_ABOUTBOX)) { setObjectName(QStringLiteral("aboutBox")); }

void CAboutDlg::DoDataExchange(platform::DataExchange&) {}
