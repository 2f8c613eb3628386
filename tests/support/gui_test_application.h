#pragma once
// One QApplication for a whole test executable, made on first use (header only, so
// only tests that link Qt Widgets include it).

#include <QApplication>

namespace testing_support {

/// The application object fonts, painters and widgets need; created once.
inline QApplication& GuiTestApplication() {
  static int argc = 1;
  static char name[] = "virelka-test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives until exit
  return *application;
}

}  // namespace testing_support
