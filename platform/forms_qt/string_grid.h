#pragma once
// A grid of text cells with fixed columns and rows, read from a cell source.

#include <QAbstractScrollArea>
#include <QColor>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

/// Where a grid finds its cells: the grid asks only for the cells it paints, so a grid of
/// any size costs no widget or item per cell.
class StringGridCells {
 public:
  virtual ~StringGridCells() = default;
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  virtual QString Text(int column, int row) const = 0;
  /// The signed place a cell carries, if any.
  virtual std::optional<int> Place(int column, int row) const = 0;
  /// A longer explanation of a cell, shown as its tooltip; empty for none.
  virtual QString ToolTip(int /*column*/, int /*row*/) const { return {}; }
};

/// A rectangle of cells, inclusive on all sides, columns left..right and rows top..bottom.
struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const GridRect&, const GridRect&) = default;
  bool Contains(int column, int row) const { return column >= left && column <= right && row >= top && row <= bottom; }
};

/// The state of a cell being drawn.
enum GridDrawState : unsigned { kGridNone = 0, kGridSelected = 1, kGridFocused = 2, kGridFixed = 4 };

/// A string grid: fixed columns on the left and fixed rows on top stay in place while the
/// rest scrolls by whole columns and rows; lines between all cells; the user resizes columns
/// by dragging a column border in the fixed rows; selection is by whole rows (columns from
/// the first scrolling one to the last), extended to a range with Shift or by dragging.
class StringGrid : public QAbstractScrollArea {
 public:
  explicit StringGrid(QWidget* parent = nullptr);

  /// The cells to show; column and row counts follow them. Keeps the column widths that
  /// were set for columns that still exist.
  void SetCells(std::shared_ptr<const StringGridCells> cells);
  const StringGridCells* Cells() const { return m_cells.get(); }
  int ColCount() const;
  int RowCount() const;
  void SetFixed(int columns, int rows);

  int ColWidth(int column) const;
  void SetColWidth(int column, int width);
  int DefaultColWidth() const { return m_defaultColWidth; }
  int GridLineWidth() const { return 1; }

  /// The selected rectangle; programmatic selection of any rectangle of scrolling cells.
  GridRect Selection() const { return m_selection; }
  void SetSelection(const GridRect& selection);

  /// The first scrolling column and row shown.
  int LeftCol() const { return m_leftCol; }
  int TopRow() const { return m_topRow; }
  void SetLeftCol(int column);
  void SetTopRow(int row);

  /// The cell under a point of the viewport, or nothing outside the cells.
  std::optional<std::pair<int, int>> CellAt(const QPoint& point) const;
  /// The rectangle of a visible cell in viewport coordinates (empty when not visible).
  QRect CellRect(int column, int row) const;

  /// Rows scrolled by one notch of the mouse wheel (3 unless set).
  void SetWheelRows(int rows) { m_wheelRows = std::max(rows, 1); }
  int WheelRows() const { return m_wheelRows; }

  void SetFixedColor(const QColor& colour) {
    m_fixedColor = colour;
    viewport()->update();
  }
  void SetColor(const QColor& colour) {
    m_color = colour;
    viewport()->update();
  }

  /// True while the left button drags a column border in the header row to size a column
  /// (from the press that grabbed the border until its release).
  bool IsSizingColumn() const { return m_sizingColumn >= 0; }

  /// Called for every painted cell after its ordinary drawing, with its state flags.
  std::function<void(int column, int row, const QRect& rect, unsigned state, QPainter& painter)> onDrawCell;
  /// Called on a mouse press and on a release over the grid, after the grid's own handling,
  /// with the cell under the pointer (−1, −1 outside the cells).
  std::function<void(Qt::MouseButton button, int column, int row)> onMouseDown;
  std::function<void(Qt::MouseButton button, int column, int row)> onMouseUp;
  /// Called when the user asks for a context menu over the grid (right button or the menu
  /// key), with the place for the menu in global coordinates.
  std::function<void(const QPoint& globalPos)> onContextMenu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  /// Shows a cell's tooltip (StringGridCells::ToolTip), else its whole text when the cell cuts it.
  bool viewportEvent(QEvent* event) override;

 private:
  int FixedWidth() const;
  int FixedHeight() const;
  int MaxLeftCol() const;
  int MaxTopRow() const;
  int ColumnBorderAt(const QPoint& point) const;
  void UpdateScrollBars();
  void SelectRows(int anchor, int row);
  void MakeRowVisible(int row);
  void PaintCell(QPainter& painter, int column, int row, const QRect& rect);

  std::shared_ptr<const StringGridCells> m_cells;
  std::vector<int> m_colWidths;
  int m_fixedCols = 1;
  int m_fixedRows = 1;
  int m_defaultColWidth = 64;
  int m_rowHeight = 24;
  int m_leftCol = 1;
  int m_topRow = 1;
  GridRect m_selection{1, 1, 1, 1};
  int m_anchorRow = 1;
  int m_currentRow = 1;
  QColor m_fixedColor;
  QColor m_color = Qt::white;
  int m_sizingColumn = -1;
  int m_sizingStartX = 0;
  int m_sizingStartWidth = 0;
  bool m_selecting = false;
  bool m_syncingBars = false;
  int m_wheelRows = 3;
  int m_wheelRemainder = 0;  ///< wheel angle not yet turned into rows (touchpads send small steps)
};

}  // namespace platform
