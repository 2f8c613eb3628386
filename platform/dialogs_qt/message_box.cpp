/*
 * Shows modal message boxes, or records them when the seam is recording. Both show functions check
 * the same static state first; while it records they store the message and return at once, so no
 * event loop runs. The seam's setters change that state directly.
 */
#include "platform/dialogs_qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace platform {
namespace {

struct SeamState {
  bool recording = false;
  std::vector<ShownMessage> shown;
  bool nextAction = false;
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
    Seam().shown.push_back({text, caption, icon, QString()});
    return;
  }
  QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, owner);
  box.exec();
}

bool ShowMessageBoxWithAction(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              const QString& actionText) {
  if (Seam().recording) {
    Seam().shown.push_back({text, caption, icon, actionText});
    // The armed answer serves one box: reading it resets it to false, so the next box is answered
    // with OK unless armed again. Boxes without an action leave it untouched.
    return std::exchange(Seam().nextAction, false);
  }
  QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, owner);
  QPushButton* action = box.addButton(actionText, QMessageBox::ActionRole);
  // Enter therefore picks OK, and the extra action needs a deliberate choice.
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
  return box.clickedButton() == action;
}

void MessageBoxSeam::SetNextActionAnswer(bool chooseAction) { Seam().nextAction = chooseAction; }
void MessageBoxSeam::StartRecording() { Seam().recording = true; }
// Messages recorded so far stay readable after stopping; starting again appends to them.
void MessageBoxSeam::StopRecording() { Seam().recording = false; }
const std::vector<ShownMessage>& MessageBoxSeam::Shown() { return Seam().shown; }
// Clears the list only; recording and an armed action answer carry on.
void MessageBoxSeam::Forget() { Seam().shown.clear(); }

}  // namespace platform
