#include "platform/dialogs_qt/guarded_application.h"

#include <QCoreApplication>
#include <cstdio>
#include <new>

#include "platform/dialogs_qt/application.h"
#include "platform/dialogs_qt/command_line_file.h"
#include "platform/dialogs_qt/message_box.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Qt has taken its own options out; the rest are the program's, file names as bytes.
  RememberRawArguments(&argc, argv);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    // The failed allocation has unwound the action and freed what it held; a message box
    // needs far less than that action did. Should even the box fail, stderr says it.
    try {
      ShowMessageBox(activeWindow(), OutOfMemoryText(), ApplicationName(), MessageIcon::kError);
    } catch (const std::bad_alloc&) {
      std::fputs("not enough memory\n", stderr);
    }
    return false;
  }
}

QString OutOfMemoryText() {
  return QCoreApplication::translate("platform::GuardedApplication", "Not enough memory to finish this action.");
}

}  // namespace platform
