#pragma once
// The platform's message box, with a seam through which tests see what was shown.

#include <QString>
#include <vector>

class QWidget;

namespace platform {

enum class MessageIcon { kNone, kExclamation, kInformation, kError };

/// One message box as shown.
struct ShownMessage {
  QString text;
  QString caption;
  MessageIcon icon = MessageIcon::kNone;
  QString action;  ///< the text of the extra button, when the box had one
};

/// Shows a modal message box with an OK button, owned by owner, and waits for it.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon);

/// Shows a modal message box with an OK button and one more button labelled actionText,
/// and waits for it; true when the user chose the extra button.
bool ShowMessageBoxWithAction(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              const QString& actionText);

/// Test seam: while recording, message boxes are recorded and answered at once (OK, unless
/// SetNextActionAnswer chose the extra button for the next box that has one).
class MessageBoxSeam {
 public:
  static void SetNextActionAnswer(bool chooseAction);
  static void StartRecording();
  static void StopRecording();
  static const std::vector<ShownMessage>& Shown();
  static void Forget();
};

}  // namespace platform
