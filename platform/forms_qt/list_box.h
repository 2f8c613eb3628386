#pragma once
// A list box of text items, read through a model rather than one widget per item.

#include <QListView>
#include <QStringListModel>
#include <functional>

namespace platform {

/// A single-selection list of texts with a fixed item height. onSelectionChange runs whenever
/// the selected item changes, by mouse or keyboard (not when the program clears the list).
class ListBox : public QListView {
 public:
  explicit ListBox(QWidget* parent = nullptr);

  void Clear();
  void AddItem(const QString& text);
  void SetItems(const QStringList& texts);
  int Count() const;
  QString Item(int index) const;
  /// The selected position, or −1 when nothing is selected.
  int ItemIndex() const;
  void SetItemIndex(int index);

  void SetItemHeight(int pixels);
  int ItemHeight() const { return m_itemHeight; }
  void SetBackground(const QColor& colour);

  std::function<void()> onSelectionChange;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QStringListModel m_model;
  int m_itemHeight = 16;
  bool m_quiet = false;
};

}  // namespace platform
