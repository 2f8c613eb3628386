#pragma once
// The application object of both programs: running out of memory inside any window
// action is said to the user instead of ending the program.

#include <QApplication>

namespace platform {

/// A QApplication whose event delivery catches std::bad_alloc. The action that ran out of
/// memory is abandoned, a message box says so, and the event loop goes on, so what the
/// windows held before the action stays.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

/// The message shown when a window action ran out of memory, in the interface's language.
QString OutOfMemoryText();

}  // namespace platform
