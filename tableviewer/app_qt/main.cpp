// Tavrino: the split table of an orienteering event's results.

#include <QApplication>

#include "tableviewer/form_qt/tform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrino");
  tavrino::TForm1 form;
  form.show();
  return app.exec();
}
