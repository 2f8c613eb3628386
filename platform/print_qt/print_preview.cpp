#include "platform/print_qt/print_preview.h"

#include <QPageLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/core/answer_seam.h"

namespace platform {
namespace {

// The request is the document's name, the answer the PDF file to print to.
AnswerSeam<QString, QString>& Seam() {
  static AnswerSeam<QString, QString> seam;
  return seam;
}

bool PaintOn(QPrinter& printer, const PagePainter& paintPage) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the printable area's corner.
  const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
  paintPage(painter, QRect(QPoint(0, 0), printable.size()));
  return painter.end();
}

}  // namespace

bool PrintWithPreview(QWidget* owner, const QString& documentName, const PagePainter& paintPage) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documentName);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (std::optional<QString> pdfPath; Seam().Take(documentName, pdfPath)) {
    if (!pdfPath) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdfPath);
    return PaintOn(printer, paintPage);
  }
  QPrintPreviewDialog preview(&printer, owner);
  preview.setWindowTitle(documentName);
  // Qt opens the preview at its toolbar's size, too small to read a page in.
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) preview.resize(screen->availableGeometry().size() * 3 / 4);
  // The preview paints its pages and, from its Print button, the printer the user chose;
  // printing closes the preview as accepted.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&paintPage](QPrinter* target) { PaintOn(*target, paintPage); });
  return preview.exec() == QDialog::Accepted;
}

void PrintSeam::SetNextAnswer(std::optional<QString> pdfPath) { Seam().Arm(std::move(pdfPath)); }

int PrintSeam::AnsweredCount() { return Seam().AnsweredCount(); }

QString PrintSeam::LastDocumentName() { return Seam().LastRequest(); }

}  // namespace platform
