#pragma once
// The grid's rows as other programs take them: tab-separated text for the clipboard and an
// HTML table with the grid's colours for the clipboard, mail and printing.

#include <string>

#include "tableviewer/core/grid_contents.h"

namespace tavrino {

/// The header row and rows firstRow..lastRow of grid (clamped to its rows), one line per
/// row ending in "\n", cells separated by tabs. The single blanks that fill empty name and
/// result cells become empty cells; tabs and line breaks inside a text become blanks.
/// Windows-1251, like the grid's texts.
std::string GridRowsAsText(const GridContents& grid, int firstRow, int lastRow);

/// The same rows as an HTML table (UTF-8): the header row bold, time cells right-aligned on
/// the background and in the text colour of the grid's drawing (not selected). Texts are
/// escaped.
std::string GridRowsAsHtml(const GridContents& grid, int firstRow, int lastRow);

}  // namespace tavrino
