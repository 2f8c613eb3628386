/*
 * Turns a program's start arguments into absolute file paths and hands the first to a callback.
 * OpenFileFromArguments first swaps Qt's decoded arguments for the remembered raw bytes, then
 * filters out options and resolves file URLs. RememberRawArguments must run before that for the
 * swap to happen; otherwise Qt's list is used as it is.
 */
#include "platform/dialogs_qt/command_line_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "platform/text_qt/qt_text.h"

namespace platform {

namespace {

// Kept as pointers, not copies: the count is read at each use, so both must outlive every
// LosslessArguments call.
const int* g_argc = nullptr;
char** g_argv = nullptr;

}  // namespace

QString LocalFilePath(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // Qt reads file://host/path as a share of that host; only this machine's files open.
  QString path;
  if (url.host().isEmpty()) {
    path = url.toLocalFile();
  } else if (url.host() == QStringLiteral("localhost")) {
    path = url.path(QUrl::FullyDecoded);
  }
  // The system's file names end at a NUL: "a.qlx%00b" would open "a.qlx".
  if (path.contains(QChar(u'\0'))) return {};
  return path;
}

void RememberRawArguments(const int* argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
}

QStringList LosslessArguments(const QStringList& arguments) {
  // Only the lengths are compared, never the texts.
  if (g_argc == nullptr || g_argv == nullptr || *g_argc != arguments.size()) return arguments;
  QStringList lossless;
  for (int i = 0; i < *g_argc; ++i) lossless << FromPathBytes(g_argv[i] != nullptr ? g_argv[i] : "");
  return lossless;
}

QStringList FilesFromArguments(const QStringList& arguments) {
  QStringList files;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded && argument == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    // With "-x -- -a.qlx", "-x" is skipped but "-a.qlx" counts as a file.
    if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-')))) continue;
    QString path = argument;
    if (argument.startsWith(QStringLiteral("file:"))) {
      path = LocalFilePath(QUrl(argument));
      if (path.isEmpty()) continue;
    }
    // Not canonical: the messages name the file as the user gave it, symbolic links kept.
    files.push_back(QFileInfo(path).absoluteFilePath());
  }
  return files;
}

std::optional<QString> FileFromArguments(const QStringList& arguments) {
  const QStringList files = FilesFromArguments(arguments);
  if (files.isEmpty()) return std::nullopt;
  return files.front();
}

void OpenFileFromArguments(const QStringList& arguments, QObject* receiver,
                           std::function<void(const QString& path)> open) {
  const QStringList files = FilesFromArguments(LosslessArguments(arguments));
  if (files.isEmpty()) return;
  if (files.size() > 1) {
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).fileName();
    const QString rest = files.mid(1).join(QStringLiteral("\", \""));
    // One arg call with three texts substitutes in a single pass, so a "%2" inside a file name
    // stays literal.
    const QString text = QCoreApplication::translate("platform::CommandLine",
                                                     "%1: one file opens at a time; \"%2\" is opened, not \"%3\"")
                             .arg(program, files.front(), rest);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
  // The lambda owns the callback and path, because files is gone when the timer fires.
  QTimer::singleShot(0, receiver, [open = std::move(open), path = files.front()] { open(path); });
}

}  // namespace platform
