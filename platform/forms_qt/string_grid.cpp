/*
 * Draws a scrolling grid of text cells read from a shared StringGridCells source and handles its
 * input. m_leftCol and m_topRow name the first cells shown after the fixed ones; from them
 * CellRect turns cell indexes into viewport pixels and CellAt goes back, and painting, hit tests
 * and tooltips build on those two. Input changes the state through SelectRows, SetTopRow,
 * SetLeftCol and SetColWidth, which request repaints. The scroll bars count whole columns and
 * rows: UpdateScrollBars writes the state into them, and scrollContentsBy reads the user's moves
 * back.
 */
#include "platform/forms_qt/string_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

namespace platform {
namespace {

constexpr int kTextInset = 2;   // text starts 2 pixels right of and below the cell's corner
constexpr int kBorderGrip = 3;  // how near a column border the pointer must be to drag it

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  m_fixedColor = palette().color(QPalette::Button);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events come only while a button is held, and the resize cursor over a
  // column border would not appear on hovering.
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void StringGrid::SetCells(std::shared_ptr<const StringGridCells> cells) {
  m_cells = std::move(cells);
  // Widths of surviving columns are kept, those of dropped columns are lost and new columns get
  // the default. SetColWidth indexes this vector after checking only ColCount(), so a source whose
  // column count changes must be passed to SetCells again.
  m_colWidths.resize(static_cast<std::size_t>(ColCount()), m_defaultColWidth);
  m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, MaxLeftCol()));
  m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, MaxTopRow()));
  // A selection that no longer fits starts again on the first scrolling row.
  if (m_selection.left < m_fixedCols || m_selection.top < m_fixedRows || m_selection.right >= ColCount() ||
      m_selection.bottom >= RowCount()) {
    // The right edge is kept at or above m_fixedCols, so the rectangle is never inverted, even
    // with no source or with fixed columns only.
    m_selection = {m_fixedCols, m_fixedRows, std::max(m_fixedCols, ColCount() - 1), m_fixedRows};
    m_anchorRow = m_currentRow = m_fixedRows;
  }
  UpdateScrollBars();
  viewport()->update();
}

int StringGrid::ColCount() const { return m_cells ? m_cells->ColumnCount() : 0; }
int StringGrid::RowCount() const { return m_cells ? m_cells->RowCount() : 0; }

// The first scrolling column and row are only pushed up out of the fixed area, never pulled back.
// The selection is not adjusted here; SetCells checks it against the fixed counts, so set those
// first.
void StringGrid::SetFixed(int columns, int rows) {
  m_fixedCols = columns;
  m_fixedRows = rows;
  m_leftCol = std::max(m_leftCol, columns);
  m_topRow = std::max(m_topRow, rows);
  UpdateScrollBars();
  viewport()->update();
}

int StringGrid::ColWidth(int column) const {
  if (column < 0 || column >= static_cast<int>(m_colWidths.size())) return m_defaultColWidth;
  return m_colWidths[static_cast<std::size_t>(column)];
}

void StringGrid::SetColWidth(int column, int width) {
  if (column < 0 || column >= ColCount()) return;
  // Dragging a border past the column's left edge asks for a negative width, which becomes 0.
  m_colWidths[static_cast<std::size_t>(column)] = std::max(width, 0);
  UpdateScrollBars();
  viewport()->update();
}

// Takes the rectangle as given, without clamping or scrolling to it. The anchor moves to its top
// row, so a later Shift selection extends from there.
void StringGrid::SetSelection(const GridRect& selection) {
  if (selection == m_selection) return;
  m_selection = selection;
  if (m_currentRow < selection.top || m_currentRow > selection.bottom) m_currentRow = selection.top;
  m_anchorRow = selection.top;
  viewport()->update();
}

void StringGrid::SetLeftCol(int column) {
  const int clamped = std::clamp(column, m_fixedCols, std::max(m_fixedCols, MaxLeftCol()));
  if (clamped == m_leftCol) return;
  m_leftCol = clamped;
  UpdateScrollBars();
  viewport()->update();
}

