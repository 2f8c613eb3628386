/*
 * Checks which file the user's settings store stands on and how stored values read back. The first
 * test points the configuration folder at a temporary one and compares paths. The others put a
 * temporary store in place, and SettingsStore::User() resolves to its file for as long as that
 * object lives. Raw INI text written straight into that file shows which values count as one
 * string.
 */
#include "platform/dialogs_qt/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

using platform::SettingKey;
using platform::SettingsStore;

// A failed ASSERT leaves only this helper, not the calling test. The text reaches the disk when
// file is destroyed on return, so a store can read it right after the call.
void WriteRawIni(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

TEST(SettingsStoreTest, UserStoreIsTheIniFileInTheConfigurationFolder) {
  // Qt fixes the user-scope folder at its first use, so point it elsewhere first.
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  testing_support::GuiTestApplication(QStringLiteral("Virelka"));
  const QString expected = QDir(config.path()).filePath("Virelka/Virelka.ini");
  // absoluteFilePath only works on the path, so the file need not exist for this comparison.
  EXPECT_EQ(QFileInfo(expected).absoluteFilePath(), QFileInfo(SettingsStore::User().FilePath()).absoluteFilePath());
}

TEST(SettingsStoreTest, TemporaryStoreStandsInWhileItLives) {
  QString temporaryPath;
  {
    platform::TemporarySettingsStore temporary;
    // Copied out because the last check needs the path after the temporary store is gone.
    temporaryPath = temporary.FilePath();
    EXPECT_EQ(temporaryPath, SettingsStore::User().FilePath());
    EXPECT_FALSE(SettingsStore::User().ReadString(SettingKey::kLastDir).has_value());
    SettingsStore store = SettingsStore::User();
    EXPECT_TRUE(store.WriteString(SettingKey::kLastDir, QStringLiteral("/races/2004/")));
    // A fresh User() store reads the value, so it comes from what the stores share and not from
    // the object that wrote it.
    EXPECT_EQ(QStringLiteral("/races/2004/"), SettingsStore::User().ReadString(SettingKey::kLastDir).value_or("?"));
  }
  EXPECT_NE(temporaryPath, SettingsStore::User().FilePath());
}

TEST(SettingsStoreTest, NestedTemporaryStoresGiveTheOuterOneBack) {
  platform::TemporarySettingsStore outer;
  {
    platform::TemporarySettingsStore inner;
    EXPECT_EQ(inner.FilePath(), SettingsStore::User().FilePath());
  }
  EXPECT_EQ(outer.FilePath(), SettingsStore::User().FilePath());
}

TEST(SettingsStoreTest, ValuesThatAreNotOnePlainStringReadAsWrongType) {
  struct Row {
    const char* name;
    QByteArray ini;
    std::optional<QString> expected;
  };
  // An unquoted comma makes the value a list, while quotes keep the comma inside one string. An
  // empty value is still a string, and an optional holding an empty string does not equal
  // std::nullopt.
  const Row rows[] = {
      {"plain folder", "[General]\nLastDir=/home/ann/races/\n", QStringLiteral("/home/ann/races/")},
      {"quoted with comma", "[General]\nLastDir=\"/a, b/\"\n", QStringLiteral("/a, b/")},
      {"empty", "[General]\nLastDir=\n", QString()},
      {"list", "[General]\nLastDir=/a/, /b/\n", std::nullopt},
      {"variant", "[General]\nLastDir=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n", std::nullopt},
      {"byte array", "[General]\nLastDir=@ByteArray(/x/)\n", std::nullopt},
      {"missing value", "[General]\nOther=1\n", std::nullopt},
  };
  for (const Row& row : rows) {
    platform::TemporarySettingsStore temporary;
    WriteRawIni(temporary.FilePath(), row.ini);
    EXPECT_EQ(row.expected, SettingsStore::User().ReadString(SettingKey::kLastDir)) << row.name;
    // Here a wrong type, a missing key and an empty value all give the same empty string.
    EXPECT_EQ(row.expected.value_or(QString()), SettingsStore::User().ReadStringOrDefault(SettingKey::kLastDir))
        << row.name;
  }
}

}  // namespace

}  // namespace platform
