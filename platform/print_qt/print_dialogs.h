#pragma once
// The platform's print dialog and print preview, with a seam through which tests print to
// a file instead of showing either.

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace platform {

/// Shows the modal print dialog for printer, owned by owner; true when the user chose to
/// print, with printer set up as the user chose.
bool ShowPrintDialog(QWidget* owner, QPrinter& printer);

/// Shows a modal preview of what paint draws onto printer; the preview prints through
/// its own button.
void ShowPrintPreview(QWidget* owner, QPrinter& printer, const std::function<void(QPrinter&)>& paint);

/// Test seam: while recording, neither dialog is shown. The print dialog answers as told
/// and the preview paints once; both send the printer's output to a PDF file.
class PrintSeam {
 public:
  static void StartRecording(const QString& pdfPath, bool printDialogAccepts);
  static void StopRecording();
  static int PrintDialogsShown();
  static int PreviewsShown();
};

}  // namespace platform
