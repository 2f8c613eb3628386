#include "platform/print_qt/print_preview.h"

#include <QPageLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace platform {
namespace {

struct SeamState {
  bool armed = false;
  std::optional<QString> pdfPath;
  int answered = 0;
  QString documentName;
};

SeamState& Seam() {
  static SeamState state;
  return state;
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
  SeamState& seam = Seam();
  if (seam.armed) {
    seam.armed = false;
    ++seam.answered;
    seam.documentName = documentName;
    if (!seam.pdfPath) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*seam.pdfPath);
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

void PrintSeam::SetNextAnswer(std::optional<QString> pdfPath) {
  Seam().armed = true;
  Seam().pdfPath = std::move(pdfPath);
}

int PrintSeam::AnsweredCount() { return Seam().answered; }

QString PrintSeam::LastDocumentName() { return Seam().documentName; }

}  // namespace platform
