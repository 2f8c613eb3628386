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
/// other URL and for one whose path holds a NUL ("%00"), which no file name can.
QString LocalFilePath(const QUrl& url);

/// The file named in a program's arguments (arguments[0] is the program itself): the
/// first one that is not an option ("-…"), or the first after "--". A file:// URL gives
/// its local path; a relative path is made absolute against the current folder. Nothing
/// when no file is named.
std::optional<QString> FileFromArguments(const QStringList& arguments);

/// Every file named in arguments, in their order, each as FileFromArguments gives the first.
QStringList FilesFromArguments(const QStringList& arguments);

/// Remembers the program's own argument vector (after Qt took its options out of it), whose
/// bytes are the file names exactly; GuardedApplication does this.
void RememberRawArguments(const int* argc, char** argv);

/// arguments as the bytes of the remembered vector give them (FromPathBytes, so a name that
/// is no UTF-8 survives), when that vector is the same length; else arguments as they are.
QStringList LosslessArguments(const QStringList& arguments);

/// Once the event loop runs (so the window is shown first), hands the file named in
/// arguments (a program's QCoreApplication::arguments()), if any, to open; nothing when
/// receiver is gone by then. Only one file opens: the others are named on stderr as not
/// opened.
void OpenFileFromArguments(const QStringList& arguments, QObject* receiver,
                           std::function<void(const QString& path)> open);

}  // namespace platform
