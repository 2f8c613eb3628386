// A known chart painted into a picture: a handful of exact pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chart/plot/split_plot.h"
#include "platform/core/recording_dc.h"
#include "platform/paint_qt/qpainter_dc.h"
#include "tests/chart/plot/chart_fixtures.h"
#include "tests/support_qt/gui_test_application.h"

namespace virelka {

namespace {

using chart_testing::Course;
using chart_testing::Runner;

// Laid out with the label font 6 by 13 (L 41, T 10, R 290, B 182), then replayed
// onto the picture, as the chart command does.
QImage PaintChart(SplitPlot& plot, bool cumulativeMode) {
  // The recording context supplies fixed text metrics, so the geometry does not depend on the
  // fonts installed; the real painter sees nothing but the replay.
  platform::RecordingDC recording;
  plot.Layout(recording, ChartSize{300, 200});
  plot.Paint(recording, cumulativeMode);
  QImage image(300, 200, QImage::Format_RGB32);
  // Black is none of the expected colours, so a checked pixel that the plot leaves out is noticed.
  image.fill(Qt::black);
  QPainter painter(&image);
  platform::QPainterDC dc(painter);
  recording.Replay(dc);
  return image;
}

TEST(ChartPicture, FrameBarsAndMarkers) {
  // Drawing text through QPainter needs a running GUI application, even when the target is an
  // image.
  testing_support::GuiTestApplication();
  const CCourse course = Course(3);
  const RunnerRecord runner = Runner(1710, {300, 600, 400});
  // Too slow to fit after control 2, so nothing is drawn over that marker.
  const RunnerRecord cutShort = Runner(1700, {300, 1200, 400});
  SplitPlot two;
  two.SetRunners(&course, &runner, &cutShort, nullptr);
  // The leg picture has a single runner because a bar in slot 1 would start at x 62, where the
  // column's grey is checked.
  SplitPlot one;
  one.SetRunners(&course, &runner, nullptr, nullptr);

  struct Row {
    const char* label;
    bool cumulativeMode;
    int x;
    int y;
    QRgb colour;
  };
  // Right and bottom borders of a fill are exclusive: the bar from 43 to 62 colours 43 to 61, and
  // its top 96 is the first red row. The second runner's last marker is centred at 182 - 150 = 32,
  // for 1500 s at 10 s a pixel.
  const Row rows[] = {
      {"frame corner", true, 41, 10, 0xFFFFFF},
      {"margin beside the corner", true, 40, 9, 0xC0C0C0},
      {"frame's right line", true, 290, 100, 0xFFFFFF},
      {"first column", true, 60, 170, 0xA0A0A0},
      {"second column", true, 130, 170, 0xC0C0C0},
      {"last marker's white centre", true, 165, 32, 0xFFFFFF},
      {"last marker's outline", true, 164, 31, 0x00FF00},
      {"last marker's outline far corner", true, 166, 33, 0x00FF00},
      {"the next leg starts on a marker's centre", true, 165, 92, 0xFF0000},
      {"polyline into the finish", true, 289, 12, 0xFF0000},
      {"bar's left edge", false, 43, 150, 0xFF0000},
      {"stripe left of the bar", false, 42, 150, 0xA0A0A0},
      {"bar's right edge", false, 61, 150, 0xFF0000},
      {"right of the bar", false, 62, 150, 0xA0A0A0},
      {"bar's top row", false, 50, 96, 0xFF0000},
      {"above the bar", false, 50, 95, 0xA0A0A0},
      {"bar stands on the frame", false, 50, 182, 0xFFFFFF},
  };
  const QImage cumulativeImage = PaintChart(two, true);
  const QImage legImage = PaintChart(one, false);
  for (const Row& row : rows) {
    const QImage& image = row.cumulativeMode ? cumulativeImage : legImage;
    // The mask drops the alpha byte, which an RGB32 image reports as 0xFF.
    EXPECT_EQ(image.pixel(row.x, row.y) & 0xFFFFFF, row.colour) << row.label;
  }
}

}  // namespace

}  // namespace virelka
