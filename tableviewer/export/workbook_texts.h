#pragma once
// The texts an export hands to the workbook, which takes Windows-1251.

#include <string>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/grid_contents.h"
#include "tableviewer/core/group_info.h"

namespace tavrino {

/// Converts the grid's texts, the title and the group's fields from encoding to Windows-1251
/// ('?' where the code page lacks a character); nothing changes for Windows-1251.
void ToWorkbookTexts(platform::TextEncoding encoding, GridContents& grid, std::string& title, GroupInfo& group);

}  // namespace tavrino
