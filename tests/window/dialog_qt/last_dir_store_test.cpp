/*
 * Checks how the folder of the last chosen file is derived, offered and kept between runs.
 * DirectoryOfPath cuts a path after its last slash, SetFromPath remembers the folder, and
 * GetInitialDir returns it or, before a choice, the program's folder. ReadRegistry and
 * WriteRegistry move the remembered folder from and to the user's settings, which the tests point
 * at a temporary file.
 */
#include "window/dialog_qt/last_dir_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/dialogs_qt/application.h"
#include "tests/support_qt/gui_test_application.h"

namespace virelka {

namespace {

using platform::SettingKey;
using platform::SettingsStore;

TEST(LastDirStoreTest, DirectoryOfPathKeepsEverythingUpToTheLastSlash) {
  struct Row {
    const char* name;
    std::string path;
    std::string expected;
  };
  // The slash itself is kept, so a folder path comes back unchanged and a bare name gives an empty
  // string.
  const Row rows[] = {
      {"file in a folder", "/home/ann/races/spring.qlx", "/home/ann/races/"},
      {"file at the root", "/spring.qlx", "/"},
      {"bare name", "spring.qlx", ""},
      {"relative", "races/spring.qlx", "races/"},
      {"folder path", "/home/ann/", "/home/ann/"},
      {"empty", "", ""},
      {"utf-8 folder", "/home/ann/Соревнования/a.qlx", "/home/ann/Соревнования/"},
      {"longer than a Windows path", "/" + std::string(4000, 'd') + "/x.qlx", "/" + std::string(4000, 'd') + "/"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.expected, DirectoryOfPath(row.path)) << row.name;
}

TEST(LastDirStoreTest, StartsInTheProgramFolderUntilAFileIsChosen) {
  CLastDirStore store;
  EXPECT_EQ(DirectoryOfPath(platform::ProgramFilePath()), store.m_szProgramDir);
  EXPECT_EQ(store.m_szProgramDir, store.GetInitialDir());
  store.SetFromPath("/data/races/a.qlx");
  EXPECT_EQ("/data/races/", store.GetInitialDir());
}

TEST(LastDirStoreTest, ReadTakesOnlyANonEmptyPlainString) {
  testing_support::GuiTestApplication(QStringLiteral("Virelka"));
  struct Row {
    const char* name;
    QByteArray ini;  // empty: no file at all
    std::string expected;
  };
  const Row rows[] = {
      {"no store", "", ""},
      {"folder", "[General]\nLastDir=/data/races/\n", "/data/races/"},
      {"empty value", "[General]\nLastDir=\n", ""},
      {"wrong type", "[General]\nLastDir=/a/, /b/\n", ""},
  };
  for (const Row& row : rows) {
    // Must exist before SettingsStore::User() is called, so that the read below goes to this row's
    // file.
    platform::TemporarySettingsStore temporary;
    if (!row.ini.isEmpty()) {
      // Declared inside the block so that its destructor closes the file, and so writes out the
      // data, before the store reads it.
      QFile file(temporary.FilePath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(row.ini);
    }
    CLastDirStore store;
    store.ReadRegistry(SettingsStore::User(), SettingKey::kLastDir);
    EXPECT_EQ(row.expected, store.m_szLastDir) << row.name;
  }
}

TEST(LastDirStoreTest, WriteStoresOnlyARememberedFolder) {
  testing_support::GuiTestApplication(QStringLiteral("Virelka"));
  platform::TemporarySettingsStore temporary;
  CLastDirStore store;
  SettingsStore settings = SettingsStore::User();
  // This write has to come before SetFromPath: it shows that an empty folder doesn't even create
  // the file.
  store.WriteRegistry(settings, SettingKey::kLastDir);
  EXPECT_FALSE(QFileInfo::exists(temporary.FilePath())) << "nothing remembered: no store created";
  store.SetFromPath("/data/races/a.qlx");
  store.WriteRegistry(settings, SettingKey::kLastDir);
  // Reads through a new store object, and "?" makes a missing value differ from the expected
  // folder.
  EXPECT_EQ(QStringLiteral("/data/races/"), SettingsStore::User().ReadString(SettingKey::kLastDir).value_or("?"));
}

}  // namespace

}  // namespace virelka
