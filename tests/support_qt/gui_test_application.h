#pragma once
// One QApplication for a whole test executable, made on first use (header only, so
// only tests that link Qt Widgets include it).

#include <QApplication>
#include <QString>
#include <ostream>

namespace testing_support {

/// The application object fonts, painters and widgets need; created once. The name is
/// what message boxes show as their caption (a program's file name).
inline QApplication& GuiTestApplication(const QString& applicationName = QStringLiteral("virelka-test")) {
  static int argc = 1;
  static char name[] = "virelka-test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives until exit
  QCoreApplication::setApplicationName(applicationName);
  return *application;
}

}  // namespace testing_support

/// Lets GoogleTest print Qt strings readably.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
