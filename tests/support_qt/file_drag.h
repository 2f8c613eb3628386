#pragma once
// Handing a file to a window the desktop's ways: named on the command line, or dragged
// from a file manager and dropped, through the window system's side of Qt, so the drag
// reaches whichever widget under the point takes drops (header only).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/dialogs_qt/command_line_file.h"

namespace testing_support {

/// What the window answered to a drag and the drop that follows.
struct DragAnswer {
  bool enterAccepted = false;
  bool dropAccepted = false;
};

/// Drags data over window at point (window coordinates) and drops it there.
inline DragAnswer DragAndDrop(QWidget& window, QPoint point, std::unique_ptr<QMimeData> data) {
  DragAnswer answer;
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) return answer;
  QDragEnterEvent enter(point, Qt::CopyAction | Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &enter);
  answer.enterAccepted = enter.isAccepted();
  if (!answer.enterAccepted) return answer;
  QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::LinkAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &drop);
  answer.dropAccepted = drop.isAccepted();
  return answer;
}

/// Mime data carrying the given local files, as a file manager's drag does.
inline std::unique_ptr<QMimeData> LocalFiles(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

/// The ways a file reaches a window besides its Open button.
enum class FileRoute { kCommandLine, kDrop };

/// One case of the tests that open a file by each route: a readable file or a bad one.
struct FileOpenCase {
  const char* name;
  FileRoute route;
  bool good;
};

inline void PrintTo(const FileOpenCase& c, std::ostream* os) { *os << c.name; }

/// Both routes, each with a good and a bad file.
inline auto FileOpenCases() {
  return ::testing::Values(FileOpenCase{"command_line_good_file", FileRoute::kCommandLine, true},
                           FileOpenCase{"command_line_bad_file", FileRoute::kCommandLine, false},
                           FileOpenCase{"dropped_good_file", FileRoute::kDrop, true},
                           FileOpenCase{"dropped_bad_file", FileRoute::kDrop, false});
}

/// The readable test name of a case.
inline std::string FileOpenCaseName(const ::testing::TestParamInfo<FileOpenCase>& info) { return info.param.name; }

/// Hands file to window as the program does: by its command line (program being the
/// program's name), or dropped at point (window coordinates). load is what the program
/// calls with the path.
inline void DeliverFile(FileRoute route, QWidget& window, const QString& program, QPoint point, const QString& file,
                        std::function<void(const QString& path)> load) {
  if (route == FileRoute::kCommandLine) {
    platform::OpenFileFromArguments({program, file}, &window, std::move(load));
    return;
  }
  const DragAnswer answer = DragAndDrop(window, point, LocalFiles({file}));
  EXPECT_TRUE(answer.enterAccepted);
  EXPECT_TRUE(answer.dropAccepted);
}

}  // namespace testing_support
