/*
 * Rewrites the grid's texts, the title and the group's fields in place, so a caller that still
 * needs the originals has to pass copies.
 */
#include "tableviewer/export/workbook_texts.h"

namespace tavrino {

void ToWorkbookTexts(platform::TextEncoding encoding, GridContents& grid, std::string& title, GroupInfo& group) {
  if (encoding == platform::TextEncoding::kCp1251) return;
  for (std::string& text : grid.texts) text = platform::Utf8ToCp1251(text);
  title = platform::Utf8ToCp1251(title);
  group.GroupName = platform::Utf8ToCp1251(group.GroupName);
  // An absent field stays absent.
  if (group.ControlsText) group.ControlsText = platform::Utf8ToCp1251(*group.ControlsText);
  if (group.LengthText) group.LengthText = platform::Utf8ToCp1251(*group.LengthText);
}

}  // namespace tavrino
