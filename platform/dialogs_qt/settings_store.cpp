#include "platform/dialogs_qt/settings_store.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <array>

namespace platform {

namespace {

constexpr std::array kSettings = {
    SettingDefinition{SettingKey::kLastDir, "LastDir", SettingType::kString, ""},
};

QString g_temporaryPath;  // non-empty while a TemporarySettingsStore lives

QString UserStorePath() {
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Virelka"),
                           QStringLiteral("Virelka"));
  return settings.fileName();
}

}  // namespace

const SettingDefinition& DefinitionOf(SettingKey key) {
  for (const SettingDefinition& definition : kSettings) {
    if (definition.key == key) return definition;
  }
  return kSettings.front();
}

SettingsStore::SettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

SettingsStore SettingsStore::User() {
  return SettingsStore(g_temporaryPath.isEmpty() ? UserStorePath() : g_temporaryPath);
}

QString SettingsStore::FilePath() const { return m_filePath; }

std::optional<QString> SettingsStore::ReadString(SettingKey key) const {
  // Reading never creates the file, as opening a missing registry key creates nothing.
  if (!QFileInfo::exists(m_filePath)) return std::nullopt;
  const QSettings settings(m_filePath, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) return std::nullopt;
  const QVariant value = settings.value(QString::fromLatin1(DefinitionOf(key).name));
  // The INI format gives a plain string for plain text; a list ("a, b") or an
  // "@Variant(...)" value is another type, like a registry value that is not REG_SZ.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

QString SettingsStore::ReadStringOrDefault(SettingKey key) const {
  return ReadString(key).value_or(QString::fromUtf8(DefinitionOf(key).defaultValue));
}

bool SettingsStore::WriteString(SettingKey key, const QString& value) {
  QSettings settings(m_filePath, QSettings::IniFormat);
  settings.setValue(QString::fromLatin1(DefinitionOf(key).name), value);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

struct TemporarySettingsStore::Folder {
  QTemporaryDir dir;
  QString previous;  // the store that was in use before, back in use afterwards
};

TemporarySettingsStore::TemporarySettingsStore() : m_folder(std::make_unique<Folder>()) {
  m_folder->previous = g_temporaryPath;
  g_temporaryPath = m_folder->dir.filePath(QStringLiteral("Virelka.ini"));
}

TemporarySettingsStore::~TemporarySettingsStore() { g_temporaryPath = m_folder->previous; }

QString TemporarySettingsStore::FilePath() const { return m_folder->dir.filePath(QStringLiteral("Virelka.ini")); }

}  // namespace platform
