#pragma once
// Where the desktop's workbooks are written: a private folder of the user's, file names
// made from the workbook's own texts, and no file ever replaced.

#include "platform/core/text_encoding.h"
#include <string>
#include <vector>

#include "platform/xlsx/sheet_model.h"

namespace platform::automation {

/// Makes sure folder (the operating system's bytes) exists as a folder of the user's own
/// that only the user can enter: missing folders are made with owner-only rights, and a
/// folder with wider rights is narrowed to them. Throws Error when the path is not a
/// folder of the user's (a symbolic link, a file, someone else's folder) or cannot be made.
void PrepareExportFolder(const std::string& folder);

/// A file name without extension made from the texts (Windows-1251) joined by " - ":
/// path separators, control characters and characters other systems refuse in names
/// become "_", leading dots and blanks and trailing dots and blanks go, and the name is
/// cut to kMaxStemCharacters characters. "Workbook" when nothing is left. UTF-8.
std::string WorkbookFileStem(const std::vector<std::string>& texts,
                             platform::TextEncoding encoding = platform::TextEncoding::kCp1251);

/// Writes sheet into folder as "stem.xlsx", or "stem (2).xlsx" and so on when that name
/// is taken, never replacing any file; returns the path written. Throws Error on failure.
std::string SaveWorkbookAsNewFile(const SheetModel& sheet, const std::string& folder, const std::string& stem);

/// The longest file name stem, in characters.
constexpr int kMaxStemCharacters = 100;

}  // namespace platform::automation
