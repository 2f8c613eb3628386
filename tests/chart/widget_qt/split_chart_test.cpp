// The chart window: runners and mode handed in, painting, and the cursor readout.

#include "chart/widget_qt/split_chart.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/paint_qt/cursor_position.h"
#include "tests/chart/plot/chart_fixtures.h"
#include "tests/support_qt/gui_test_application.h"

namespace virelka {

namespace {

using chart_testing::Course;
using chart_testing::Runner;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget still paints.
    return false;
  }
};

// Builds a shown chart that has already painted once, so each test starts with a valid layout. The
// tests then change the chart, wait for a paint where the layout or mode has to take effect, and
// read the result from the plot or through the cursor.
class SplitChartTest : public ::testing::Test {
 protected:
  SplitChartTest() {
    parent.resize(400, 400);
    chart.Create(&parent);
    chart.installEventFilter(&counter);
    parent.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_TRUE(QTest::qWaitFor([this] { return counter.paints > 0; }));
  }
  // The cursor position is shared by the whole process, so a position set by one test would
  // otherwise reach the next.
  ~SplitChartTest() override { platform::CursorPositionSeam::Reset(); }

  // Puts the cursor on a point of the chart's client area.
  void CursorAt(int x, int y) {
    // Client coordinates start inside the sunken edge, so the client area's corner is added before
    // mapping to the screen.
    platform::CursorPositionSeam::Set(chart.mapToGlobal(chart.ClientRect().topLeft() + QPoint(x, y)));
  }
  bool WaitForPaint() {
    // The count is taken at the call, so the paint waited for must still be pending. A paint
    // delivered between the change and this call would not be counted.
    const int before = counter.paints;
    return QTest::qWaitFor([&] { return counter.paints > before; });
  }

  QApplication& application = testing_support::GuiTestApplication();  // before any widget
  QWidget parent;
  // Declared after its parent and so destroyed before it. In the other order the parent widget
  // would delete this member as its child.
  CSplitChart chart;
  PaintCounter counter;
  CCourse course = Course(3);
  RunnerRecord runner = Runner(1710, {300, 600, 400});
};

TEST_F(SplitChartTest, CreatedAsAChildThatPaintsEveryPixel) {
  EXPECT_EQ(chart.parentWidget(), &parent);
  EXPECT_EQ(chart.geometry(), QRect(0, 100, 300, 200));
  EXPECT_TRUE(chart.isVisible());
  // With this attribute Qt does not erase the background first, so the chart has to cover its
  // whole area itself.
  EXPECT_TRUE(chart.testAttribute(Qt::WA_OpaquePaintEvent));
  // The sunken edge takes one pixel on each side; the plot is laid out inside it.
  EXPECT_EQ(chart.ClientRect(), QRect(1, 1, 298, 198));
  EXPECT_EQ(chart.Plot().layoutSize, (ChartSize{298, 198}));
}

TEST_F(SplitChartTest, RemembersWhichSlotsWereGiven) {
  // HasRunner reports which slots were given a runner, whatever the plot did with the load. Slot
  // numbers outside 0 to 2 answer false.
  EXPECT_TRUE(chart.SetRunners(&course, nullptr, &runner, nullptr));
  EXPECT_FALSE(chart.HasRunner(0));
  EXPECT_TRUE(chart.HasRunner(1));
  EXPECT_FALSE(chart.HasRunner(2));
  // Given although the plot refuses a load without a course.
  EXPECT_TRUE(chart.SetRunners(nullptr, &runner, nullptr, &runner));
  EXPECT_TRUE(chart.HasRunner(0));
  EXPECT_FALSE(chart.HasRunner(1));
  EXPECT_TRUE(chart.HasRunner(2));
  EXPECT_EQ(chart.Plot().runners[0], nullptr);
  EXPECT_FALSE(chart.HasRunner(-1));
  EXPECT_FALSE(chart.HasRunner(3));
}

TEST_F(SplitChartTest, LoadRepaintsWithANewLayout) {
  chart.SetRunners(&course, &runner, nullptr, nullptr);
  // The load drops the layout at once, but the new one is made only by the next paint.
  EXPECT_EQ(chart.Plot().layoutSize, (ChartSize{0, 0}));
  ASSERT_TRUE(WaitForPaint());
  EXPECT_EQ(chart.Plot().layoutSize, (ChartSize{298, 198}));
  EXPECT_EQ(chart.Plot().cumulativeScale.range, 1710);
}

