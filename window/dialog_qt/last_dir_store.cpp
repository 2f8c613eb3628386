/*
 * Keeps one folder as path bytes, converts it to QString only at the settings store, and falls
 * back to the program's folder while it is empty.
 */
#include "window/dialog_qt/last_dir_store.h"

#include "platform/text_qt/qt_text.h"
#include "platform/dialogs_qt/application.h"

namespace virelka {

std::string DirectoryOfPath(const std::string& path) {
  // "/a/b.qlx" gives "/a/", while "b.qlx" gives the empty text.
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

CLastDirStore::CLastDirStore() { m_szProgramDir = DirectoryOfPath(platform::ProgramFilePath()); }

void CLastDirStore::ReadRegistry(const platform::SettingsStore& store, platform::SettingKey name) {
  const std::optional<QString> value = store.ReadString(name);
  if (!value || value->isEmpty()) return;
  m_szLastDir = platform::ToPathBytes(*value);
}

void CLastDirStore::WriteRegistry(platform::SettingsStore& store, platform::SettingKey name) const {
  if (m_szLastDir.empty()) return;
  store.WriteString(name, platform::FromPathBytes(m_szLastDir));
}

std::string CLastDirStore::GetInitialDir() const { return m_szLastDir.empty() ? m_szProgramDir : m_szLastDir; }

// A path without a slash empties the remembered folder, so GetInitialDir then falls back and
// WriteRegistry writes nothing.
void CLastDirStore::SetFromPath(const std::string& path) { m_szLastDir = DirectoryOfPath(path); }

}  // namespace virelka
