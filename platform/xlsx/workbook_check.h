#pragma once
// Reading back a written workbook: the workbook library builds each part in a temporary
// file and does not notice when writing one fails, so a part cut short (a full disk, a
// file size limit) would go into the workbook unseen.

#include <optional>
#include <string>
#include <string_view>

namespace platform::automation {

/// Why the zip archive in bytes is not a complete workbook (a part that does not unpack to
/// its recorded size and checksum, or an XML part whose root element is not closed), or
/// nothing when every part is whole.
std::optional<std::string> IncompleteWorkbookPart(std::string_view bytes);

/// The same for the workbook in the file at path, read a piece at a time (never whole).
std::optional<std::string> IncompleteWorkbookFile(const std::string& path);

}  // namespace platform::automation
