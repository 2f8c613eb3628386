// Tavrino: the split table of an orienteering event's results.

#include <QApplication>

#include "platform/dialogs_qt/translations.h"
#include "tableviewer/form_qt/tform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrino");
  // Tavrino's interface is Russian whatever the locale, Qt's own dialogs included.
  const platform::Translations translations(platform::ResourceLanguage::kRussian);
  TForm1 form;
  form.show();
  return app.exec();
}
