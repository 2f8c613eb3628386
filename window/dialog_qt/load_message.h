#pragma once
// The message Virelka shows when a file does not load, built from why the load failed.

#include <QString>

#include "window/model/load_error.h"

namespace virelka {

/// The message for a failed load of path, in the user's language (the readers' one message
/// table): Load returned result (not 0) and left error. A refused line keeps the classic
/// "Error in file "…", line n"; an empty file, one that cannot be read (with the system's
/// reason), one too large, one out of memory and one without runners each say so.
QString LoadErrorMessage(const QString& path, int result, const LoadError& error);

}  // namespace virelka
