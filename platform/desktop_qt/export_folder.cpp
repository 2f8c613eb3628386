/*
 * Prepares a private export folder, derives a file name from sheet texts and saves a workbook
 * there without replacing anything. PrepareExportFolder should run before SaveWorkbookAsNewFile,
 * which does not make the folder itself. Failures are thrown as Error with a message that names
 * the path where there is one.
 */
#include "platform/desktop_qt/export_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#include "platform/automation/error.h"
#include "platform/xlsx/xlsx_file.h"
#include "platform/text_qt/qt_text.h"
#include "platform/core/text_encoding.h"

namespace platform::automation {
namespace {

// Messages are Windows-1251 like every text of ours; paths in them are shown as the
// operating system names them.
std::string PathForMessage(const std::string& path) { return platform::ToCp1251(platform::FromPathBytes(path)); }

std::string SystemReason() { return std::strerror(errno); }

// Recurses to the parent first: for "/a/b/c" with only "/a" present it makes "/a/b", then
// "/a/b/c". Anything already at the path ends the recursion, whatever its kind, so the caller must
// check what is there. EEXIST is accepted because another process may make the folder between the
// two calls.
void MakeFolder(const std::string& folder) {
  struct stat status {};
  if (lstat(folder.c_str(), &status) == 0) return;
  const std::string::size_type slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) MakeFolder(folder.substr(0, slash));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Error("the folder " + PathForMessage(folder) + " could not be made: " + SystemReason());
  }
}

bool IsRefusedInName(QChar c) {
  return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
}

bool IsTrimmedAtEnds(QChar c) { return c == u'.' || c.isSpace(); }

// exists() follows symbolic links and is false for a dangling one, yet such a link still occupies
// the name.
bool NameTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

}  // namespace

void PrepareExportFolder(const std::string& folder) {
  if (folder.empty()) throw Error("no folder for workbooks");
  // With a trailing slash lstat would follow a symbolic link to its target, and the link would
  // pass the check below. A lone "/" is kept.
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  MakeFolder(path);
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    throw Error("the folder " + PathForMessage(path) + " cannot be used: " + SystemReason());
  }
  if (!S_ISDIR(status.st_mode) || status.st_uid != getuid()) {
    throw Error(PathForMessage(path) + " is not a folder of the user's own");
  }
  // The mask 077 covers the rights of group and others: 0755 leaves 055, so the folder is narrowed
  // to 0700.
  if ((status.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) {
    throw Error("the rights of " + PathForMessage(path) + " could not be narrowed: " + SystemReason());
  }
}

std::string WorkbookFileStem(const std::vector<std::string>& texts, platform::TextEncoding encoding) {
  QString name;
  for (const std::string& text : texts) {
    if (!name.isEmpty()) name += QStringLiteral(" - ");
    name += platform::FromText(text, encoding);
  }
  for (QChar& c : name) {
    if (IsRefusedInName(c)) c = u'_';
  }
  qsizetype begin = 0;
  while (begin < name.size() && IsTrimmedAtEnds(name[begin])) ++begin;
  // Leading dots and blanks are skipped before the cut, so they don't use up the limit. The cut
  // can expose new ones at the end, which is why the end is trimmed afterwards.
  name = name.mid(begin, kMaxStemCharacters);
  // Never end the cut between the halves of a surrogate pair.
  if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
  while (!name.isEmpty() && IsTrimmedAtEnds(name.back())) name.chop(1);
  if (name.isEmpty()) name = QStringLiteral("Workbook");
  return name.toStdString();
}

std::string SaveWorkbookAsNewFile(const SheetModel& sheet, const std::string& folder, const std::string& stem) {
  const QString folderPath = platform::FromPathBytes(folder);
  // Write under a private temporary name first and move it to a free name after: the
  // move never replaces a file, and no half-written workbook ever carries the final name.
  QTemporaryFile temporary(QDir(folderPath).filePath(QStringLiteral(".workbook-XXXXXX.xlsx")));
  if (!temporary.open()) {
    throw Error("no file could be made in " + PathForMessage(folder) + ": " +
                platform::ToCp1251(temporary.errorString()));
  }
  const QString temporaryPath = temporary.fileName();
  // Closing keeps the file on disk under its name, ready to be written by path. Until auto-removal
  // is switched off, the destructor deletes it, also when an exception leaves this function.
  temporary.close();
  WriteXlsxFile(sheet, platform::ToPathBytes(temporaryPath));

  const QString base = QString::fromStdString(stem);
  // Tries "stem.xlsx", then "stem (2).xlsx" up to "stem (1000).xlsx".
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const QString name =
        attempt == 1 ? base + QStringLiteral(".xlsx") : QStringLiteral("%1 (%2).xlsx").arg(base).arg(attempt);
    const QString path = QDir(folderPath).filePath(name);
    if (NameTaken(path)) continue;
    if (QFile::rename(temporaryPath, path)) {
      temporary.setAutoRemove(false);
      return platform::ToPathBytes(path);
    }
    // If the name was taken since the check above, the next number is tried; otherwise the move
    // failed for another reason and more attempts would not help.
    if (!NameTaken(path)) {
      throw Error("the workbook could not be named " + PathForMessage(platform::ToPathBytes(path)));
    }
  }
  throw Error("no free file name for the workbook in " + PathForMessage(folder));
}

}  // namespace platform::automation
