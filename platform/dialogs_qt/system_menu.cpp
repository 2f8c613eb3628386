#include "platform/dialogs_qt/system_menu.h"

#include <QCoreApplication>

namespace platform {

SystemMenu SystemMenu::Standard(bool canMinimize, bool canMaximize) {
  // Move and Size are left out: Qt can start them only from a pressed mouse button.
  // The desktop names its window commands in the user's language.
  SystemMenu menu;
  menu.AppendItem(kScRestore, QCoreApplication::translate("platform::SystemMenu", "&Restore"));
  if (canMinimize) menu.AppendItem(kScMinimize, QCoreApplication::translate("platform::SystemMenu", "Mi&nimize"));
  if (canMaximize) menu.AppendItem(kScMaximize, QCoreApplication::translate("platform::SystemMenu", "Ma&ximize"));
  menu.AppendSeparator();
  menu.AppendItem(kScClose, QCoreApplication::translate("platform::SystemMenu", "&Close"));
  return menu;
}

void SystemMenu::AppendSeparator() { m_entries.push_back({}); }

void SystemMenu::AppendItem(int id, const QString& text) { m_entries.push_back({id, text}); }

}  // namespace platform
