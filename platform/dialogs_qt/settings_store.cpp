#include "platform/dialogs_qt/settings_store.h"

#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <array>
#include <cerrno>

namespace platform {

namespace {

constexpr std::array kSettings = {
    SettingDefinition{SettingKey::kLastDir, "LastDir", SettingType::kString, ""},
};

QString g_temporaryPath;  // non-empty while a TemporarySettingsStore lives

// A store of a few settings is a few hundred bytes; QSettings parses a file whole, so a
// huge one (seconds and a gigabyte for 100 MB) is not a store: the defaults hold, and the
// file is left as it is for the user to look at.
constexpr off_t kMaxStoreBytes = 64 * 1024;

// A FIFO or a device under the store's name would make QSettings wait or read endlessly;
// only a regular file (or a link to one) of a sane size is a store. A missing file is no
// store yet.
bool IsUsableStore(const QString& path, bool mayBeMissing) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return mayBeMissing && errno == ENOENT;
  return S_ISREG(info.st_mode) && info.st_size <= kMaxStoreBytes;
}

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
  if (!IsUsableStore(m_filePath, false)) return std::nullopt;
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
  if (!IsUsableStore(m_filePath, true)) return false;
  // QSettings saves through a temporary file renamed over the store, never in place.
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
