/*
 * Tests how the status bar fills its panes, where it docks and when idle processing reaches it. In
 * an update pass the bar tries its own handler for a pane first and then the command target, and a
 * pane that neither answers is disabled. Target records the ids it is asked about, while
 * RoutingBar counts idle passes and hands them on to its parent. Expected widths are measured with
 * the bar's own font, so they hold for whatever font is in use.
 */
#include "platform/dialogs_qt/status_bar.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <map>

#include "platform/dialogs_qt/idle_processor.h"
#include "tests/support_qt/gui_test_application.h"

namespace platform {

namespace {

// A window with update handlers for some ids, counting what it was asked.
class Target : public QWidget, public platform::CommandTarget {
 public:
  std::map<int, QString> answers;
  std::vector<int> asked;
  bool OnCommandUpdate(int id, platform::CommandUpdate& cmdUI) override {
    // Recorded before the lookup, so ids without an answer show up in the list as well.
    asked.push_back(id);
    const auto found = answers.find(id);
    if (found == answers.end()) return false;
    cmdUI.SetText(found->second);
    return true;
  }
};

// A bar that answers id 7 itself and routes its idle pass to its parent.
class RoutingBar : public platform::StatusBar {
 public:
  int idlePasses = 0;
  void OnIdleUpdateCmdUI(bool disable) override {
    ++idlePasses;
    // QWidget is not a CommandTarget, so the cast crosses from one base of the parent to another.
    // It gives null when the parent is a plain widget.
    UpdatePanesFrom(dynamic_cast<platform::CommandTarget*>(parentWidget()), disable);
  }

 protected:
  bool OnCommandUpdate(int id, platform::CommandUpdate& cmdUI) override {
    if (id != 7) return false;
    cmdUI.SetText(QStringLiteral("own"));
    return true;
  }
};

// Gives the sample text that sets a pane's width: the number pair for id 102, the clock text for
// the others.
QString Sizing(int id) { return id == 102 ? QStringLiteral("000 - 000") : QStringLiteral("00:00:00"); }

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::GuiTestApplication(QStringLiteral("Virelka")); }
};

TEST_F(StatusBarTest, UpdatePassOffersEachPaneToTheBarThenToTheTarget) {
  Target target;
  target.resize(400, 100);
  RoutingBar bar;
  bar.Create(&target);
  bar.SetPanes({0, 102, 103, 7}, Sizing);
  bar.SetPaneInfo(0, 0, platform::kPaneStretch, 0);
  target.answers[102] = QStringLiteral("leg");
  target.answers[7] = QStringLiteral("target's");
  // The true asks for panes without a handler to be disabled, which is what the check on 103
  // relies on.
  bar.UpdatePanesFrom(&target, true);
  EXPECT_EQ(std::vector<int>({102, 103}), target.asked) << "id 0 is skipped, id 7 answered by the bar";
  EXPECT_EQ(QStringLiteral("leg"), bar.GetPaneText(1));
  EXPECT_EQ(QStringLiteral("own"), bar.GetPaneText(3));
  int id = 0;
  unsigned style = 0;
  int width = 0;
  bar.GetPaneInfo(2, id, style, width);
  EXPECT_EQ(platform::kPaneDisabled, style & platform::kPaneDisabled) << "no handler for 103";
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(0u, style & platform::kPaneDisabled);
  // The pane keeps the width of its sample text although it now shows the shorter "leg".
  EXPECT_EQ(QFontMetrics(bar.font()).horizontalAdvance(QStringLiteral("000 - 000")), width);
}

TEST_F(StatusBarTest, RepositionBarsDocksAtTheBottomAndPaneZeroStretches) {
  QWidget parent;
  parent.resize(500, 300);
  platform::StatusBar bar;
  bar.Create(&parent);
  bar.SetPanes({0, 102, 103}, Sizing);
  bar.SetPaneInfo(0, 0, platform::kPaneStretch, 0);
  parent.resize(640, 480);
  platform::RepositionBars(&parent);
  EXPECT_EQ(QRect(0, 480 - bar.BarHeight(), 640, bar.BarHeight()), bar.geometry());
  const QRect last = bar.PaneRect(2);
  // QRect::right() is the last column inside the rectangle, so 639 is the limit in a parent 640
  // wide.
  EXPECT_LE(last.right(), 639);
  EXPECT_GT(bar.PaneRect(0).width(), bar.PaneRect(1).width());
  // A pane's rectangle is 4 pixels wider than its sample text.
  EXPECT_EQ(bar.PaneRect(1).width() - 4, QFontMetrics(bar.font()).horizontalAdvance(QStringLiteral("000 - 000")));
}

TEST_F(StatusBarTest, IdlePassReachesVisibleMainWindowDescendantsOnly) {
  Target window;
  window.resize(300, 200);
  QWidget inner(&window);
  RoutingBar bar;
  bar.Create(&inner);
  platform::IdleProcessor idle;
  idle.SetMainWindow(&window);
  const auto runLoop = [&] {
    QEventLoop loop;
    QObject::connect(&idle, &platform::IdleProcessor::idlePassDone, &loop, &QEventLoop::quit);
    // Gives the loop an event to handle; the loop itself ends when idlePassDone is emitted.
    QTimer::singleShot(0, [] {});
    loop.exec();
  };
  runLoop();
  EXPECT_EQ(0, bar.idlePasses) << "hidden main window";
  window.show();
  runLoop();
  // Showing the window may bring more than one pass, so only a lower bound is checked.
  EXPECT_LE(1, bar.idlePasses);
}

}  // namespace

}  // namespace platform
