/*
 * Checks that the chosen interface language reaches both Qt's own dialogs and the program's texts.
 * A Translations object puts a language in force when it is made and restores the earlier one when
 * destroyed, so the dialogs are built while one is alive. One test runs for each language; the
 * other looks at what remains after the object has gone.
 */
#include "platform/dialogs_qt/translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <ostream>

#include "platform/dialogs_qt/system_menu.h"
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

using platform::ResourceLanguage;

struct Row {
  const char* name;
  ResourceLanguage language;
  const char* cancelButton;   // a message box's standard Cancel button
  const char* fileNameLabel;  // the file dialog's label of the name field
  const char* closeCommand;   // the system menu's Close entry
};

// Test listings show a row by its name rather than by its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class TranslationsTest : public ::testing::TestWithParam<Row> {
 protected:
  // Widgets can't be made without an application object, so it comes before each test body.
  void SetUp() override { testing_support::GuiTestApplication(); }
};

TEST_P(TranslationsTest, QtsOwnDialogsAndOurTextsSpeakTheInterfaceLanguage) {
  const Row& row = GetParam();
  const platform::Translations translations(row.language);
  EXPECT_EQ(row.language, platform::InterfaceLanguage());
  // English is the language of Qt's source texts and needs no translation file, so only other
  // languages must have loaded one.
  if (row.language != ResourceLanguage::kEnglish) {
    EXPECT_TRUE(translations.HasQtTranslations());
  }

  QMessageBox box(QMessageBox::Warning, QStringLiteral("Virelka"), QStringLiteral("text"),
                  QMessageBox::Ok | QMessageBox::Cancel);
  ASSERT_NE(nullptr, box.button(QMessageBox::Cancel));
  EXPECT_EQ(QString::fromUtf8(row.cancelButton), box.button(QMessageBox::Cancel)->text());

  QFileDialog dialog;
  // Only Qt's own dialog is built from child widgets; with a native one the label below might not
  // be found.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(QString::fromUtf8(row.fileNameLabel), label->text());

  const platform::SystemMenu menu = platform::SystemMenu::Standard(true, true);
  EXPECT_EQ(QString::fromUtf8(row.closeCommand), menu.Entries().back().text);
}

// The ampersands mark shortcut letters and are part of the compared text. A row's name becomes the
// test's suffix, so it must be unique and hold only characters that gtest allows there.
INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationsTest,
    ::testing::Values(Row{"English", ResourceLanguage::kEnglish, "Cancel", "File &name:", "&Close"},
                      Row{"Russian", ResourceLanguage::kRussian, "Отмена", "&Имя файла:", "&Закрыть"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(Translations, LeavingRestoresTheEarlierLanguageAndTexts) {
  testing_support::GuiTestApplication();
  {
    const platform::Translations russian(ResourceLanguage::kRussian);
    // Qt looks up its standard button texts in this context, so no dialog is needed to see the
    // translation.
    EXPECT_EQ(QStringLiteral("Отмена"), QCoreApplication::translate("QPlatformTheme", "Cancel"));
  }
  EXPECT_EQ(ResourceLanguage::kEnglish, platform::InterfaceLanguage());
  // With no translation installed, translate() returns the source text itself.
  EXPECT_EQ(QStringLiteral("Cancel"), QCoreApplication::translate("QPlatformTheme", "Cancel"));
}

}  // namespace

}  // namespace platform
