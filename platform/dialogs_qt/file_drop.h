#pragma once
// Opening a file dropped on a window.

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace platform {

/// Lets a window take local files dragged onto it from a file manager: a drag that
/// carries at least one local file is accepted anywhere over the window, and the drop
/// hands the first such file's path to open. Other drags (text, remote URLs) are refused.
/// The filter belongs to the window and goes with it.
class FileDropFilter : public QObject {
  Q_OBJECT
 public:
  /// Installs itself on window and turns on its drops.
  FileDropFilter(QWidget* window, std::function<void(const QString& path)> open);

  /// The first local file a drag or drop carries, or an empty text.
  static QString DroppedFile(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString& path)> m_open;
};

}  // namespace platform
