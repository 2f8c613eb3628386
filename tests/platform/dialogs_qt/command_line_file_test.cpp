/*
 * Checks how a program's argument list becomes the one file it opens: which argument is taken, how
 * its raw bytes survive, and how the path reaches a receiver. The table of rows covers the choice
 * alone. The byte tests go through RememberRawArguments and LosslessArguments, which share
 * remembered state, so the test that sets it also ends by resetting it. The delivery tests create
 * the application first, call OpenFileFromArguments, and then run the event loop, since the path
 * is handed over only there.
 */
#include "platform/dialogs_qt/command_line_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "platform/text_qt/qt_text.h"
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

struct Row {
  const char* name;
  // The whole list with the program's name first; the row that holds nothing else expects no file,
  // so that entry is not a candidate.
  QStringList arguments;
  std::optional<QString> file;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace; a
// failing row is then shown by its name.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class FileFromArgumentsTest : public ::testing::TestWithParam<Row> {};

TEST_P(FileFromArgumentsTest, FindsTheFileTheProgramIsStartedWith) {
  const Row& row = GetParam();
  EXPECT_EQ(row.file, platform::FileFromArguments(row.arguments));
}

// Relative names are expected against the current directory, which must be the same when the rows
// are built and when the tests run.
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
                      Row{"file_url_with_a_nul_refused", {"Virelka", "file:///data/a.qlx%00b.qlx"}, std::nullopt},
                      Row{"localhost_url_with_a_nul_refused", {"Virelka", "file://localhost/a.qlx%00b"}, std::nullopt},
                      Row{"path_with_blanks_and_cyrillic",
                          {"Virelka", QString::fromUtf8("/data/Кубок 2024.qlx")},
                          QString::fromUtf8("/data/Кубок 2024.qlx")}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(LosslessArguments, ANameThatIsNoUtf8ComesThroughAsItsBytes) {
  // The bytes of a Windows-1251 name, as an older system or an archive leaves them.
  char program[] = "Tavrino";
  // The dot is no hex digit, so it ends the last escape; a letter from a to f there would be read
  // into it.
  char file[] = "/data/\xCA\xF3\xE1\xEE\xEA.qlx";
  char* argv[] = {program, file, nullptr};
  int argc = 2;
  RememberRawArguments(&argc, argv);
  // Qt's own list has lost the bytes; the remembered vector has them.
  const QStringList lossy = {QStringLiteral("Tavrino"), QString::fromLocal8Bit(file)};
  const std::optional<QString> chosen = FileFromArguments(LosslessArguments(lossy));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(ToPathBytes(*chosen), std::string(file));
  // A list of another length is not that vector's.
  EXPECT_EQ(LosslessArguments({QStringLiteral("Tavrino")}), QStringList{QStringLiteral("Tavrino")});
  // The remembered vector outlasts this test while argc and argv are its locals, so the test ends
  // by passing null for both.
  RememberRawArguments(nullptr, nullptr);
}

TEST(PathBytes, EveryNameGoesToAQStringAndBackUnchanged) {
  // Besides valid text there are bytes that UTF-8 never uses (FF FE), sequences cut short (C3, E2
  // 80) and an encoded surrogate (ED A0 80 would be U+D800), which a strict decoder rejects.
  const std::string names[] = {
      "/data/Кубок.qlx", "/data/\xCA\xF3\xE1\xEE\xEA.qlx", "\xFF\xFE", "a\xC3",
      "\xED\xA0\x80",    "\xF0\x9F\x98\x80 smile",         "\xE2\x80",
  };
  for (const std::string& name : names) EXPECT_EQ(ToPathBytes(FromPathBytes(name)), name) << name;
  // The round trip alone would also hold for a mapping that garbles valid names, so this pins
  // valid UTF-8 to its ordinary text.
  EXPECT_EQ(FromPathBytes("/data/Кубок.qlx"), QString::fromUtf8("/data/Кубок.qlx"));
}

TEST(OpenFileFromArguments, HandsTheFileOverOnceTheEventLoopRuns) {
  testing_support::GuiTestApplication();
  QObject receiver;
  QStringList opened;
  platform::OpenFileFromArguments({"Virelka", "/a.qlx"}, &receiver, [&](const QString& path) { opened << path; });
  // Nothing may arrive during the call itself; qWaitFor then runs the event loop until the path
  // comes or its time is up.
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
  // The capture ends before the event loop runs, so the message has to be written within the call.
  // Its prefix is the last part of the program's path: /usr/bin/Virelka gives Virelka.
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
    // This receiver is destroyed at the closing brace with the delivery still pending, while calls
    // lives on to count a late one.
    QObject receiver;
    platform::OpenFileFromArguments({"Virelka", "/a.qlx"}, &receiver, [&](const QString&) { ++calls; });
  }
  QCoreApplication::processEvents();
  // The second round gives a call queued during the first its chance to be counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(0, calls);
}

}  // namespace

}  // namespace platform
