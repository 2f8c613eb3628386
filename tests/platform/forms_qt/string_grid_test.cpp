// The platform's string grid, headless: scrolling, row selection, column sizing, the draw
// event after the ordinary drawing, and press and release events with the cell.

#include "platform/forms_qt/string_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <vector>
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

using platform::GridRect;
using platform::StringGrid;

QApplication& App() { return testing_support::GuiTestApplication(QStringLiteral("string_grid_test")); }

class Cells : public platform::StringGridCells {
 public:
  Cells(int columns, int rows) : m_columns(columns), m_rows(rows) {}
  int ColumnCount() const override { return m_columns; }
  int RowCount() const override { return m_rows; }
  QString Text(int column, int row) const override { return QString("%1,%2").arg(column).arg(row); }
  // Gives nothing for the two fixed columns and the header row, and elsewhere the row number:
  // Place(3, 7) is 7, while Place(1, 7) and Place(3, 0) are empty.
  std::optional<int> Place(int column, int row) const override {
    if (column < 2 || row < 1) return std::nullopt;
    return row;
  }

 private:
  int m_columns;
  int m_rows;
};

// Shows a grid of 20 columns and 101 rows with two columns and one row fixed. The cells that
// scroll and can be selected are therefore columns 2 to 19 and rows 1 to 100, which is where the
// numbers in the expected selections come from.
class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(400, 300);
    grid.SetFixed(2, 1);
    grid.SetCells(std::make_shared<Cells>(20, 101));
    grid.show();
    // A fatal failure in SetUp keeps the test body from running on a window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  // Meant for cells in view: CellRect is null for a cell that has scrolled out.
  QPoint Centre(int column, int row) const { return grid.CellRect(column, row).center(); }

  // Members are built in the order of their declaration, so this one must stay above grid.
  struct AppFirst {
    AppFirst() { App(); }
  } appFirst;  // the application must exist before the grid
  StringGrid grid;
};

TEST_F(StringGridTest, FixedCellsStayWhileTheRestScrolls) {
  grid.SetLeftCol(5);
  grid.SetTopRow(40);
  EXPECT_EQ(5, grid.LeftCol());
  EXPECT_EQ(40, grid.TopRow());
  EXPECT_EQ(0, grid.CellRect(0, 40).x());
  EXPECT_EQ(0, grid.CellRect(5, 0).y());
  // Column 5 is now the first scrolling column and starts right after the two fixed ones, each
  // taking its width plus one pixel.
  EXPECT_EQ(2 * (grid.DefaultColWidth() + 1), grid.CellRect(5, 40).x());
  EXPECT_TRUE(grid.CellRect(3, 40).isNull()) << "scrolled out to the left";
  EXPECT_EQ(std::make_pair(5, 40), grid.CellAt(Centre(5, 40)).value());
  EXPECT_EQ(std::make_pair(1, 0), grid.CellAt(Centre(1, 0)).value());
  // A row far past the end is cut back to one that exists.
  grid.SetTopRow(100000);
  EXPECT_LT(grid.TopRow(), 101);
  // Column 0 is fixed, so the request ends at 2, the first column that scrolls.
  grid.SetLeftCol(0);
  EXPECT_EQ(2, grid.LeftCol());
}

TEST_F(StringGridTest, SelectsWholeRowsAndRanges) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(4, 3));
  // The rectangle reads left, top, right, bottom. A click in column 4 takes the whole of row 3
  // except the fixed columns.
  EXPECT_EQ((GridRect{2, 3, 19, 3}), grid.Selection());
  // Shift extends the range from row 3 to row 6; the clicked column plays no part.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(3, 6));
  EXPECT_EQ((GridRect{2, 3, 19, 6}), grid.Selection());
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ((GridRect{2, 7, 19, 7}), grid.Selection()) << "moves on from the selection's edge";
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(0, 2));
  EXPECT_EQ((GridRect{2, 7, 19, 7}), grid.Selection()) << "a fixed cell selects nothing";
  grid.SetSelection({2, 10, 19, 11});
  EXPECT_EQ((GridRect{2, 10, 19, 11}), grid.Selection());
}

TEST_F(StringGridTest, ReportsPressAndReleaseWithTheCell) {
  std::vector<std::tuple<char, Qt::MouseButton, int, int>> events;
  // Both handlers write to one list, so the comparison also checks that the press comes before the
  // release.
  grid.onMouseDown = [&](Qt::MouseButton b, int c, int r) { events.emplace_back('d', b, c, r); };
  grid.onMouseUp = [&](Qt::MouseButton b, int c, int r) { events.emplace_back('u', b, c, r); };
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, Centre(3, 2));
  const std::vector<std::tuple<char, Qt::MouseButton, int, int>> expected = {{'d', Qt::RightButton, 3, 2},
                                                                             {'u', Qt::RightButton, 3, 2}};
  EXPECT_EQ(expected, events);
  // The click was in row 2, while row 1 is the selection the grid starts with.
  EXPECT_EQ((GridRect{2, 1, 19, 1}), grid.Selection()) << "the right button leaves the selection";
}

TEST_F(StringGridTest, DragsAColumnBorderInTheHeader) {
  const QRect header = grid.CellRect(3, 0);
  // QRect::right() is the last column inside the cell, so one more lands on the border just past
  // it.
  const QPoint border(header.right() + 1, header.center().y());
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(grid.viewport(), border + QPoint(30, 0));
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
  EXPECT_EQ(grid.DefaultColWidth() + 30, grid.ColWidth(3));
}

TEST_F(StringGridTest, DrawEventComesAfterTheOrdinaryDrawing) {
  std::vector<std::pair<int, int>> drawn;
  unsigned selectedState = 0;
  grid.SetSelection({2, 1, 19, 1});
  // Painting one cell green here shows the order: the colour survives only if the ordinary drawing
  // of that cell came earlier.
  grid.onDrawCell = [&](int c, int r, const QRect& rect, unsigned state, QPainter& painter) {
    drawn.emplace_back(c, r);
    if (c == 2 && r == 1) selectedState = state;
    if (c == 3 && r == 2) painter.fillRect(rect, Qt::green);
  };
  // grab() paints the viewport at once, so the handler has run before the checks read its results.
  const QImage image = grid.viewport()->grab().toImage();
  EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), std::make_pair(0, 0)));
  EXPECT_EQ(drawn.end(), std::find(drawn.begin(), drawn.end(), std::make_pair(0, 50))) << "only visible cells";
  EXPECT_TRUE(selectedState & platform::kGridSelected);
  EXPECT_EQ(QColor(Qt::green), image.pixelColor(grid.CellRect(3, 2).center()));
  // The neighbouring cell is still white, so the fill kept to its own cell.
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(grid.CellRect(4, 2).topLeft() + QPoint(1, 1)));
}

}  // namespace

}  // namespace platform
