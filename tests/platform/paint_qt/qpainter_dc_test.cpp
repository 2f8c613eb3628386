// The pixel rules of the QPainter-backed device context, checked on a QImage.

#include "platform/paint_qt/qpainter_dc.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

using platform::BackgroundMode;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using Pixels = std::set<std::pair<int, int>>;

// The grey that the images are filled with, in the form At() returns it, without the alpha byte.
constexpr QRgb kUntouched = 0x808080;

class QPainterDCTest : public ::testing::Test {
 protected:
  // The image is built before the application exists, which QImage allows; the fonts used by later
  // tests do need the application.
  QPainterDCTest() : image(24, 24, QImage::Format_RGB32) {
    testing_support::GuiTestApplication();
    image.fill(QColor(0x80, 0x80, 0x80));
  }

  // Runs draw on a fresh context. Context and painter both end inside this call, so afterwards a
  // test may read, refill or replace the image.
  template <typename Draw>
  void Paint(Draw draw) {
    QPainter painter(&image);
    platform::QPainterDC dc(painter);
    draw(dc);
  }
  // A 32-bit RGB image reads back with its top byte set; the mask lets colours be compared as
  // plain 0xRRGGBB.
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  // Returns every pixel of exactly this colour, so a comparison with an expected set catches stray
  // pixels as well as missing ones.
  Pixels WithColour(QRgb colour) const {
    Pixels found;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (At(x, y) == colour) found.insert({x, y});
      }
    }
    return found;
  }

  QImage image;
};

TEST_F(QPainterDCTest, LinesLeaveOutTheirEndPoint) {
  struct Row {
    const char* label;
    Point from;
    Point to;
    Pixels expected;
  };
  // The shallow line drops 2 over 6 steps, so each y is i / 3 rounded to the nearest: 0, 0.33,
  // 0.67, 1, 1.33 and 1.67 give 0, 0, 1, 1, 1 and 2. A line of no length paints nothing, since its
  // only point is its end.
  const Row rows[] = {
      {"right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {"left", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {"down", {5, 2}, {5, 6}, {{5, 2}, {5, 3}, {5, 4}, {5, 5}}},
      {"up", {5, 6}, {5, 2}, {{5, 6}, {5, 5}, {5, 4}, {5, 3}}},
      {"diagonal", {2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}}},
      {"diagonal back up", {5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}}},
      {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {"zero length", {4, 4}, {4, 4}, {}},
  };
  for (const Row& row : rows) {
    image.fill(QColor(0x80, 0x80, 0x80));
    Paint([&](platform::DeviceContext& dc) {
      dc.SelectPen(Pen{PenStyle::kSolid, Rgb(255, 0, 0)});
      dc.MoveTo(row.from);
      dc.LineTo(row.to);
    });
    EXPECT_EQ(WithColour(0xFF0000), row.expected) << row.label;
  }
}

TEST_F(QPainterDCTest, DottedPenSetsAlternatePixels) {
  struct Row {
    const char* label;
    BackgroundMode mode;
    QRgb gap;
  };
  const Row rows[] = {{"transparent leaves the gaps", BackgroundMode::kTransparent, kUntouched},
                      {"opaque paints the gaps white", BackgroundMode::kOpaque, 0xFFFFFF}};
  for (const Row& row : rows) {
    image.fill(QColor(0x80, 0x80, 0x80));
    Paint([&](platform::DeviceContext& dc) {
      dc.SelectPen(Pen{PenStyle::kDot, Rgb(0, 0, 0)});
      dc.SetBackgroundMode(row.mode);
      // Seven steps, x = 2 to 8: dots at 2, 4, 6 and 8, gaps at 3, 5 and 7.
      dc.MoveTo(Point{2, 5});
      dc.LineTo(Point{9, 5});
      // The pattern starts again with a dot at each line's start. Had it run on after the seven
      // steps above, (12, 10) would be a gap.
      dc.MoveTo(Point{12, 10});
      dc.LineTo(Point{12, 4});
    });
    EXPECT_EQ(WithColour(0x000000), (Pixels{{2, 5}, {4, 5}, {6, 5}, {8, 5}, {12, 10}, {12, 8}, {12, 6}})) << row.label;
    EXPECT_EQ(At(3, 5), row.gap) << row.label;
    EXPECT_EQ(At(7, 5), row.gap) << row.label;
    EXPECT_EQ(At(12, 5), row.gap) << row.label;
    // The end points stay grey even in opaque mode, so they count neither as dot nor as gap.
    EXPECT_EQ(At(9, 5), kUntouched) << row.label;
    EXPECT_EQ(At(12, 4), kUntouched) << row.label;
  }
}

