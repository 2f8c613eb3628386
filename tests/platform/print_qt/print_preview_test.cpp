// Printing through the seam: the page goes to a PDF file, or nowhere when cancelled.

#include "platform/print_qt/print_preview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRect>

#include "tests/support/test_paths.h"
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

TEST(PrintPreview, TheSeamPrintsOneLandscapePageOrNothing) {
  testing_support::GuiTestApplication();
  testing_support::TempDir dir;
  struct Row {
    const char* name;
    bool print;
    bool printed;
  };
  const Row rows[] = {{"printed", true, true}, {"cancelled", false, false}};
  for (const Row& row : rows) {
    const QString pdf = QString::fromStdString(dir.File(std::string(row.name) + ".pdf"));
    // The answer is set before printing: a path stands for printing to that file, an empty
    // optional for cancelling.
    platform::PrintSeam::SetNextAnswer(row.print ? std::optional<QString>(pdf) : std::nullopt);
    // The count runs on from row to row, so the test compares the increase and not the total.
    const int answered = platform::PrintSeam::AnsweredCount();
    QRect page;
    int pages = 0;
    const bool printed =
        platform::PrintWithPreview(nullptr, QStringLiteral("Chart"), [&](QPainter& painter, const QRect& area) {
          page = area;
          // Counts the calls of the drawing function: one for the single page, none when
          // cancelled.
          ++pages;
          painter.fillRect(area, Qt::red);
        });
    EXPECT_EQ(row.printed, printed) << row.name;
    EXPECT_EQ(answered + 1, platform::PrintSeam::AnsweredCount()) << row.name;
    // The name is recorded even when printing is cancelled.
    EXPECT_EQ(QStringLiteral("Chart"), platform::PrintSeam::LastDocumentName()) << row.name;
    EXPECT_EQ(row.printed ? 1 : 0, pages) << row.name;
    // Each row has its own file name, so the first row's file can't be mistaken for output of the
    // cancelled one.
    EXPECT_EQ(row.printed, QFile::exists(pdf)) << row.name;
    if (row.printed) {
      EXPECT_GT(page.width(), page.height()) << "landscape";
      QFile file(pdf);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      // A PDF file begins with this mark.
      EXPECT_EQ(QByteArray("%PDF"), file.read(4));
    }
  }
}

}  // namespace

}  // namespace platform
