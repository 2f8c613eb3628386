/*
 * Installs the translators of one language and records that language in a variable shared by the
 * whole process. Each object saves the language it replaces and puts it back when destroyed, so
 * nested objects must go in reverse order of creation.
 */
#include "platform/dialogs_qt/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace platform {
namespace {

ResourceLanguage g_interfaceLanguage = ResourceLanguage::kEnglish;

}  // namespace

QString LanguageSuffix(ResourceLanguage language) {
  return language == ResourceLanguage::kRussian ? QStringLiteral("ru") : QString();
}

Translations::Translations(ResourceLanguage language) : m_language(language), m_previousLanguage(g_interfaceLanguage) {
  g_interfaceLanguage = language;
  const QString suffix = LanguageSuffix(language);
  // English stops here, after the shared language has been set, so InterfaceLanguage is right
  // without any catalogue.
  if (suffix.isEmpty()) return;
  const QDir catalogues(QStringLiteral(":/i18n"));
  for (const QString& name : catalogues.entryList({QStringLiteral("*_%1.qm").arg(suffix)}, QDir::Files, QDir::Name)) {
    Install(name, catalogues.path());
  }
  // Install reports no result, so a grown list is the sign that qtbase's file was loaded.
  const size_t ours = m_installed.size();
  Install(QStringLiteral("qtbase_%1.qm").arg(suffix), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  m_hasQtTranslations = m_installed.size() > ours;
}

Translations::~Translations() {
  for (const std::unique_ptr<QTranslator>& translator : m_installed) {
    QCoreApplication::removeTranslator(translator.get());
  }
  g_interfaceLanguage = m_previousLanguage;
}

void Translations::Install(const QString& file, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  // A missing catalogue leaves its texts in English; the program still works.
  if (!translator->load(file, folder)) return;
  if (!QCoreApplication::installTranslator(translator.get())) return;
  // Qt does not take ownership of an installed translator; this list keeps it alive until the
  // destructor removes it.
  m_installed.push_back(std::move(translator));
}

ResourceLanguage InterfaceLanguage() { return g_interfaceLanguage; }

}  // namespace platform
