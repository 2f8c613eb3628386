/*
 * Runs an application object twice, once with a main window and once with a start that fails, and
 * checks how the loop ends. InitInstance registers the dialog, creates it and attaches a status
 * bar whose first idle pass destroys that dialog. The destruction ends the loop, so Run returns.
 * Results land in fields of the application object, which the test still owns after Run.
 */
#include "platform/dialogs_qt/application.h"

#include <gtest/gtest.h>

#include "platform/dialogs_qt/dialog.h"
#include "platform/dialogs_qt/status_bar.h"

namespace platform {

namespace {

platform::DialogTemplate ProbeTemplate() {
  platform::DialogTemplate t;
  t.cx = 100;
  t.cy = 40;
  t.caption = QStringLiteral("Probe");
  t.styles = platform::kVisible | platform::kSysMenu | platform::kThickFrame;
  t.controls.push_back({1, platform::ControlKind::kDefPushButton, platform::kTabStop, 4, 4, 40, 14, "OK"});
  return t;
}

// A status bar that destroys its main window at the first idle pass it sees.
class ClosingBar : public platform::StatusBar {
 public:
  explicit ClosingBar(platform::Dialog* dialog, int* passes) : m_dialog(dialog), m_passes(passes) {}
  void OnIdleUpdateCmdUI(bool disableIfNoHandler) override {
    EXPECT_TRUE(disableIfNoHandler);
    ++*m_passes;
    m_dialog->DestroyWindow();
  }

 private:
  platform::Dialog* m_dialog;
  int* m_passes;
};

class ProbeApp : public platform::Application {
 public:
  bool createWindow = true;
  int idlePasses = 0;
  bool windowOutlivedItsWindow = false;

 protected:
  bool InitInstance() override {
    // Giving up before any window exists is the failed start: Run must still return 0, with no
    // idle pass counted.
    if (!createWindow) return false;
    auto* dialog = new platform::Dialog(ProbeTemplate());
    SetMainWindow(dialog);
    const bool created = dialog->Create(nullptr);
    auto* bar = new ClosingBar(dialog, &idlePasses);
    bar->Create(dialog);
    QObject::connect(dialog, &platform::Dialog::windowDestroyed, [this, dialog] {
      // Judged while the destruction is being announced: the window must be gone, yet the dialog
      // still registered as main window. The flag also stays false if the signal never comes.
      windowOutlivedItsWindow = !dialog->IsWindowCreated() && MainWindow() == dialog;
    });
    return created;
  }
};

TEST(ApplicationTest, IdlePassReachesTheMainWindowAndItsDestructionEndsTheLoopWithZero) {
  static char name[] = "probe";
  char* argv[] = {name, nullptr};
  ProbeApp app;
  EXPECT_EQ(0, app.Run(1, argv));
  EXPECT_EQ(1, app.idlePasses) << "the loop ends after the pass that destroyed the window";
  EXPECT_TRUE(app.windowOutlivedItsWindow);
  EXPECT_EQ(QByteArray("1"), qgetenv("QT_NO_GLIB"));
}

TEST(ApplicationTest, FailedInitInstanceEndsAtOnce) {
  static char name[] = "probe";
  char* argv[] = {name, nullptr};
  ProbeApp app;
  app.createWindow = false;
  EXPECT_EQ(0, app.Run(1, argv));
  EXPECT_EQ(0, app.idlePasses);
}

}  // namespace

}  // namespace platform
