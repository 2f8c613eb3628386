/*
 * Checks the conversion from dialog units to pixels. Base units come first, taken from a font's
 * average letter width and its height; positions and sizes are then scaled by them. The first two
 * tests use fixed numbers, the last one a real font.
 */
#include "platform/dialogs_qt/dialog_units.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "platform/dialogs_qt/dialog_template.h"
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

TEST(DialogUnitsTest, BaseUnitsRoundTheAverageLetterWidthAsTheDialogManagerDoes) {
  struct Row {
    const char* name;
    int width52, height;
    int x, y;
  };
  // The step lies at 338: 337 / 26 truncates to 12 and gives 6, while 338 / 26 is 13 and (13 + 1)
  // / 2 gives 7.
  const Row rows[] = {
      {"classic 8 pt sans serif", 312, 13, 6, 13},  // 312 / 26 = 12 -> (12 + 1) / 2 = 6
      {"DejaVu Sans 8 pt", 353, 13, 7, 13},         // 353 / 26 = 13 -> 7
      {"just below a step", 337, 16, 6, 16},        // 337 / 26 = 12
      {"tiny", 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    const platform::DialogBaseUnits base = platform::BaseUnitsFromMetrics(row.width52, row.height);
    EXPECT_EQ(row.x, base.x) << row.name;
    EXPECT_EQ(row.y, base.y) << row.name;
  }
}

TEST(DialogUnitsTest, MapsPositionsAndSizesWithMulDivRounding) {
  struct Row {
    const char* name;
    int x, y, cx, cy;
    QRect expected;
  };
  // Horizontal values are multiplied by 6 / 4 and vertical ones by 13 / 8, each rounded on its
  // own: 210 becomes 315, and 36 gives 58.5, so 59.
  const platform::DialogBaseUnits base{6, 13};
  const Row rows[] = {
      {"open button", 4, 4, 60, 14, QRect(6, 7, 90, 23)},  // 4 * 13 / 8 = 6.5 rounds up
      {"third picker", 210, 36, 100, 160, QRect(315, 59, 150, 260)},
      {"whole main dialog", 0, 0, 314, 52, QRect(0, 0, 471, 85)},
      {"odd widths", 1, 1, 1, 1, QRect(2, 2, 2, 2)},  // 1.5 and 1.625 round up
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.expected, platform::DialogUnitsToPixels(row.x, row.y, row.cx, row.cy, base)) << row.name;
  }
}

TEST(DialogUnitsTest, MissingDialogFontBecomesTheDesktopFontAtItsPointSize) {
  testing_support::GuiTestApplication(QStringLiteral("Virelka"));
  const QFont font = platform::DialogFont(QStringLiteral("MS Sans Serif"), 8);
  EXPECT_EQ(8, font.pointSize());
  // Measured from the font that was returned, since installed fonts differ between machines.
  const QFontMetrics metrics(font);
  const platform::DialogBaseUnits base = platform::BaseUnitsOf(font);
  EXPECT_EQ(metrics.height(), base.y);
  EXPECT_EQ(
      (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2,
      base.x);
}

}  // namespace

}  // namespace platform
