#pragma once
// The file a program is started with, as a file manager or a terminal hands it over.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QUrl;

namespace platform {

/// The path of a file:// URL on this machine (no host, or "localhost"); empty for any
/// other URL.
QString LocalFilePath(const QUrl& url);

/// The file named in a program's arguments (arguments[0] is the program itself): the
/// first one that is not an option ("-…"), or the first after "--". A file:// URL gives
/// its local path; a relative path is made absolute against the current folder. Nothing
/// when no file is named.
std::optional<QString> FileFromArguments(const QStringList& arguments);

/// Every file named in arguments, in their order, each as FileFromArguments gives the first.
QStringList FilesFromArguments(const QStringList& arguments);

/// Once the event loop runs (so the window is shown first), hands the file named in
/// arguments (a program's QCoreApplication::arguments()), if any, to open; nothing when
/// receiver is gone by then. Only one file opens: the others are named on stderr as not
/// opened.
void OpenFileFromArguments(const QStringList& arguments, QObject* receiver,
                           std::function<void(const QString& path)> open);

}  // namespace platform
