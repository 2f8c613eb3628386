#pragma once
// The application object: start-up, the message loop with idle processing, and the end
// of the program when its main window is destroyed.

#include <QString>
#include <string>

namespace platform {

class Dialog;

/// Base of a program's one application object. Run creates the Qt application, calls
/// InitInstance and runs the event loop until the main window is destroyed.
class Application {
 public:
  Application() = default;
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The program's entry: returns the exit code (0 after the main window is destroyed,
  /// also when InitInstance fails).
  int Run(int argc, char** argv);
  /// Makes window the main window: its destruction ends the loop, and the idle pass
  /// reaches it.
  void SetMainWindow(Dialog* window);
  Dialog* MainWindow() const { return m_mainWindow; }

 protected:
  /// Called once before the loop; false ends the program at once.
  virtual bool InitInstance() = 0;

 private:
  Dialog* m_mainWindow = nullptr;
};

/// The application's name: the program file's name without extension.
QString ApplicationName();
/// Full path of the program file (the operating system's bytes).
std::string ProgramFilePath();

}  // namespace platform
