#pragma once
// A drop-down list with per-entry item data and an optional sorted style.

#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <cstdint>

namespace platform {

class ComboListModel;
class ComboTypeFilter;

/// Drop-down list combo box. Every entry carries an integer item data. With the sorted
/// style an added entry goes to its place in case-insensitive order by the user's
/// locale (the empty text first), whatever the order of adding, and typing while its list
/// is open narrows the list to the entries containing the typed text (ComboTypeFilter).
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr, bool sorted = false);

  /// Adds an entry (at its sorted place, or at the end) and returns its index.
  int AddItem(const QString& text);
  /// Removes every entry.
  void Clear();
  int Count() const { return count(); }
  /// Index of the selected entry, or -1 when none is selected.
  int CurrentIndex() const { return currentIndex(); }
  /// Selects entry index; an index without an entry leaves no selection.
  void SetCurrentIndex(int index);
  /// Item data of entry index, or -1 when index names no entry.
  std::intptr_t ItemData(int index) const;
  /// Sets the item data of entry index; false when index names no entry.
  bool SetItemData(int index, std::intptr_t data);
  /// Text of entry index, empty when there is none.
  QString ItemText(int index) const;
  /// Words the open list shows beside entry index's text (the closed box shows the text
  /// alone); typing filters by them too. False when index names no entry.
  bool SetItemDetail(int index, const QString& detail);
  /// The detail of entry index, empty when there is none.
  QString ItemDetail(int index) const;
  /// A square of colour before entry index's text, in the box and the list; an invalid
  /// colour takes it away. False when index names no entry.
  bool SetItemSwatch(int index, const QColor& colour);
  /// True while the list is open.
  bool IsDroppedDown() const;
  /// Opens the list, with type-to-filter for the sorted style.
  void showPopup() override;

 private:
  ComboListModel* m_entries;                // owned by the combo box as its model
  ComboTypeFilter* m_typeFilter = nullptr;  // owned by the combo box; sorted style only
  QColor m_swatchColour;                    // the colour of m_swatch, made once for every entry
  QIcon m_swatch;
};

}  // namespace platform
