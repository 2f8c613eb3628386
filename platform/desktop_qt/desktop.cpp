#include "platform/desktop_qt/desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QUrl>
#include <optional>

#include "platform/text_qt/qt_text.h"

namespace platform::automation {
namespace {

constexpr int kQueryMilliseconds = 5000;

// xdg-mime knows every desktop's way of registering programs; its answer is final when
// it can be asked. The question is fixed, so no outside text reaches its arguments.
std::optional<bool> AskXdgMime() {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return std::nullopt;
  QProcess query;
  query.setProcessChannelMode(QProcess::SeparateChannels);
  query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kXlsxMediaType)});
  if (!query.waitForStarted(kQueryMilliseconds)) return std::nullopt;
  if (!query.waitForFinished(kQueryMilliseconds)) {
    query.kill();
    query.waitForFinished(kQueryMilliseconds);
    return std::nullopt;
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return std::nullopt;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

// Without xdg-mime, read the association lists that it would read: a line
// "<media type>=<program>.desktop;..." in any of them registers a program.
bool ListsNameAProgram() {
  QStringList files;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
    files << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
  }
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    files << QDir(folder).filePath(QStringLiteral("mimeapps.list"))
          << QDir(folder).filePath(QStringLiteral("defaults.list"))
          << QDir(folder).filePath(QStringLiteral("mimeinfo.cache"));
  }
  const QString key = QString::fromLatin1(kXlsxMediaType) + u'=';
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    QTextStream lines(&file);
    bool removedSection = false;
    QString line;
    while (lines.readLineInto(&line)) {
      line = line.trimmed();
      if (line.startsWith(u'[')) removedSection = line == QStringLiteral("[Removed Associations]");
      if (removedSection || !line.startsWith(key)) continue;
      const QStringList programs = line.mid(key.size()).split(u';', Qt::SkipEmptyParts);
      if (!programs.isEmpty()) return true;
    }
  }
  return false;
}

// The programs' own entries say which media types they open; the cache read above is
// made from them, and is missing where no tool has built it.
bool AnEntryOpensWorkbooks() {
  const QString type = QString::fromLatin1(kXlsxMediaType);
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    const QStringList entries = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable);
    for (const QString& entry : entries) {
      QFile file(QDir(folder).filePath(entry));
      if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
      QTextStream lines(&file);
      QString line;
      while (lines.readLineInto(&line)) {
        if (!line.startsWith(QStringLiteral("MimeType="))) continue;
        if (line.mid(9).split(u';', Qt::SkipEmptyParts).contains(type)) return true;
        break;
      }
    }
  }
  return false;
}

}  // namespace

Desktop::~Desktop() = default;

bool SystemDesktop::HasSpreadsheetProgram() {
  if (const std::optional<bool> answer = AskXdgMime()) return *answer;
  return ListsNameAProgram() || AnEntryOpensWorkbooks();
}

std::string SystemDesktop::ExportFolder() {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return std::string();
  return platform::ToPathBytes(QDir(dataHome).filePath(QString::fromStdString(m_program) + QStringLiteral("/exports")));
}

bool SystemDesktop::OpenInSpreadsheetProgram(const std::string& path) {
  const QString file = platform::FromPathBytes(path);
  if (HasSpreadsheetProgram() && QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return true;
  // LibreOffice often goes unregistered for the media type (a minimal desktop, a fresh
  // account), yet it opens workbooks when asked by name. The path goes as one argument,
  // never through a shell.
  const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
  if (!office.isEmpty()) return QProcess::startDetached(office, {QStringLiteral("--calc"), file});
  const QString calc = QStandardPaths::findExecutable(QStringLiteral("localc"));
  if (!calc.isEmpty()) return QProcess::startDetached(calc, {file});
  return false;
}

bool SystemDesktop::OpenFolder(const std::string& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(platform::FromPathBytes(folder)));
}

}  // namespace platform::automation
