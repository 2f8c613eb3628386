#pragma once
// Idle processing: whenever the event queue runs empty, the idle-update pass reaches the
// visible main window and every window inside it.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

/// Runs the idle-update pass each time the event loop is about to wait for events.
/// With the plain Unix event dispatcher (QT_NO_GLIB=1) that happens only once the queue
/// is empty; Qt's glib dispatcher would announce it on every pass.
class IdleProcessor : public QObject {
  Q_OBJECT
 public:
  /// Starts watching the current thread's event dispatcher; an application must exist.
  explicit IdleProcessor(QObject* parent = nullptr);

  /// The window whose idle updates are run; null stops them.
  void SetMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
  /// One idle-update pass (flag true) over the main window and its descendants, when it
  /// is visible and no modal dialog is running.
  void RunIdlePass();

 signals:
  /// The queue ran empty and the idle pass (if any was due) has run.
  void idlePassDone();

 private slots:
  void OnAboutToBlock();

 private:
  QPointer<QWidget> m_mainWindow;
  bool m_running = false;
};

}  // namespace platform
