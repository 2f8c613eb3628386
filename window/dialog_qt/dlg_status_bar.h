#pragma once
// The main window's status bar: its idle update asks the parent dialog for the panes.

#include "platform/dialogs_qt/status_bar.h"

namespace virelka {

/// A status bar inside a dialog. The framework's bar would look for a frame window to
/// update against and find none; this one routes the pass to its parent window.
class CDlgStatusBar : public platform::StatusBar {
  Q_OBJECT
 public:
  CDlgStatusBar() = default;
  ~CDlgStatusBar() override = default;

  /// The idle-update message: when visible, runs the pane update pass with the parent
  /// window's handlers as target.
  void OnIdleUpdateCmdUI(bool disableIfNoHandler) override;
};

}  // namespace virelka
