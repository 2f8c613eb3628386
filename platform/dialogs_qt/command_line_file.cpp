#include "platform/dialogs_qt/command_line_file.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace platform {

QString LocalFilePath(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // Qt reads file://host/path as a share of that host; only this machine's files open.
  if (url.host().isEmpty()) return url.toLocalFile();
  return url.host() == QStringLiteral("localhost") ? url.path(QUrl::FullyDecoded) : QString();
}

std::optional<QString> FileFromArguments(const QStringList& arguments) {
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded && argument == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-')))) continue;
    QString path = argument;
    if (argument.startsWith(QStringLiteral("file:"))) {
      path = LocalFilePath(QUrl(argument));
      if (path.isEmpty()) continue;
    }
    // Not canonical: the messages name the file as the user gave it, symbolic links kept.
    return QFileInfo(path).absoluteFilePath();
  }
  return std::nullopt;
}

void OpenFileFromArguments(const QStringList& arguments, QObject* receiver,
                           std::function<void(const QString& path)> open) {
  const std::optional<QString> file = FileFromArguments(arguments);
  if (!file) return;
  QTimer::singleShot(0, receiver, [open = std::move(open), path = *file] { open(path); });
}

}  // namespace platform
