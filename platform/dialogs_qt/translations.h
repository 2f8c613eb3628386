#pragma once
// The translations a program's texts and Qt's own dialogs are shown in.

#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

#include "platform/dialogs_qt/user_language.h"

namespace platform {

/// Installs, for as long as it lives, the translations of one language into the running
/// application: every catalogue of our own compiled into the program (resources under
/// ":/i18n", named <catalogue>_<language>.qm) and qtbase's own, so the file dialog and the
/// message box buttons speak the same language. English is the language of the source
/// texts and needs no catalogue. Create it after the application object.
class Translations {
 public:
  explicit Translations(ResourceLanguage language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  /// The language these translations are for.
  ResourceLanguage Language() const { return m_language; }
  /// Whether qtbase's translations were found (Debian qt6-translations-l10n) and installed.
  bool HasQtTranslations() const { return m_hasQtTranslations; }

 private:
  void Install(const QString& file, const QString& folder);

  ResourceLanguage m_language;
  ResourceLanguage m_previousLanguage;
  bool m_hasQtTranslations = false;
  std::vector<std::unique_ptr<QTranslator>> m_installed;
};

/// The language of the translations installed last and still alive; English when none is.
/// Layouts whose sizes depend on the language follow it, so they always match the texts.
ResourceLanguage InterfaceLanguage();

/// The suffix of a language's translation files ("ru"); empty for English.
QString LanguageSuffix(ResourceLanguage language);

}  // namespace platform