void StringGrid::SetTopRow(int row) {
  const int clamped = std::clamp(row, m_fixedRows, std::max(m_fixedRows, MaxTopRow()));
  if (clamped == m_topRow) return;
  m_topRow = clamped;
  UpdateScrollBars();
  viewport()->update();
}

int StringGrid::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < std::min(m_fixedCols, ColCount()); ++c) width += ColWidth(c) + GridLineWidth();
  return width;
}

int StringGrid::FixedHeight() const { return std::min(m_fixedRows, RowCount()) * (m_rowHeight + GridLineWidth()); }

// The largest first column that still lets the last column show whole at the right edge.
int StringGrid::MaxLeftCol() const {
  // Walks back from the last column while whole columns still fit. With 10 columns of 64 pixels
  // plus a line, 1 of them fixed, and 200 pixels available, three columns use 195, so the result
  // is 7. If even the last column is too wide, the result is still that column, so it can be
  // reached.
  const int available = viewport()->width() - FixedWidth();
  int column = ColCount();
  int used = 0;
  while (column - 1 >= m_fixedCols && used + ColWidth(column - 1) + GridLineWidth() <= available) {
    --column;
    used += ColWidth(column) + GridLineWidth();
  }
  return std::max(m_fixedCols, std::min(column, ColCount() - 1));
}

int StringGrid::MaxTopRow() const {
  const int available = viewport()->height() - FixedHeight();
  // Counting at least one fitting row lets the last row be scrolled to even in a viewport lower
  // than a row. With 20 rows and room for 4, the largest top row is 16.
  const int fitting = std::max(available / (m_rowHeight + GridLineWidth()), 1);
  return std::max(m_fixedRows, RowCount() - fitting);
}

void StringGrid::UpdateScrollBars() {
  // Changing a range or value can call scrollContentsBy, which reads both bars. Without this flag,
  // a bar not yet updated would overwrite m_leftCol or m_topRow with its old position.
  m_syncingBars = true;
  const int maxLeft = MaxLeftCol();
  horizontalScrollBar()->setRange(0, std::max(0, maxLeft - m_fixedCols));
  horizontalScrollBar()->setPageStep(std::max(1, ColCount() - maxLeft));
  horizontalScrollBar()->setValue(m_leftCol - m_fixedCols);
  const int maxTop = MaxTopRow();
  verticalScrollBar()->setRange(0, std::max(0, maxTop - m_fixedRows));
  verticalScrollBar()->setPageStep(std::max(1, RowCount() - maxTop));
  verticalScrollBar()->setValue(m_topRow - m_fixedRows);
  m_syncingBars = false;
}

// Replaces pixel scrolling: a bar's value is an offset from the first scrolling cell, so value 4
// with one fixed row means top row 5.
void StringGrid::scrollContentsBy(int, int) {
  if (m_syncingBars) return;
  m_leftCol = horizontalScrollBar()->value() + m_fixedCols;
  m_topRow = verticalScrollBar()->value() + m_fixedRows;
  viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A larger viewport lowers the largest allowed first column and row, so the position is pulled
  // back rather than leaving blank space after the last cell. With 20 rows, growing from 4 fitting
  // rows to 8 moves top row 16 to 12.
  m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, MaxLeftCol()));
  m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, MaxTopRow()));
  UpdateScrollBars();
}

// The rectangle leaves out the grid line to the right and below. Cells scrolled under the fixed
// area give a null one, while a cell cut by the viewport edge keeps its full size. With one fixed
// column, default widths and m_leftCol 3, column 3 starts at x 65, column 4 at 130, and column 2
// is null.
QRect StringGrid::CellRect(int column, int row) const {
  if (column < 0 || row < 0 || column >= ColCount() || row >= RowCount()) return {};
  int x = 0;
  if (column < m_fixedCols) {
    for (int c = 0; c < column; ++c) x += ColWidth(c) + GridLineWidth();
  } else {
    if (column < m_leftCol) return {};
    x = FixedWidth();
    for (int c = m_leftCol; c < column; ++c) x += ColWidth(c) + GridLineWidth();
  }
  int y = 0;
  if (row < m_fixedRows) {
    y = row * (m_rowHeight + GridLineWidth());
  } else {
    if (row < m_topRow) return {};
    y = FixedHeight() + (row - m_topRow) * (m_rowHeight + GridLineWidth());
  }
  if (x >= viewport()->width() || y >= viewport()->height()) return {};
  return QRect(x, y, ColWidth(column), m_rowHeight);
}

