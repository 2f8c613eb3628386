#pragma once
// The window's system menu. Linux window managers own the title-bar menu, so the dialog
// offers this one as its context menu (right-click on its background, Alt+Space).

#include <QString>
#include <vector>

namespace platform {

/// System command ids.
enum SystemCommand : int {
  kScSize = 0xF000,
  kScMove = 0xF010,
  kScMinimize = 0xF020,
  kScMaximize = 0xF030,
  kScClose = 0xF060,
  kScRestore = 0xF120,
};

/// The entries of a system menu: the window commands first, then whatever the program
/// appends. An entry with id 0 and no text is a separator.
class SystemMenu {
 public:
  struct Entry {
    int id = 0;
    QString text;  ///< '&' marks the mnemonic
    bool IsSeparator() const { return id == 0 && text.isEmpty(); }
  };

  /// The window commands that this desktop lets a program carry out.
  static SystemMenu Standard(bool canMinimize, bool canMaximize);

  void AppendSeparator();
  void AppendItem(int id, const QString& text);
  const std::vector<Entry>& Entries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace platform
