#pragma once
// Command-update requests: how a user-interface item asks its owner for its state.

#include <QString>

namespace platform {

/// One item's update request. The handler that answers it sets the item's state.
class CommandUpdate {
 public:
  virtual ~CommandUpdate() = default;
  /// Replaces the item's text (redrawing it only when the text changes).
  virtual void SetText(const QString& text) = 0;
  /// Enables or disables the item.
  virtual void Enable(bool on) = 0;

  int id = 0;     ///< the item's command id
  int index = 0;  ///< the item's index within its owner
};

/// Something with a table of command-update handlers.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  /// Runs the update handler for id, if there is one; true when one ran.
  virtual bool OnCommandUpdate(int id, CommandUpdate& cmdUI) = 0;
};

/// A window that takes part in the idle-update pass.
class IdleUpdateTarget {
 public:
  virtual ~IdleUpdateTarget() = default;
  /// The idle-update message; disableIfNoHandler disables items nobody answers for.
  virtual void OnIdleUpdateCmdUI(bool disableIfNoHandler) = 0;
};

}  // namespace platform
