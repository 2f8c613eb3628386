#pragma once
// Why a results file did not load: the reason beside Load's return value, for the
// messages the programs and qlx show. The readers' one failure type.

#include "data/formats/read_error.h"

namespace virelka {

/// The kind of a failed load (kEmpty: no line; kBadLine: a version, header, title or group
/// line is not accepted; kTooLarge: the file or one of its lines passes the reader's limits).
using LoadFailure = formats::ReadFailure;

/// What made the last load fail; failure is kNone after a successful load.
using LoadError = formats::ReadError;

}  // namespace virelka