TEST_F(QPainterDCTest, DottedLinesInEveryDirectionAndPastTheEdges) {
  struct Row {
    const char* label;
    Point from;
    Point to;
  };
  // The line across the image starts at x = -5, so its fifth step, a gap, falls on x = 0 and the
  // visible dots are at 1, 3 and so on up to 23. This shows that the pattern counts from the
  // line's start and not from the image's edge.
  const Row rows[] = {{"right", {3, 2}, {11, 2}},
                      {"left", {20, 4}, {13, 4}},
                      {"down", {3, 9}, {3, 17}},
                      {"up", {6, 22}, {6, 12}},
                      {"one dot", {9, 9}, {10, 9}},
                      {"across the image", {-5, 20}, {30, 20}},
                      {"down past the bottom", {15, 10}, {15, 40}},
                      {"sloped", {10, 10}, {16, 13}}};
  for (const Row& row : rows) {
    for (const BackgroundMode mode : {BackgroundMode::kTransparent, BackgroundMode::kOpaque}) {
      image.fill(QColor(0x80, 0x80, 0x80));
      Paint([&](platform::DeviceContext& dc) {
        dc.SelectPen(Pen{PenStyle::kDot, Rgb(0, 0, 255)});
        dc.SetBackgroundMode(mode);
        dc.MoveTo(row.from);
        dc.LineTo(row.to);
      });
      // Every step of the line, from its start up to (not including) its end, in turn a
      // dot and a gap; only straight lines are listed here step by step.
      Pixels dots;
      Pixels gaps;
      const int dx = row.to.x - row.from.x;
      const int dy = row.to.y - row.from.y;
      if (dx == 0 || dy == 0) {
        // One of the two differences is zero here, so the sum is the line's length.
        const int steps = std::abs(dx) + std::abs(dy);
        for (int i = 0; i < steps; ++i) {
          const int x = row.from.x + (dx > 0 ? i : dx < 0 ? -i : 0);
          const int y = row.from.y + (dy > 0 ? i : dy < 0 ? -i : 0);
          // Steps outside the image are skipped but still counted, which keeps dots and gaps in
          // turn along the visible part.
          if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
          (i % 2 == 0 ? dots : gaps).insert({x, y});
        }
        EXPECT_EQ(WithColour(0x0000FF), dots) << row.label;
        // In transparent mode no white pixel at all may appear.
        EXPECT_EQ(WithColour(0xFFFFFF), mode == BackgroundMode::kOpaque ? gaps : Pixels{}) << row.label;
      } else {
        // Six steps across and three down: the even steps 0, 2 and 4 fall exactly on y = 10, 11
        // and 12. The odd steps lie halfway between two rows, but they are gaps.
        EXPECT_EQ(WithColour(0x0000FF), (Pixels{{10, 10}, {12, 11}, {14, 12}})) << row.label;
      }
      // The three counts must add up to all 24 * 24 = 576 pixels; a blended edge pixel would be a
      // fourth colour and leave the sum short.
      EXPECT_EQ(WithColour(0x0000FF).size() + WithColour(0xFFFFFF).size() + WithColour(kUntouched).size(),
                static_cast<std::size_t>(image.width() * image.height()))
          << row.label << ": only the pen's and the background's colours are painted";
    }
  }
}