std::optional<std::pair<int, int>> StringGrid::CellAt(const QPoint& point) const {
  if (point.x() < 0 || point.y() < 0) return std::nullopt;
  int column = -1;
  int x = 0;
  for (int c = 0; c < ColCount(); ++c) {
    // Jumps over the columns scrolled out of view, so x adds up only the widths really on screen.
    if (c == m_fixedCols) c = std::max(c, m_leftCol);
    if (c >= ColCount()) break;
    const int width = ColWidth(c) + GridLineWidth();
    if (point.x() < x + width) {
      column = c;
      break;
    }
    x += width;
  }
  if (column < 0) return std::nullopt;
  const int step = m_rowHeight + GridLineWidth();
  int row = point.y() / step;
  // With 25 pixels per row, one fixed row and top row 10, y = 60 gives 60 / 25 = 2, past the fixed
  // rows, so the row is 10 + 35 / 25 = 11. A grid line counts as part of the cell before it.
  if (row >= m_fixedRows) row = m_topRow + (point.y() - FixedHeight()) / step;
  if (row >= RowCount()) return std::nullopt;
  return std::make_pair(column, row);
}

int StringGrid::ColumnBorderAt(const QPoint& point) const {
  if (point.y() >= FixedHeight()) return -1;
  for (int c = 0; c < ColCount(); ++c) {
    const QRect rect = CellRect(c, 0);
    // Only unseen columns are null here. A column of width 0 still has a height, so it can be
    // widened again: if its border is at 65 and its left neighbour's at 64, x = 68 is out of the
    // neighbour's reach and picks the empty column.
    if (rect.isNull()) continue;
    const int border = rect.x() + rect.width();
    if (std::abs(point.x() - border) <= kBorderGrip) return c;
  }
  return -1;
}

void StringGrid::PaintCell(QPainter& painter, int column, int row, const QRect& rect) {
  const bool fixed = column < m_fixedCols || row < m_fixedRows;
  unsigned state = kGridNone;
  if (fixed) state |= kGridFixed;
  if (!fixed && m_selection.Contains(column, row)) state |= kGridSelected;
  // At most one cell has this flag: the current row's cell in the selection's first column. It
  // changes nothing in the drawing below and is only passed on to onDrawCell.
  if (!fixed && hasFocus() && row == m_currentRow && column == m_selection.left) state |= kGridFocused;

  QColor background = m_color;
  QColor text = palette().color(QPalette::Text);
  if (fixed) {
    background = m_fixedColor;
    text = palette().color(QPalette::ButtonText);
  } else if (state & kGridSelected) {
    background = palette().color(QPalette::Highlight);
    text = palette().color(QPalette::HighlightedText);
  }
  painter.save();
  painter.setClipRect(rect);
  painter.fillRect(rect, background);
  painter.setPen(text);
  if (m_cells) {
    painter.drawText(rect.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_cells->Text(column, row));
  }
  painter.restore();
  // The callback draws over the finished cell, clipped to it, and the save and restore keep its
  // painter changes from reaching the next cell.
  if (onDrawCell) {
    painter.save();
    painter.setClipRect(rect);
    onDrawCell(column, row, rect, state, painter);
    painter.restore();
  }
}

void StringGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), m_color);
  const int width = viewport()->width();
  const int height = viewport()->height();
  const int columns = ColCount();
  const int rows = RowCount();
  const QColor lineColour = palette().color(QPalette::Mid);

  std::vector<int> visibleColumns;
  for (int c = 0; c < std::min(m_fixedCols, columns); ++c) visibleColumns.push_back(c);
  // The order in the loop step matters: x must grow by the width of column c before c moves on.
  for (int c = m_leftCol, x = FixedWidth(); c < columns && x < width; x += ColWidth(c) + GridLineWidth(), ++c) {
    visibleColumns.push_back(c);
  }
  std::vector<int> visibleRows;
  for (int r = 0; r < std::min(m_fixedRows, rows); ++r) visibleRows.push_back(r);
  for (int r = m_topRow, y = FixedHeight(); r < rows && y < height; y += m_rowHeight + GridLineWidth(), ++r) {
    visibleRows.push_back(r);
  }

  int right = 0;
  int bottom = 0;
  for (int r : visibleRows) {
    for (int c : visibleColumns) {
      const QRect rect = CellRect(c, r);
      if (rect.isNull()) continue;
      PaintCell(painter, c, r, rect);
      right = std::max(right, rect.x() + rect.width() + GridLineWidth());
      bottom = std::max(bottom, rect.y() + rect.height() + GridLineWidth());
    }
  }
  // One line right of every column and below every row, over the painted cells only.
  painter.setPen(lineColour);
  for (int c : visibleColumns) {
    // Any visible row would do, as only x and width are used. Without rows, CellRect returns a
    // null rectangle and no line is drawn.
    const QRect rect = CellRect(c, visibleRows.empty() ? 0 : visibleRows.front());
    if (!rect.isNull()) painter.drawLine(rect.x() + rect.width(), 0, rect.x() + rect.width(), bottom - 1);
  }
  for (int r : visibleRows) {
    const QRect rect = CellRect(visibleColumns.empty() ? 0 : visibleColumns.front(), r);
    if (!rect.isNull()) painter.drawLine(0, rect.y() + rect.height(), right - 1, rect.y() + rect.height());
  }
}

// The anchor is the end that stays put and row the end that moves, in either direction: anchor 5
// and row 3 select rows 3 to 5.
void StringGrid::SelectRows(int anchor, int row) {
  m_anchorRow = anchor;
  m_currentRow = row;
  const GridRect selection{m_fixedCols, std::min(anchor, row), ColCount() - 1, std::max(anchor, row)};
  if (!(selection == m_selection)) {
    m_selection = selection;
    viewport()->update();
  }
}

