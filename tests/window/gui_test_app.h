#pragma once
// A Qt application for GUI tests, made once per test executable.

#include <QApplication>
#include <ostream>

namespace testing_support {

/// The test executable's QApplication, created on first use.
inline QApplication& GuiTestApp() {
  static int argc = 1;
  static char name[] = "Virelka";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  // Message boxes are captioned with the application's name: the program's file name.
  QCoreApplication::setApplicationName(QStringLiteral("Virelka"));
  return *app;
}

}  // namespace testing_support

/// Lets GoogleTest print Qt strings readably.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
