#pragma once
// Writes the workbook backend's worksheet as an .xlsx file.

#include <string>

#include "platform/xlsx/sheet_model.h"

namespace platform::automation {

/// Writes sheet and the sheets after it (SheetModel::LaterSheets) as a workbook to path
/// (the operating system's bytes), replacing a file of that name only once the new one is
/// complete and read back whole; on any failure the earlier file stays as it was. Every cell
/// value that is not a number is written as text, converted from Windows-1251 to UTF-8 (a
/// NUL byte becomes U+FFFD). Throws Error with the reason (the system's words where it gave
/// any) when the file cannot be written.
void WriteXlsxFile(const SheetModel& sheet, const std::string& path);

}  // namespace platform::automation
