#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "platform/dialogs_qt/dialog_template.h"

namespace platform {

QFont DialogFont(const QString& family, int pointSize) {
  // Windows dialog fonts ("MS Sans Serif") are rarely installed here; fontconfig would
  // substitute silently, so ask for the desktop's own UI font instead.
  QFont font = QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                   ? QFont(family)
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(pointSize);
  return font;
}

}  // namespace platform
