/*
 * Updates the panes against the parent window; does nothing while hidden or when the parent is no
 * CommandTarget.
 */
#include "window/dialog_qt/dlg_status_bar.h"

namespace virelka {

void CDlgStatusBar::OnIdleUpdateCmdUI(bool disableIfNoHandler) {
  if (!isVisible()) return;
  auto* target = dynamic_cast<platform::CommandTarget*>(parentWidget());
  if (target == nullptr) return;
  UpdatePanesFrom(target, disableIfNoHandler);
}

}  // namespace virelka
