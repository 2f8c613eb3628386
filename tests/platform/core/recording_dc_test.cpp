/*
 * Checks a drawing surface that records calls instead of painting. Setters change a current state
 * and return the earlier value, drawings are logged with a copy of the state they used, and Save
 * and Restore keep that state on a numbered stack. The log can be read in full, filtered down to
 * drawings, or replayed onto another surface, and text is measured by per-font figures or a
 * supplied function.
 */
#include "platform/core/recording_dc.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {

namespace {

using platform::BackgroundMode;
using platform::DrawOp;
using platform::DrawOpKind;
using platform::Font;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::TextAlign;

// Two pens that differ in style and colour, so a mixed-up selection is noticed.
const Pen kRed{PenStyle::kSolid, Rgb(255, 0, 0)};
const Pen kDots{PenStyle::kDot, Rgb(255, 255, 255)};

TEST(RecordingDC, FreshStateAndPreviousSelections) {
  platform::RecordingDC dc;
  EXPECT_EQ(dc.State().pen, Pen{});
  EXPECT_EQ(dc.State().font, Font::kSystem);
  EXPECT_EQ(dc.State().backgroundMode, BackgroundMode::kOpaque);
  EXPECT_EQ(dc.State().textAlign, TextAlign::kLeft);
  EXPECT_EQ(dc.SelectPen(kRed), Pen{});
  EXPECT_EQ(dc.SelectPen(kDots), kRed);
  EXPECT_EQ(dc.SelectFont(Font::kDefaultGui), Font::kSystem);
  EXPECT_EQ(dc.SetBackgroundMode(BackgroundMode::kTransparent), BackgroundMode::kOpaque);
  EXPECT_EQ(dc.SetTextColour(Rgb(1, 2, 3)), Rgb(0, 0, 0));
  EXPECT_EQ(dc.SetTextAlign(TextAlign::kRight), TextAlign::kLeft);
}

TEST(RecordingDC, DrawingsCarryTheStateTheyUsed) {
  platform::RecordingDC dc;
  dc.SelectPen(kRed);
  dc.MoveTo(Point{1, 2});
  dc.LineTo(Point{5, 2});
  dc.LineTo(Point{5, 9});
  dc.DrawRectangle(Rect{0, 0, 3, 3});
  dc.FillRect(Rect{1, 1, 4, 4}, Rgb(9, 8, 7));
  dc.SelectFont(Font::kDefaultGui);
  dc.SetTextAlign(TextAlign::kRight);
  dc.SetTextColour(Rgb(0, 0, 255));
  // A single byte above 0x7F, not valid UTF-8 by itself, has to be stored unchanged.
  dc.DrawText(Point{30, 40}, "\xD1");

  const std::vector<DrawOp> drawings = dc.Drawings();
  // Ten calls are logged, but five of them draw: two lines, the rectangle, the fill and the text.
  // MoveTo and the setters appear in Ops alone.
  ASSERT_EQ(drawings.size(), 5u);
  EXPECT_EQ(drawings[0].kind, DrawOpKind::kLineTo);
  EXPECT_EQ(drawings[0].from, (Point{1, 2}));
  EXPECT_EQ(drawings[0].to, (Point{5, 2}));
  EXPECT_EQ(drawings[0].pen, kRed);
  // LineTo moves the position, so the second line starts where the first ended.
  EXPECT_EQ(drawings[1].from, (Point{5, 2}));
  EXPECT_EQ(drawings[2].kind, DrawOpKind::kDrawRectangle);
  EXPECT_EQ(drawings[2].pen, kRed);
  // The colour field depends on the kind of drawing: the fill's own colour here, the text colour
  // for the text below.
  EXPECT_EQ(drawings[3].colour, Rgb(9, 8, 7));
  EXPECT_EQ(drawings[4].text, "\xD1");
  EXPECT_EQ(drawings[4].font, Font::kDefaultGui);
  EXPECT_EQ(drawings[4].textAlign, TextAlign::kRight);
  EXPECT_EQ(drawings[4].colour, Rgb(0, 0, 255));
  EXPECT_EQ(dc.Ops().size(), 10u);
  EXPECT_EQ(dc.Ops()[0].kind, DrawOpKind::kSelectPen);
}

TEST(RecordingDC, SaveAndRestoreLevels) {
  platform::RecordingDC dc;
  const int first = dc.Save();
  dc.SelectPen(kRed);
  dc.MoveTo(Point{7, 7});
  const int second = dc.Save();
  dc.SelectPen(kDots);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // A negative level counts back from the latest save, so -1 undoes the second one; a positive
  // level names a save directly.
  EXPECT_TRUE(dc.Restore(-1));
  EXPECT_EQ(dc.State().pen, kRed);
  EXPECT_EQ(dc.State().position, (Point{7, 7}));
  // The position is part of the saved state and returns to the origin together with the pen.
  EXPECT_TRUE(dc.Restore(first));
  EXPECT_EQ(dc.State().pen, Pen{});
  EXPECT_EQ(dc.State().position, (Point{0, 0}));
  EXPECT_FALSE(dc.Restore(first));  // dropped with the restore
  EXPECT_FALSE(dc.Restore(0));
  // With the stack empty, the relative form has nothing to undo either.
  EXPECT_FALSE(dc.Restore(-1));
}

TEST(RecordingDC, MetricsPerFont) {
  platform::RecordingDC dc;
  dc.SetMetrics(Font::kDefaultGui, platform::TextMetrics{5, 9, 11});
  // Metrics were set for a font that is not selected yet, so the system font's values still apply.
  EXPECT_EQ(dc.FontMetrics(), (platform::TextMetrics{7, 14, 16}));
  dc.SelectFont(Font::kDefaultGui);
  EXPECT_EQ(dc.FontMetrics(), (platform::TextMetrics{5, 9, 11}));
}

TEST(RecordingDC, TextExtentIsMeasuredInTheSelectedFont) {
  platform::RecordingDC dc;
  EXPECT_EQ(dc.TextWidth("10:00"), 35);  // the system font's 7 pixels a character
  dc.SelectFont(Font::kDefaultGui);
  // Six characters at 6 pixels each give 36; under the system font the same text would be 42.
  EXPECT_EQ(dc.TextWidth("210:00"), 36);
  EXPECT_EQ(dc.TextWidth(""), 0);
  // Measuring is logged as well, so a test can see which text was measured and in which font.
  ASSERT_EQ(dc.Ops().back().kind, platform::DrawOpKind::kTextWidth);
  EXPECT_EQ(dc.Ops().back().font, Font::kDefaultGui);
  dc.SetTextMeasure([](Font font, std::string_view text) {
    return static_cast<std::int32_t>(text.size()) * (font == Font::kDefaultGui ? 100 : 1);
  });
  EXPECT_EQ(dc.TextWidth("abc"), 300);
  EXPECT_EQ(dc.Ops().back().text, "abc");
}

TEST(RecordingDC, ReplayMakesTheSameCalls) {
  platform::RecordingDC source;
  const int level = source.Save();
  source.SelectPen(kDots);
  source.SetBackgroundMode(BackgroundMode::kTransparent);
  source.MoveTo(Point{0, 5});
  source.LineTo(Point{9, 5});
  source.DrawText(Point{3, 4}, "12");
  source.Restore(level);
  source.DrawRectangle(Rect{1, 1, 4, 4});

  platform::RecordingDC target;
  // The replayed Save gets level 2 here although the source recorded 1. Replay has to translate
  // the level for the later Restore, or it would go back to the state before kRed.
  target.Save();  // the target's own save shifts the levels
  target.SelectPen(kRed);
  // Drops the setup calls, so that the two logs can be compared by length.
  target.ClearOps();
  source.Replay(target);
  ASSERT_EQ(target.Ops().size(), source.Ops().size());
  EXPECT_EQ(target.Ops()[0].level, 2);
  EXPECT_EQ(target.Ops().back().pen, kRed);  // restored to the target's own state
  const std::vector<DrawOp> drawings = target.Drawings();
  ASSERT_EQ(drawings.size(), 3u);
  EXPECT_EQ(drawings[0].from, (Point{0, 5}));
  EXPECT_EQ(drawings[0].pen, kDots);
  EXPECT_EQ(drawings[1].backgroundMode, BackgroundMode::kTransparent);
  EXPECT_EQ(drawings[1].text, "12");
}

}  // namespace

}  // namespace platform
