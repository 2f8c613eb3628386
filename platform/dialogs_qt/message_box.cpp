#include "platform/dialogs_qt/message_box.h"

#include <QMessageBox>

namespace platform {
namespace {

struct SeamState {
  bool recording = false;
  std::vector<ShownMessage> shown;
};

SeamState& Seam() {
  static SeamState state;
  return state;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kExclamation: return QMessageBox::Warning;
    case MessageIcon::kInformation: return QMessageBox::Information;
    case MessageIcon::kError: return QMessageBox::Critical;
    case MessageIcon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) {
  if (Seam().recording) {
    Seam().shown.push_back({text, caption, icon});
    return;
  }
  QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, owner);
  box.exec();
}

void MessageBoxSeam::StartRecording() { Seam().recording = true; }
void MessageBoxSeam::StopRecording() { Seam().recording = false; }
const std::vector<ShownMessage>& MessageBoxSeam::Shown() { return Seam().shown; }
void MessageBoxSeam::Forget() { Seam().shown.clear(); }

}  // namespace platform