void StringGrid::MakeRowVisible(int row) {
  if (row < m_topRow) {
    SetTopRow(row);
    return;
  }
  const int fitting = std::max((viewport()->height() - FixedHeight()) / (m_rowHeight + GridLineWidth()), 1);
  // Scrolls just far enough to make the row the last whole one: with top row 1 and 4 fitting rows,
  // row 5 gives top row 2, showing rows 2 to 5.
  if (row >= m_topRow + fitting) SetTopRow(row - fitting + 1);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const auto cell = CellAt(point);
  if (event->button() == Qt::LeftButton) {
    const int border = ColumnBorderAt(point);
    // The border is tested before the cell, so grabbing it never changes the selection.
    // onMouseDown still runs afterwards, with IsSizingColumn() already true.
    if (border >= 0) {
      m_sizingColumn = border;
      m_sizingStartX = point.x();
      m_sizingStartWidth = ColWidth(border);
    } else if (cell && cell->first >= m_fixedCols && cell->second >= m_fixedRows) {
      const bool extend = event->modifiers() & Qt::ShiftModifier;
      SelectRows(extend ? m_anchorRow : cell->second, cell->second);
      m_selecting = true;
    }
  }
  if (onMouseDown) onMouseDown(event->button(), cell ? cell->first : -1, cell ? cell->second : -1);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_sizingColumn >= 0) {
    // Measured from the press rather than the previous move: a 64-pixel column grabbed at x 130
    // and dragged to 150 becomes 84 wide.
    SetColWidth(m_sizingColumn, m_sizingStartWidth + point.x() - m_sizingStartX);
    return;
  }
  if (m_selecting) {
    const auto cell =
        CellAt(QPoint(std::max(point.x(), 0), std::clamp(point.y(), FixedHeight(), viewport()->height() - 1)));
    if (cell && cell->second >= m_fixedRows) SelectRows(m_anchorRow, cell->second);
    return;
  }
  viewport()->setCursor(ColumnBorderAt(point) >= 0 ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  // The drag state is cleared before onMouseUp runs, so the callback sees IsSizingColumn() as
  // false.
  m_sizingColumn = -1;
  m_selecting = false;
  const auto cell = CellAt(event->position().toPoint());
  if (onMouseUp) onMouseUp(event->button(), cell ? cell->first : -1, cell ? cell->second : -1);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  const int rows = RowCount();
  if (rows <= m_fixedRows) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const int page = std::max((viewport()->height() - FixedHeight()) / (m_rowHeight + GridLineWidth()), 1);
  // Moving starts from the edge of the selection, so a selection of several rows is left
  // as a whole rather than row by row.
  int target = -1;
  switch (event->key()) {
    case Qt::Key_Down: target = m_selection.bottom + 1; break;
    case Qt::Key_Up: target = m_selection.top - 1; break;
    case Qt::Key_PageDown: target = m_selection.bottom + page; break;
    case Qt::Key_PageUp: target = m_selection.top - page; break;
    case Qt::Key_Home: target = m_fixedRows; break;
    case Qt::Key_End: target = rows - 1; break;
    case Qt::Key_Left: SetLeftCol(m_leftCol - 1); return;
    case Qt::Key_Right: SetLeftCol(m_leftCol + 1); return;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  // Moves past either end stop at the first or last scrolling row, so Page Down near the end
  // selects the last one.
  target = std::clamp(target, m_fixedRows, rows - 1);
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  SelectRows(extend ? m_anchorRow : target, target);
  MakeRowVisible(target);
}

void StringGrid::wheelEvent(QWheelEvent* event) {
  m_wheelRemainder += event->angleDelta().y();
  // Small touchpad steps add up until they make a notch: three of 50 give 150, which is one notch
  // with 30 carried over. Division truncates toward zero, so scrolling the other way works alike.
  const int notches = m_wheelRemainder / 120;
  m_wheelRemainder -= notches * 120;
  if (notches != 0) SetTopRow(m_topRow - notches * m_wheelRows);
  event->accept();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
  if (!onContextMenu) {
    QAbstractScrollArea::contextMenuEvent(event);
    return;
  }
  QPoint place = event->globalPos();
  // From the keyboard the menu opens at the selection rather than wherever the pointer is.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    // If the selection starts above or left of the view, the first visible scrolling cell stands
    // in for it; if it lies beyond the far edges, the viewport's corner is used.
    const QRect rect = CellRect(std::max(m_selection.left, m_leftCol), std::max(m_selection.top, m_topRow));
    place = viewport()->mapToGlobal(rect.isNull() ? QPoint(0, 0) : rect.center());
  }
  onContextMenu(place);
  event->accept();
}

bool StringGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip && m_cells) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto cell = CellAt(help->pos());
    if (cell) {
      const QString text = m_cells->Text(cell->first, cell->second);
      const QRect rect = CellRect(cell->first, cell->second);
      // The source's own explanation comes first; the cell's text is the fallback, shown only when
      // it and its insets exceed the column, so beyond 60 pixels in a 64-pixel one.
      if (const QString tip = m_cells->ToolTip(cell->first, cell->second); !tip.isEmpty()) {
        QToolTip::showText(help->globalPos(), tip, viewport(), rect);
        return true;
      }
      if (!text.trimmed().isEmpty() &&
          viewport()->fontMetrics().horizontalAdvance(text) + 2 * kTextInset > rect.width()) {
        QToolTip::showText(help->globalPos(), text, viewport(), rect);
        return true;
      }
    }
    // Reached between cells that need no tip as well, so a tip from the previous cell does not
    // linger.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace platform
