#include "platform/dialogs_qt/system_menu.h"

#include "platform/dialogs_qt/user_language.h"

namespace platform {

SystemMenu SystemMenu::Standard(bool canMinimize, bool canMaximize) {
  // Move and Size are left out: Qt can start them only from a pressed mouse button.
  // The desktop names its window commands in the user's language.
  const bool russian = UserLanguage() == ResourceLanguage::kRussian;
  SystemMenu menu;
  menu.AppendItem(kScRestore, russian ? QStringLiteral("&Восстановить") : QStringLiteral("&Restore"));
  if (canMinimize) menu.AppendItem(kScMinimize, russian ? QStringLiteral("&Свернуть") : QStringLiteral("Mi&nimize"));
  if (canMaximize) menu.AppendItem(kScMaximize, russian ? QStringLiteral("Р&азвернуть") : QStringLiteral("Ma&ximize"));
  menu.AppendSeparator();
  menu.AppendItem(kScClose, russian ? QStringLiteral("&Закрыть") : QStringLiteral("&Close"));
  return menu;
}

void SystemMenu::AppendSeparator() { m_entries.push_back({}); }

void SystemMenu::AppendItem(int id, const QString& text) { m_entries.push_back({id, text}); }

}  // namespace platform
