#include "platform/dialogs/system_menu.h"

namespace platform {

SystemMenu SystemMenu::Standard(bool canMinimize, bool canMaximize) {
  // Move and Size are left out: Qt can start them only from a pressed mouse button.
  SystemMenu menu;
  menu.AppendItem(kScRestore, QStringLiteral("&Restore"));
  if (canMinimize) menu.AppendItem(kScMinimize, QStringLiteral("Mi&nimize"));
  if (canMaximize) menu.AppendItem(kScMaximize, QStringLiteral("Ma&ximize"));
  menu.AppendSeparator();
  menu.AppendItem(kScClose, QStringLiteral("&Close\tAlt+F4"));
  return menu;
}

void SystemMenu::AppendSeparator() { m_entries.push_back({}); }

void SystemMenu::AppendItem(int id, const QString& text) { m_entries.push_back({id, text}); }

}  // namespace platform