TEST_F(SplitChartTest, ModeRepaintsOnlyWhenItChanges) {
  // The first call and the event loop settle the mode and deliver any pending paint, so the count
  // taken next is stable. A repeated mode must then cause no paint.
  chart.SetMode(true);
  QCoreApplication::processEvents();
  const int before = counter.paints;
  chart.SetMode(true);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, before);
  chart.SetMode(false);
  ASSERT_TRUE(WaitForPaint());
  EXPECT_FALSE(chart.Plot().cumulative);
}

TEST_F(SplitChartTest, CursorReadout) {
  chart.SetRunners(&course, &runner, nullptr, nullptr);
  ASSERT_TRUE(WaitForPaint());
  // Client 298 x 198 with the real label font: the plot runs from T 10 to B.
  const std::int32_t bottom = chart.Plot().plotRect.bottom;
  // The real font decides the bottom, so the expected values are computed from it. The row at y 11
  // is the full span above the bottom and reads 1710 s. One pixel above the bottom reads 1710 /
  // span, rounded by adding half the span first.
  const std::int32_t span = bottom - 10 - 1;
  struct Row {
    const char* label;
    QPoint client;
    bool answered;
    std::int32_t flags;
    std::int32_t seconds;
  };
  const Row rows[] = {
      {"one row below the top line", {150, 11}, true, CHART_HIT_TIME, 1710},
      {"one row above the bottom line",
       {150, bottom - 1},
       true,
       CHART_HIT_TIME,
       static_cast<std::int32_t>((1710 + span / 2) / span)},
      {"top frame line", {150, 10}, true, 0, 0},
      {"left margin", {5, 50}, true, 0, 0},
      {"on the window's edge", {-1, 50}, false, 0, 0},
      {"right of the window", {400, 50}, false, 0, 0},
  };
  for (const Row& row : rows) {
    CursorAt(row.client.x(), row.client.y());
    // A new hit for each row shows that flags and seconds stay 0 both for a point outside the plot
    // and for a refused one. The answer itself says only whether the cursor is in the client area.
    ChartHit hit;
    EXPECT_EQ(chart.GetCursorHit(hit), row.answered) << row.label;
    EXPECT_EQ(hit.flags, row.flags) << row.label;
    EXPECT_EQ(hit.seconds, row.seconds) << row.label;
  }
}

TEST_F(SplitChartTest, NoReadoutWithoutCursorOrLayout) {
  chart.SetRunners(&course, &runner, nullptr, nullptr);
  ASSERT_TRUE(WaitForPaint());
  ChartHit hit;
  platform::CursorPositionSeam::SetFailing();
  EXPECT_FALSE(chart.GetCursorHit(hit));
  CursorAt(150, 11);
  EXPECT_TRUE(chart.GetCursorHit(hit));
  // The cursor has not moved, but the load has dropped the layout, so there is no scale to read
  // until the next paint.
  chart.SetRunners(&course, &runner, nullptr, nullptr);  // no paint yet
  EXPECT_FALSE(chart.GetCursorHit(hit));
}

TEST_F(SplitChartTest, ReadoutFollowsTheModeAfterThePaint) {
  chart.SetRunners(&course, &runner, nullptr, nullptr);
  ASSERT_TRUE(WaitForPaint());
  CursorAt(150, 11);
  // SetMode only asks for a paint. Until it comes the readout must match the picture still on
  // screen, so the same point reads 1710 s before the paint and the leg range of 600 s after it.
  chart.SetMode(false);
  ChartHit before;
  ASSERT_TRUE(chart.GetCursorHit(before));
  EXPECT_EQ(before.seconds, 1710);
  ASSERT_TRUE(WaitForPaint());
  ChartHit after;
  ASSERT_TRUE(chart.GetCursorHit(after));
  EXPECT_EQ(after.seconds, 600);
}

TEST_F(SplitChartTest, EmptyClientAreaHasNoLayout) {
  // One pixel of edge on each side leaves a client area of 0 x 0, for which the layout fails.
  chart.resize(2, 2);  // the edge takes both pixels
  ASSERT_TRUE(WaitForPaint());
  EXPECT_EQ(chart.Plot().layoutSize, (ChartSize{0, 0}));
  // Mapped directly from the widget, because an empty client area has no point to start from.
  platform::CursorPositionSeam::Set(chart.mapToGlobal(QPoint(1, 1)));
  ChartHit hit;
  EXPECT_FALSE(chart.GetCursorHit(hit));
}

}  // namespace

}  // namespace virelka
