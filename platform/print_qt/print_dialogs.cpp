/*
 * Runs Qt's modal print dialog and preview or, while recording, counts the call and points the
 * printer at a PDF file instead. Both functions and PrintSeam work on one shared state:
 * StartRecording sets it, and StopRecording ends the recording but leaves the counts readable.
 */
#include "platform/print_qt/print_dialogs.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace platform {
namespace {

struct SeamState {
  bool recording = false;
  QString pdfPath;
  bool accepts = true;
  int dialogs = 0;
  int previews = 0;
};

SeamState& Seam() {
  static SeamState state;
  return state;
}

void PrintToSeamFile(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Seam().pdfPath);
}

}  // namespace

bool ShowPrintDialog(QWidget* owner, QPrinter& printer) {
  if (Seam().recording) {
    ++Seam().dialogs;
    PrintToSeamFile(printer);
    return Seam().accepts;
  }
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

void ShowPrintPreview(QWidget* owner, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
  if (Seam().recording) {
    ++Seam().previews;
    PrintToSeamFile(printer);
    paint(printer);
    return;
  }
  QPrintPreviewDialog preview(&printer, owner);
  // The lambda may hold paint by reference because exec below blocks until the preview closes,
  // while the caller's function is still alive.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter* target) { paint(*target); });
  preview.exec();
}

void PrintSeam::StartRecording(const QString& pdfPath, bool printDialogAccepts) {
  // Replaces the whole state, so both counts start again from 0.
  Seam() = SeamState{true, pdfPath, printDialogAccepts, 0, 0};
}
void PrintSeam::StopRecording() { Seam().recording = false; }
int PrintSeam::PrintDialogsShown() { return Seam().dialogs; }
int PrintSeam::PreviewsShown() { return Seam().previews; }

}  // namespace platform
