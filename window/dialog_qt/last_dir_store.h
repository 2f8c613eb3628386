#pragma once
// The folder of the last opened file, remembered across runs in the settings store.

#include <string>

#include "platform/dialogs_qt/settings_store.h"

namespace virelka {

/// Everything of path up to and including its last "/" (the folder with its final
/// separator); a bare file name gives the empty text. Paths are the OS's bytes.
std::string DirectoryOfPath(const std::string& path);

/// The Open command's folder memory: the last chosen file's folder, or the program's
/// own folder while none is remembered.
class CLastDirStore {
 public:
  /// No folder remembered; the program's folder from the program file's path.
  CLastDirStore();

  /// Takes the stored value when it is one non-empty plain string; anything else (no
  /// store, no value, another type, empty) leaves the remembered folder as it is.
  void ReadRegistry(const platform::SettingsStore& store, platform::SettingKey name);
  /// Stores the remembered folder when there is one; nothing is written or created
  /// otherwise. A store that cannot be written is ignored.
  void WriteRegistry(platform::SettingsStore& store, platform::SettingKey name) const;
  /// The remembered folder, else the program's folder.
  std::string GetInitialDir() const;
  /// Remembers the folder of path.
  void SetFromPath(const std::string& path);

  /// Both folders are strings without a length limit: Linux paths run to 4096 bytes.
  std::string m_szLastDir;
  std::string m_szProgramDir;
};

}  // namespace virelka
