// A dropped file is taken as a copy or a link, never as a move (a source may delete the
// original after a move).

#include "platform/dialogs_qt/file_drop.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

struct DropRow {
  const char* name;
  Qt::DropActions offered;
  bool accepted;
  // Compared only when accepted is true; in a refused row it is just a filler.
  Qt::DropAction action;
};

TEST(FileDropFilter, ADropIsACopyOrALinkNeverAMove) {
  testing_support::GuiTestApplication();
  const DropRow rows[] = {
      {"move or copy: a copy", Qt::MoveAction | Qt::CopyAction, true, Qt::CopyAction},
      {"move or link: a link", Qt::MoveAction | Qt::LinkAction, true, Qt::LinkAction},
      {"all three: a copy", Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, true, Qt::CopyAction},
      {"move only: refused", Qt::MoveAction, false, Qt::IgnoreAction},
  };
  // Each row gets a window and a list of its own, so a path opened for one row cannot satisfy the
  // next.
  for (const DropRow& row : rows) {
    QWidget window;
    QStringList opened;
    new FileDropFilter(&window, [&](const QString& path) { opened << path; });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/races/cup.qlx"))});
    QDragEnterEvent enter(QPoint(5, 5), row.offered, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event is handled, so its accepted state can be read at once. The
    // enter event goes before the drop, as in a real drag, and both must give the same answer.
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_EQ(row.accepted, enter.isAccepted()) << row.name;
    if (row.accepted) {
      EXPECT_EQ(row.action, enter.dropAction()) << row.name;
    }
    QDropEvent drop(QPointF(5, 5), row.offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_EQ(row.accepted, drop.isAccepted()) << row.name;
    if (row.accepted) {
      EXPECT_EQ(row.action, drop.dropAction()) << row.name;
      // The answer to the drop is immediate, but the path may come later from the event loop,
      // hence the wait.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); })) << row.name;
    } else {
      // A refused drop gives nothing to wait for, so one round of events lets a wrongly queued
      // opening show itself.
      QCoreApplication::processEvents();
      EXPECT_TRUE(opened.isEmpty()) << row.name;
    }
  }
}

}  // namespace

}  // namespace platform
