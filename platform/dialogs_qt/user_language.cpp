/*
 * Compares the language of Qt's default locale and ignores its territory.
 */
#include "platform/dialogs_qt/user_language.h"

#include <QLocale>

namespace platform {

ResourceLanguage UserLanguage() {
  return QLocale().language() == QLocale::Russian ? ResourceLanguage::kRussian : ResourceLanguage::kEnglish;
}

}  // namespace platform
