#pragma once
// The program's settings, kept in the user's configuration folder. They stand in for the
// registry values under HKEY_CURRENT_USER\Software\Virelka.

#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace platform {

/// Every setting the programs keep.
enum class SettingKey { kLastDir };

enum class SettingType { kString };

/// One row of the settings table.
struct SettingDefinition {
  SettingKey key;
  const char* name;  ///< key in the INI file
  SettingType type;
  const char* defaultValue;  ///< what a missing or unusable value reads as
};

/// The table of all settings.
const SettingDefinition& DefinitionOf(SettingKey key);

/// The settings store: $XDG_CONFIG_HOME/Virelka/Virelka.ini (QSettings' user scope),
/// or the temporary store while a TemporarySettingsStore lives.
class SettingsStore {
 public:
  /// The store of the current user.
  static SettingsStore User();

  /// The value as one plain string, or nothing when the store or the value is missing
  /// or the value is of another type (a list, a number written as a variant, ...).
  std::optional<QString> ReadString(SettingKey key) const;
  /// The value, or the table's default when ReadString gives nothing.
  QString ReadStringOrDefault(SettingKey key) const;
  /// Writes the value (creating the store); false when it cannot be written.
  bool WriteString(SettingKey key, const QString& value);
  /// Path of the file behind the store.
  QString FilePath() const;

 private:
  explicit SettingsStore(QString filePath);
  QString m_filePath;
};

/// While an object of this class lives, SettingsStore::User() is a file in a private
/// temporary folder, so tests neither see nor change the user's settings. Nested objects
/// give the store back to the enclosing one when they go.
class TemporarySettingsStore {
 public:
  TemporarySettingsStore();
  ~TemporarySettingsStore();
  TemporarySettingsStore(const TemporarySettingsStore&) = delete;
  TemporarySettingsStore& operator=(const TemporarySettingsStore&) = delete;

  /// Path of the temporary file (it may not exist yet).
  QString FilePath() const;

 private:
  struct Folder;
  std::unique_ptr<Folder> m_folder;
};

}  // namespace platform
