#pragma once
// Reading a results file of any format other than QLX into an Event, the format told by
// the bytes (never by the file's name).

#include <string>
#include <string_view>

#include "data/formats/event.h"
#include "data/formats/read_error.h"

namespace formats {

/// The format of a file that starts with these bytes (its first 64 KiB are looked at, so a
/// whole file may be given): XML gives kIofXml3 or kIofXml2 (decided again when the document
/// is read), an OE/OS header line kOeCsv, anything else kQlx, whose reader then says what is
/// wrong.
Format DetectFormat(std::string_view bytes);

/// The format of the file at path from its first bytes; kQlx when it cannot be read.
Format DetectFileFormat(const char* path);

/// Reads bytes of a format other than QLX into event. Returns the format read, or false with
/// error filled: malformed XML (line and column), an XML document that is not a result list
/// (kNotResults), a CSV header without the needed columns. The bytes may be changed.
bool ReadEventBytes(std::string& bytes, Event& event, Format& format, ReadError& error);

/// Reads the file at path (at most kMaxFileBytes) into event, as ReadEventBytes.
bool ReadEventFile(const char* path, Event& event, Format& format, ReadError& error);

/// The format's name for messages and help ("IOF XML 3.0", ...).
const char* FormatName(Format format);

}  // namespace formats
