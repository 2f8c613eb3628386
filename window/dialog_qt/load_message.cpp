#include "window/dialog_qt/load_message.h"

#include <QCoreApplication>
#include <cstring>

namespace virelka {

namespace {

// The system's own words for an errno, as the C library gives them.
QString SystemReason(int systemError) { return QString::fromLocal8Bit(std::strerror(systemError)); }

QString LineMessage(const QString& path, int line) {
  // Both values in one go: a path holding "%2" must stay as it is.
  //: The load error; the program shows it in English in every language.
  return QCoreApplication::translate("virelka::CVirelkaDlg", "Error in file \"%1\", line %2")
      .arg(path, QString::number(line));
}

}  // namespace

QString LoadErrorMessage(const QString& path, int result, const LoadError& error) {
  const int line = error.line > 0 ? error.line : result;
  switch (error.failure) {
    case LoadFailure::kCannotOpen:
      if (error.systemError != 0) {
        return QCoreApplication::translate("virelka::CVirelkaDlg", "Cannot read file \"%1\": %2.")
            .arg(path, SystemReason(error.systemError));
      }
      return QCoreApplication::translate("virelka::CVirelkaDlg", "Cannot read file \"%1\".").arg(path);
    case LoadFailure::kEmpty:
      return QCoreApplication::translate("virelka::CVirelkaDlg", "File \"%1\" is empty.").arg(path);
    case LoadFailure::kTooLarge:
      if (line > 0)
        return QCoreApplication::translate("virelka::CVirelkaDlg",
                                           "File \"%1\" is too large to read: line %2 is too long.")
            .arg(path, QString::number(line));
      return QCoreApplication::translate("virelka::CVirelkaDlg", "File \"%1\" is too large to read.").arg(path);
    case LoadFailure::kOutOfMemory:
      return QCoreApplication::translate("virelka::CVirelkaDlg", "Not enough memory to read file \"%1\".").arg(path);
    case LoadFailure::kNotResults: {
      QString message = QCoreApplication::translate("virelka::CVirelkaDlg", "File \"%1\" holds no results.").arg(path);
      // The format's reader names what the file is instead ("not a result list: ... StartList").
      if (!error.detail.empty())
        message += QStringLiteral(" (") + QString::fromStdString(error.detail) + QStringLiteral(")");
      return message;
    }
    case LoadFailure::kBadLine:
    case LoadFailure::kBadContent:
    case LoadFailure::kNone: break;
  }
  if (line > 0) {
    QString message = LineMessage(path, line);
    if (!error.detail.empty()) message += QStringLiteral(": ") + QString::fromStdString(error.detail);
    return message;
  }
  return QCoreApplication::translate("virelka::CVirelkaDlg", "Cannot read file \"%1\".").arg(path);
}

}  // namespace virelka
