#include "platform/dialogs_qt/command_line_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

struct Row {
  const char* name;
  QStringList arguments;
  std::optional<QString> file;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class FileFromArgumentsTest : public ::testing::TestWithParam<Row> {};

TEST_P(FileFromArgumentsTest, FindsTheFileTheProgramIsStartedWith) {
  const Row& row = GetParam();
  EXPECT_EQ(row.file, platform::FileFromArguments(row.arguments));
}

QString Here(const QString& name) { return QDir::current().absoluteFilePath(name); }

INSTANTIATE_TEST_SUITE_P(
    Arguments, FileFromArgumentsTest,
    ::testing::Values(Row{"no_arguments", {"Virelka"}, std::nullopt},
                      Row{"absolute_path", {"Virelka", "/data/races/cup.qlx"}, "/data/races/cup.qlx"},
                      Row{"relative_path", {"Virelka", "cup.qlx"}, Here("cup.qlx")},
                      Row{"first_of_two", {"Tavrino", "/a.qlx", "/b.qlx"}, "/a.qlx"},
                      Row{"options_skipped", {"Virelka", "--verbose", "/a.qlx"}, "/a.qlx"},
                      Row{"only_options", {"Virelka", "-x", "--y"}, std::nullopt},
                      Row{"dash_file_after_double_dash", {"Virelka", "--", "-odd.qlx"}, Here("-odd.qlx")},
                      Row{"empty_argument_skipped", {"Virelka", "", "/a.qlx"}, "/a.qlx"},
                      Row{"local_file_url",
                          {"Virelka", "file:///data/%D0%9A%D1%83%D0%B1%D0%BE%D0%BA.qlx"},
                          QString::fromUtf8("/data/Кубок.qlx")},
                      Row{"file_url_of_another_host_skipped", {"Virelka", "file://host.example/a.qlx"}, std::nullopt},
                      Row{"file_url_of_localhost", {"Virelka", "file://localhost/a.qlx"}, "/a.qlx"},
                      Row{"path_with_blanks_and_cyrillic",
                          {"Virelka", QString::fromUtf8("/data/Кубок 2024.qlx")},
                          QString::fromUtf8("/data/Кубок 2024.qlx")}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(OpenFileFromArguments, HandsTheFileOverOnceTheEventLoopRuns) {
  testing_support::GuiTestApplication();
  QObject receiver;
  QStringList opened;
  platform::OpenFileFromArguments({"Virelka", "/a.qlx"}, &receiver, [&](const QString& path) { opened << path; });
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(QStringList{"/a.qlx"}, opened);
}

TEST(OpenFileFromArguments, TheFilesAfterTheFirstAreNamedOnStderr) {
  testing_support::GuiTestApplication();
  QObject receiver;
  QStringList opened;
  testing::internal::CaptureStderr();
  platform::OpenFileFromArguments({"/usr/bin/Virelka", "/a.qlx", "/b.qlx", "/c.qlx"}, &receiver,
                                  [&](const QString& path) { opened << path; });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ("Virelka: one file opens at a time; \"/a.qlx\" is opened, not \"/b.qlx\", \"/c.qlx\"\n", err);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(QStringList{"/a.qlx"}, opened);
  testing::internal::CaptureStderr();
  platform::OpenFileFromArguments({"Virelka", "/a.qlx"}, &receiver, [](const QString&) {});
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "one file: nothing to say";
}

TEST(OpenFileFromArguments, NothingWithoutAFileOrOnceTheWindowIsGone) {
  testing_support::GuiTestApplication();
  int calls = 0;
  {
    QObject receiver;
    platform::OpenFileFromArguments({"Virelka"}, &receiver, [&](const QString&) { ++calls; });
  }
  {
    QObject receiver;
    platform::OpenFileFromArguments({"Virelka", "/a.qlx"}, &receiver, [&](const QString&) { ++calls; });
  }
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(0, calls);
}

}  // namespace

}  // namespace platform
