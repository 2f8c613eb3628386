/*
 * Builds the about box from its resource template; there is no control data to exchange.
 */
#include "window/dialog_qt/about_dlg.h"

#include "window/dialog_qt/virelka_resources.h"

namespace virelka {

CAboutDlg::CAboutDlg() : platform::Dialog(ResourceDialog(kAboutDialogId)) { setObjectName(QStringLiteral("aboutBox")); }

void CAboutDlg::DoDataExchange(platform::DataExchange&) {}

}  // namespace virelka
