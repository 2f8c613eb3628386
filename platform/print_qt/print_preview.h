#pragma once
// Printing a picture through Qt's print preview (whose Print button brings the print
// dialog), with a seam through which tests print to a PDF file instead.

#include <QString>
#include <functional>
#include <optional>

class QPainter;
class QRect;
class QWidget;

namespace platform {

/// Paints one page: painter is active on the printer, page is the printable area in
/// the painter's coordinates.
using PagePainter = std::function<void(QPainter& painter, const QRect& page)>;

/// Shows the print preview of one landscape page owned by owner; printing from it goes
/// through the print dialog. True when something was printed.
bool PrintWithPreview(QWidget* owner, const QString& documentName, const PagePainter& paintPage);

/// Test seam: the next PrintWithPreview shows nothing and prints to a PDF file instead.
class PrintSeam {
 public:
  /// pdfPath: where the page goes; nothing: the user closes the preview without printing.
  static void SetNextAnswer(std::optional<QString> pdfPath);
  /// How many calls the seam has answered.
  static int AnsweredCount();
  /// The document name of the last call answered through the seam.
  static QString LastDocumentName();
};

}  // namespace platform