TEST_F(QPainterDCTest, FillsExcludeRightAndBottom) {
  Paint([](platform::DeviceContext& dc) {
    // Left, top, right, bottom: columns 2 to 4 and rows 3 to 4, six pixels in all.
    dc.FillRect(Rect{2, 3, 5, 5}, Rgb(0, 0, 255));
    dc.FillRect(Rect{10, 10, 10, 14}, Rgb(0, 255, 0));  // empty
    dc.FillRect(Rect{14, 14, 12, 12}, Rgb(0, 255, 0));  // inverted
  });
  EXPECT_EQ(WithColour(0x0000FF), (Pixels{{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
  EXPECT_TRUE(WithColour(0x00FF00).empty());
}

TEST_F(QPainterDCTest, RectangleOutlinesInsideItsRightAndBottom) {
  Paint([](platform::DeviceContext& dc) {
    dc.SelectPen(Pen{PenStyle::kSolid, Rgb(255, 0, 0)});
    dc.MoveTo(Point{20, 20});
    dc.DrawRectangle(Rect{2, 2, 5, 5});
    // The outline runs along columns 8 and 12 and rows 8 and 11, so the inside is columns 9 to 11
    // and rows 9 to 10.
    dc.DrawRectangle(Rect{8, 8, 13, 12});
    // Starting from the MoveTo point, this paints (20, 20) and (21, 20) and leaves out its end.
    dc.LineTo(Point{22, 20});  // the current position is not moved by a rectangle
  });
  // The inside is filled white, although nothing but a pen was selected. In this rectangle it is a
  // single pixel.
  EXPECT_EQ(At(3, 3), 0xFFFFFFu);
  for (int x = 2; x <= 4; ++x) {
    EXPECT_EQ(At(x, 2), 0xFF0000u) << x;
    EXPECT_EQ(At(x, 4), 0xFF0000u) << x;
  }
  EXPECT_EQ(At(5, 3), kUntouched);
  EXPECT_EQ(At(3, 5), kUntouched);
  EXPECT_EQ(At(12, 11), 0xFF0000u);
  EXPECT_EQ(At(13, 11), kUntouched);
  EXPECT_EQ(At(12, 12), kUntouched);
  for (int x = 9; x <= 11; ++x) {
    for (int y = 9; y <= 10; ++y) EXPECT_EQ(At(x, y), 0xFFFFFFu) << x << "," << y;
  }
  EXPECT_EQ(At(20, 20), 0xFF0000u);
  EXPECT_EQ(At(21, 20), 0xFF0000u);
}

TEST_F(QPainterDCTest, MetricsComeFromTheRealFont) {
  platform::TextMetrics metrics;
  Paint([&](platform::DeviceContext& dc) {
    dc.SelectFont(platform::Font::kDefaultGui);
    metrics = dc.FontMetrics();
  });
  // Measured for the same image the context painted on, so both sides use the same resolution.
  const QFontMetrics real(platform::DefaultGuiFont(), &image);
  EXPECT_EQ(metrics.averageCharWidth, real.averageCharWidth());
  EXPECT_EQ(metrics.maxCharWidth, real.maxWidth());
  EXPECT_EQ(metrics.height, real.height());
  // Without these two checks, a font that measures zero on both sides would pass.
  EXPECT_GT(metrics.averageCharWidth, 0);
  EXPECT_GT(metrics.height, 0);
}

TEST_F(QPainterDCTest, TextHangsFromItsTopAndAligns) {
  // The fixture's 24 by 24 image is too small for text, so this test replaces it.
  image = QImage(120, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  int height = 0;
  Paint([&](platform::DeviceContext& dc) {
    dc.SelectFont(platform::Font::kDefaultGui);
    // Taken while the context exists, for the check on the bottom edge after painting.
    height = dc.FontMetrics().height;
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.DrawText(Point{10, 10}, "10:00");
    dc.SetTextAlign(platform::TextAlign::kRight);
    dc.DrawText(Point{100, 10}, "\xD4");  // Ф
  });
  int leftmost = image.width();
  int rightmost = -1;
  int top = image.height();
  int bottom = -1;
  bool betweenTexts = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Lighter pixels count as background, so the faint edges of smoothed letters do not widen
      // the measured area.
      if (qGray(image.pixel(x, y)) > 128) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      // The first text starts at 10 and the second ends at 100, so this strip stays empty as long
      // as the second one is as narrow as a single letter.
      if (x >= 50 && x < 85) betweenTexts = true;
    }
  }
  EXPECT_GE(leftmost, 10);
  EXPECT_LT(rightmost, 100);
  // Proves that the second text was drawn and ends close to its point; the first one ends far to
  // the left of it.
  EXPECT_GE(rightmost, 90);
  EXPECT_GE(top, 10);
  EXPECT_LT(bottom, 10 + height);
  EXPECT_FALSE(betweenTexts);
}

// The right end of the dark pixels of a text drawn right-aligned at right, and its left end.
std::pair<int, int> InkExtent(const QImage& image) {
  int leftmost = image.width();
  int rightmost = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 128) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  // The left end comes first. An image without dark pixels gives its width and -1, and the
  // caller's lower bound on the right end then fails.
  return {leftmost, rightmost};
}

// The resolution is set before any painter opens the image, because a font's size in pixels
// follows from it.
QImage WhiteImage(int dotsPerMetre) {
  QImage image(200, 80, QImage::Format_RGB32);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  return image;
}

void RightAlignedText(platform::DeviceContext& dc, int right, std::string_view text) {
  dc.SelectFont(platform::Font::kDefaultGui);
  dc.SetBackgroundMode(BackgroundMode::kTransparent);
  dc.SetTextAlign(platform::TextAlign::kRight);
  dc.DrawText(Point{right, 10}, text);
}

// Widths are remembered between paints; a device of another resolution measures anew, so
// right-aligned text still ends at its point, also while two contexts on devices of
// different resolutions draw in turn.
TEST_F(QPainterDCTest, RightAlignedTextEndsAtItsPointOnEveryResolution) {
  constexpr int kRight = 150;
  // A metre is about 39.37 inches, so 3780 dots per metre are 96 per inch and 7560 are 192.
  constexpr int k96Dpi = 3780;  // dots per metre
  constexpr int k192Dpi = 7560;
  // A push_back may move the images already stored, so no painter may be open on one at that time.
  // In the loop each painter ends with its turn.
  std::vector<QImage> images;
  // The return to the first resolution shows that a width measured for the second is not used for
  // it.
  for (const int dotsPerMetre : {k96Dpi, k192Dpi, k96Dpi}) {
    images.push_back(WhiteImage(dotsPerMetre));
    QPainter painter(&images.back());
    platform::QPainterDC dc(painter);
    RightAlignedText(dc, kRight, "10:00");
  }
  {
    // Both images are added before either painter opens, for the same reason; they become numbers
    // 3 and 4.
    images.push_back(WhiteImage(k96Dpi));
    images.push_back(WhiteImage(k192Dpi));
    QPainter low(&images[3]);
    QPainter high(&images[4]);
    platform::QPainterDC lowDC(low);
    platform::QPainterDC highDC(high);
    RightAlignedText(lowDC, kRight, "10:00");
    RightAlignedText(highDC, kRight, "10:00");
    // The low-resolution context draws again after the other one has measured the same text, this
    // time ending at 75.
    RightAlignedText(lowDC, kRight / 2, "10:00");
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    // Measured on each image itself, so the expected width grows with the resolution.
    const int width = QFontMetrics(platform::DefaultGuiFont(), &images[i]).horizontalAdvance("10:00");
    const auto [leftmost, rightmost] = InkExtent(images[i]);
    EXPECT_LT(rightmost, kRight) << "image " << i;
    // The last digit may leave a little room before the point. With a width of 32, the ink has to
    // end between 142 and 149.
    EXPECT_GE(rightmost, kRight - width / 4) << "image " << i;
    // Image 3 holds two texts, so its left end belongs to the one ending at 75 and its right end
    // to the one ending at 150.
    EXPECT_GE(leftmost, (i == 3 ? kRight / 2 : kRight) - width) << "image " << i;
  }
}

}  // namespace

namespace {

// A sloped line on a device that shows each logical pixel as 1.25, 1.5 or 2 device
// pixels covers each of its logical pixels whole, as fills of those pixels do, so it
// stays solid instead of falling apart into dots.
TEST(QPainterDCScaled, SlopedLinesCoverWholeLogicalPixelsAtEveryScale) {
  testing_support::GuiTestApplication();
  // Makes an image of 40 by 40 logical pixels: 50, 60 or 80 device pixels a side for the three
  // ratios, with no remainder. Once the ratio is set, painters work in logical coordinates.
  const auto scaledImage = [](double ratio) {
    QImage image(static_cast<int>(40 * ratio), static_cast<int>(40 * ratio), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    return image;
  };
  for (const double ratio : {1.25, 1.5, 2.0}) {
    QImage line = scaledImage(ratio);
    QImage fills = scaledImage(ratio);
    {
      QPainter painter(&line);
      platform::QPainterDC dc(painter);
      dc.SelectPen(Pen{PenStyle::kSolid, Rgb(255, 0, 0)});
      dc.MoveTo(Point{2, 2});
      dc.LineTo(Point{30, 16});
    }
    {
      // The line's logical pixels are (2 + i, 2 + i / 2) for i = 0 … 27.
      QPainter painter(&fills);
      platform::QPainterDC dc(painter);
      // One square for each step, with halves rounded down: i = 1 gives (3, 2) and i = 27 gives
      // (29, 15). The line's end, (30, 16), is left out here too.
      for (int i = 0; i < 28; ++i) dc.FillRect(Rect{2 + i, 2 + i / 2, 3 + i, 3 + i / 2}, Rgb(255, 0, 0));
    }
    // At 1.25 the edges of logical pixels can fall between device pixels, as x = 3 starts at 3.75,
    // so the line and the fills must round alike to match.
    EXPECT_EQ(line, fills) << "ratio " << ratio;
  }
}

}  // namespace
}  // namespace platform
