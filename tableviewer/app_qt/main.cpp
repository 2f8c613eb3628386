// Tavrino: the split table of an orienteering event's results.

#include <QApplication>
#include <QIcon>

#include "platform/core/file_size_signal.h"
#include "platform/dialogs_qt/command_line_file.h"
#include "platform/dialogs_qt/guarded_application.h"
#include "platform/dialogs_qt/translations.h"
#include "tableviewer/form_qt/tform1.h"

int main(int argc, char** argv) {
  platform::IgnoreFileSizeSignal();
  platform::GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Tavrino");
  // Tavrino's interface is Russian whatever the locale, Qt's own dialogs included.
  const platform::Translations translations(platform::ResourceLanguage::kRussian);
  tavrino::TForm1 form;
  // The icon is compiled into the window's library, whose resources the form loads.
  QIcon icon(QStringLiteral(":/tavrino/tavrino_32.png"));
  icon.addFile(QStringLiteral(":/tavrino/tavrino_16.png"));
  QApplication::setWindowIcon(icon);
  form.show();
  // Tavrino FILE (a file manager's Open With, or a terminal) opens it as Open would.
  platform::OpenFileFromArguments(QApplication::arguments(), &form,
                                  [&form](const QString& path) { form.LoadChosenFile(path); });
  return app.exec();
}
