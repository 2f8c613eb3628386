#include "platform/dialogs_qt/application.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>

#include "platform/dialogs_qt/dialog.h"
#include "platform/dialogs_qt/guarded_application.h"
#include "platform/dialogs_qt/idle_processor.h"
#include "platform/dialogs_qt/translations.h"

namespace platform {

namespace {
IdleProcessor* g_idle = nullptr;
}

int Application::Run(int argc, char** argv) {
  // Idle processing needs "about to block" only when the queue is empty; the glib
  // dispatcher announces it on every pass, the plain Unix one does not.
  qputenv("QT_NO_GLIB", "1");
  GuardedApplication app(argc, argv);
  // The texts of the program and of Qt's own dialogs follow the user's language.
  const Translations translations(UserLanguage());
  IdleProcessor idle;
  g_idle = &idle;
  if (m_mainWindow != nullptr) idle.SetMainWindow(m_mainWindow);
  int code = 0;
  if (InitInstance() && m_mainWindow != nullptr && m_mainWindow->IsWindowCreated()) {
    app.exec();
  }
  g_idle = nullptr;
  // The main window object outlives its window; it goes with the application.
  delete m_mainWindow;
  m_mainWindow = nullptr;
  return code;
}

void Application::SetMainWindow(Dialog* window) {
  m_mainWindow = window;
  if (g_idle != nullptr) g_idle->SetMainWindow(window);
  if (window != nullptr) {
    QObject::connect(
        window, &Dialog::windowDestroyed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  }
}

QString ApplicationName() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationName();
  return QFileInfo(QString::fromLocal8Bit(ProgramFilePath())).completeBaseName();
}

std::string ProgramFilePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  if (QCoreApplication::instance() != nullptr) {
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  }
  return {};
}

}  // namespace platform
