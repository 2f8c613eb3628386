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
};

/// Shows a modal message box with an OK button, owned by owner, and waits for it.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon);

/// Test seam: while recording, message boxes are recorded and answered at once.
class MessageBoxSeam {
 public:
  static void StartRecording();
  static void StopRecording();
  static const std::vector<ShownMessage>& Shown();
  static void Forget();
};

}  // namespace platform
