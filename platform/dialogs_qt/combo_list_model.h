#pragma once
// The entries of a combo box, with an item data each, in the order added or sorted.

#include <QAbstractListModel>
#include <QIcon>
#include <QCollator>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

/// The list model behind ComboBox. Every entry is a text with an integer item data. With
/// the sorted style an added entry goes to its place in case-insensitive order by the
/// user's locale, after the entries that compare equal to it; otherwise at the end.
/// Lists of thousands of entries stay quick to fill: the place is found by binary search
/// with one collator, and a move of rows moves pointers only.
class ComboListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum class Order { kAsAdded, kSorted };

  ComboListModel(Order order, QObject* parent);

  /// Adds an entry with item data 0 and returns its row.
  int Add(const QString& text);
  /// Removes every entry.
  void Clear();
  /// The text of row, empty when there is none.
  QString Text(int row) const;
  /// The item data of row, or -1 when row names no entry.
  std::intptr_t ItemData(int row) const;
  /// Sets the item data of row; false when row names no entry.
  bool SetItemData(int row, std::intptr_t data);
  /// Sets the words the open list shows beside row's text (kDetailRole); false when row
  /// names no entry.
  bool SetDetail(int row, const QString& detail);
  /// Sets the icon shown before row's text (Qt::DecorationRole); false when row names no entry.
  bool SetIcon(int row, const QIcon& icon);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  /// The role under which data() answers the item data.
  static constexpr int kItemDataRole = Qt::UserRole + 1;
  /// The role under which data() answers an entry's detail.
  static constexpr int kDetailRole = Qt::UserRole + 2;

 private:
  struct Entry {
    QString text;
    std::intptr_t data = 0;
    QString detail;
    QIcon icon;
  };

  bool HasRow(int row) const { return row >= 0 && row < static_cast<int>(m_rows.size()); }
  int SortedRow(const QString& text) const;

  Order m_order;
  // The user's collation as it was at the first entry since the list was last empty, so
  // that one order holds for the whole list.
  std::optional<QCollator> m_collator;
  // The entries in the order added (a deque, so they never move), and the rows as
  // pointers to them, which an insertion moves with one memmove.
  std::deque<Entry> m_entries;
  std::vector<Entry*> m_rows;
};

}  // namespace platform
