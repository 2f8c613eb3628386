#pragma once
// Type-to-filter for a drop-down list: while its list is open, what the user types narrows
// the list to the entries that contain it.

#include <QObject>
#include <QString>

class QComboBox;

namespace platform {

/// Watches combo's open list: printable keys add to the filter text, Backspace takes the
/// last character off, Esc clears a filter (a second Esc closes the list as usual). Only
/// entries whose text or detail contains the filter text, ignoring case (Cyrillic and Latin
/// alike), stay visible; the highlighted entry moves to the first of them. The entries themselves,
/// their indexes and item data never change, and closing the list shows them all again.
class ComboTypeFilter : public QObject {
 public:
  /// Installs itself on combo's list view and popup; owned by combo.
  explicit ComboTypeFilter(QComboBox* combo);

  /// Puts itself in front of the filters the combo box installed on its list since, so that
  /// it sees the keys first; the combo box calls it whenever it opens the list.
  void Reinstall();

  /// The filter text typed since the list opened.
  const QString& Text() const { return m_text; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QComboBox* m_combo;
  QString m_text;
};

}  // namespace platform
