#pragma once
// Writes the workbook backend's worksheet as an .xlsx file.

#include <string>

#include "platform/xlsx/sheet_model.h"

namespace platform::automation {

/// Writes sheet and the sheets after it (SheetModel::LaterSheets) as a workbook to path
/// (the operating system's bytes), replacing a file of that name. Every cell value that is
/// not a number is written as text, converted from Windows-1251 to UTF-8. Throws Error with
/// the reason when the file cannot be written.
void WriteXlsxFile(const SheetModel& sheet, const std::string& path);

}  // namespace platform::automation
