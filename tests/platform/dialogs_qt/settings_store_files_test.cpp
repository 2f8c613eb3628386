// The settings store and the file behind it: only a regular file is read or written (a
// FIFO of that name must not make the program wait), and a save replaces the file whole.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>

#include "platform/dialogs_qt/settings_store.h"
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

using platform::SettingKey;
using platform::SettingsStore;

ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(SettingsStoreFilesTest, AFifoInPlaceOfTheStoreIsNeitherReadNorWritten) {
  platform::TemporarySettingsStore temporary;
  const QByteArray path = QFile::encodeName(temporary.FilePath());
  ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
  SettingsStore store = SettingsStore::User();
  // Opening the FIFO would wait for a writer for ever; the store answers at once instead.
  EXPECT_FALSE(store.ReadString(SettingKey::kLastDir).has_value());
  EXPECT_EQ(store.ReadStringOrDefault(SettingKey::kLastDir), QString());
  EXPECT_FALSE(store.WriteString(SettingKey::kLastDir, QStringLiteral("/races/")));
  struct stat info {};
  ASSERT_EQ(::stat(path.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(SettingsStoreFilesTest, AHugeStoreIsNeitherReadNorWrittenAndStaysAsItIs) {
  testing_support::GuiTestApplication();
  platform::TemporarySettingsStore temporary;
  // A value that reads, and then megabytes of other keys.
  QByteArray bytes = "[General]\nLastDir=/races/\n";
  bytes.append(QByteArray(1 << 20, 'x')).append("=1\n");
  {
    QFile file(temporary.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  SettingsStore store = SettingsStore::User();
  EXPECT_FALSE(store.ReadString(SettingKey::kLastDir).has_value());
  EXPECT_EQ(store.ReadStringOrDefault(SettingKey::kLastDir), QString());
  EXPECT_FALSE(store.WriteString(SettingKey::kLastDir, QStringLiteral("/elsewhere/")));
  QFile file(temporary.FilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
}

TEST(SettingsStoreFilesTest, ASaveReplacesTheFileInsteadOfWritingIntoIt) {
  testing_support::GuiTestApplication();
  platform::TemporarySettingsStore temporary;
  SettingsStore store = SettingsStore::User();
  ASSERT_TRUE(store.WriteString(SettingKey::kLastDir, QStringLiteral("/first/")));
  const ino_t before = InodeOf(temporary.FilePath());
  ASSERT_NE(before, 0u);
  ASSERT_TRUE(store.WriteString(SettingKey::kLastDir, QStringLiteral("/second/")));
  EXPECT_NE(InodeOf(temporary.FilePath()), before);
  EXPECT_EQ(store.ReadString(SettingKey::kLastDir).value_or("?"), QStringLiteral("/second/"));
}

}  // namespace

}  // namespace platform
