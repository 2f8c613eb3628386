#pragma once
// The words for a failed read, one table per language, used by both programs and qlx so
// that the same failure reads the same everywhere.

#include <string>
#include <string_view>

#include "data/formats/notes.h"
#include "data/formats/read_error.h"

namespace formats {

/// The language of a message (the same two as the notes').
using MessageLanguage = NoteLanguage;

/// The system's reason for a failed call (an errno, or kNotRegularFile): English keeps the C
/// library's words, Russian has ours ("No space left on device" / «нет места на диске»).
std::string SystemErrorReason(int systemError, MessageLanguage language);

/// The system's reason for a failed write of a file being made: as SystemErrorReason, but in
/// Russian a missing file is its folder missing and a refusal is one to write.
std::string WriteErrorReason(int systemError, MessageLanguage language);

/// Why the read failed, as a clause without the file's name ("No such file or directory",
/// «файл пуст», "line 3, column 5: unclosed tag"); empty when nothing more than the kind is
/// known. The Russian words never quote a library's or the system's English.
std::string ReadErrorReason(const ReadError& error, MessageLanguage language);

/// The whole sentence for a failed read of the file shown as path (UTF-8), e.g.
/// "Cannot read file "a.qlx": No such file or directory." A fault at a line keeps the
/// classic "Error in file "a.qlx", line 7" in every language.
std::string ReadErrorMessage(const ReadError& error, std::string_view path, MessageLanguage language);

}  // namespace formats
