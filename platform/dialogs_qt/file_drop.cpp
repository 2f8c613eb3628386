#include "platform/dialogs_qt/file_drop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/dialogs_qt/command_line_file.h"

namespace platform {

namespace {

// A drop is taken as a copy (or, where the source offers only that, a link), never as a
// move: some drag sources delete the original once the target reports a move.
bool AcceptAsCopyOrLink(QDropEvent* event) {
  const Qt::DropActions offered = event->possibleActions();
  if (offered.testFlag(Qt::CopyAction)) {
    event->setDropAction(Qt::CopyAction);
  } else if (offered.testFlag(Qt::LinkAction)) {
    event->setDropAction(Qt::LinkAction);
  } else {
    event->ignore();
    return false;
  }
  event->accept();
  return true;
}

}  // namespace

FileDropFilter::FileDropFilter(QWidget* window, std::function<void(const QString& path)> open)
    : QObject(window), m_open(std::move(open)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

QString FileDropFilter::DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    const QString path = LocalFilePath(url);
    if (!path.isEmpty()) return path;
  }
  return {};
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedFile(drag->mimeData()).isEmpty()) {
        drag->ignore();
      } else {
        AcceptAsCopyOrLink(drag);
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DroppedFile(drop->mimeData());
      if (path.isEmpty() || !AcceptAsCopyOrLink(drop)) {
        drop->ignore();
        return true;
      }
      // The source waits for the drop to finish; a load and its message box come after.
      QTimer::singleShot(0, this, [this, path] { m_open(path); });
      return true;
    }
    default: return QObject::eventFilter(watched, event);
  }
}

}  // namespace platform
