/*
 * Turns a span of grid rows into tab-separated text or an HTML table. Both forms take their row
 * list from one helper, so they pick the same rows, and both clean each cell's text before writing
 * it. The text form leaves the bytes in the grid's encoding, while the HTML form converts them to
 * UTF-8 and colours the time cells by their places.
 */
#include "tableviewer/core/grid_transfer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/text_encoding.h"
#include "tableviewer/core/cell_colours.h"

namespace tavrino {
namespace {

// The grid fills the empty name and result cells of a pair's second row with one blank.
std::string CellText(const GridContents& grid, int column, int row) {
  std::string text(grid.Text(column, row));
  if (text == " ") return std::string();
  // A tab or line break left inside a cell would read as a cell or row boundary in the text form.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

std::string Escaped(const std::string& text, platform::TextEncoding encoding) {
  std::string out;
  // Conversion comes first, so the switch sees UTF-8, where bytes of multi-byte characters never
  // equal the ASCII characters being escaped.
  for (char c : platform::ToUtf8(text, encoding)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Css(const Rgb& rgb) {
  // The masks hold each component to two hex digits, so "#" plus six digits and the terminating
  // zero exactly fill the eight bytes.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red & 0xFF, rgb.green & 0xFF, rgb.blue & 0xFF);
  return text;
}

// The header row, then the chosen rows, never beyond the grid.
std::vector<int> RowsToCopy(const GridContents& grid, int firstRow, int lastRow) {
  std::vector<int> rows;
  if (grid.rowCount <= 0) return rows;
  rows.push_back(0);
  // Starting at 1 or later keeps the header from appearing twice: with 5 rows, a request for 0 to
  // 9 gives 0, 1, 2, 3, 4. A reversed range gives the header alone.
  for (int row = std::max(firstRow, 1); row <= std::min(lastRow, grid.rowCount - 1); ++row) rows.push_back(row);
  return rows;
}

}  // namespace

std::string GridRowsAsText(const GridContents& grid, int firstRow, int lastRow) {
  std::string text;
  for (int row : RowsToCopy(grid, firstRow, lastRow)) {
    for (int column = 0; column < grid.columnCount; ++column) {
      if (column > 0) text += '\t';
      text += CellText(grid, column, row);
    }
    text += '\n';
  }
  return text;
}

std::string GridRowsAsHtml(const GridContents& grid, int firstRow, int lastRow, platform::TextEncoding encoding) {
  std::string html = "<html><head><meta charset=\"utf-8\"></head><body>\n";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"border-collapse: collapse\">\n";
  bool bodyOpen = false;
  for (int row : RowsToCopy(grid, firstRow, lastRow)) {
    // The header row in its own part, which printing repeats at the top of every page.
    if (row == 0) html += "<thead>";
    // Opened at the first runner row, so a header-only table gets no empty body.
    if (row > 0 && !bodyOpen) {
      html += "<tbody>";
      bodyOpen = true;
    }
    html += "<tr>";
    for (int column = 0; column < grid.columnCount; ++column) {
      const std::string text = Escaped(CellText(grid, column, row), encoding);
      if (row == 0) {
        html += "<th>" + text + "</th>";
        continue;
      }
      if (column < 2) {
        html += column == 0 ? "<td>" + text + "</td>" : "<td align=\"right\">" + text + "</td>";
        continue;
      }
      // Selection is left out of the colours, so the output does not depend on what is highlighted
      // in the window.
      const CellColours colours = ChooseCellColours(grid.Place(column, row), CellSelection::kNotSelected);
      html += "<td align=\"right\" bgcolor=\"" + Css(colours.background) +
              "\" style=\"background-color: " + Css(colours.background) + "; color: " + Css(colours.text) +
              "\"><font color=\"" + Css(colours.text) + "\">" + text + "</font></td>";
    }
    html += "</tr>";
    html += row == 0 ? "</thead>\n" : "\n";
  }
  if (bodyOpen) html += "</tbody>\n";
  html += "</table>\n</body></html>\n";
  return html;
}

}  // namespace tavrino
