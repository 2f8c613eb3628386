#include "platform/dialogs_qt/combo_list_model.h"

#include <QLocale>
#include <algorithm>

namespace platform {

ComboListModel::ComboListModel(Order order, QObject* parent) : QAbstractListModel(parent), m_order(order) {}

int ComboListModel::SortedRow(const QString& text) const {
  // Past every entry that sorts before or equal to the new one, so equal texts keep the
  // order in which they were added. (Collation keys would save little here, and with the
  // C locale they ignore the case-insensitivity that compare keeps.)
  const auto place = std::upper_bound(m_rows.begin(), m_rows.end(), text, [this](const QString& t, const Entry* entry) {
    return m_collator->compare(t, entry->text) < 0;
  });
  return static_cast<int>(place - m_rows.begin());
}

int ComboListModel::Add(const QString& text) {
  int row = static_cast<int>(m_rows.size());
  if (m_order == Order::kSorted) {
    if (!m_collator) {
      m_collator.emplace(QLocale());
      m_collator->setCaseSensitivity(Qt::CaseInsensitive);
    }
    row = SortedRow(text);
  }
  beginInsertRows(QModelIndex(), row, row);
  m_entries.push_back(Entry{text, 0, {}, {}});
  m_rows.insert(m_rows.begin() + row, &m_entries.back());
  endInsertRows();
  return row;
}

void ComboListModel::Clear() {
  beginResetModel();
  m_rows.clear();
  m_entries.clear();
  m_collator.reset();
  endResetModel();
}

QString ComboListModel::Text(int row) const { return HasRow(row) ? m_rows[static_cast<size_t>(row)]->text : QString(); }

std::intptr_t ComboListModel::ItemData(int row) const {
  return HasRow(row) ? m_rows[static_cast<size_t>(row)]->data : -1;
}

bool ComboListModel::SetItemData(int row, std::intptr_t data) {
  if (!HasRow(row)) return false;
  m_rows[static_cast<size_t>(row)]->data = data;
  const QModelIndex changed = index(row);
  emit dataChanged(changed, changed, {kItemDataRole});
  return true;
}

bool ComboListModel::SetDetail(int row, const QString& detail) {
  if (!HasRow(row)) return false;
  m_rows[static_cast<size_t>(row)]->detail = detail;
  const QModelIndex changed = index(row);
  emit dataChanged(changed, changed, {kDetailRole});
  return true;
}

bool ComboListModel::SetIcon(int row, const QIcon& icon) {
  if (!HasRow(row)) return false;
  m_rows[static_cast<size_t>(row)]->icon = icon;
  const QModelIndex changed = index(row);
  emit dataChanged(changed, changed, {Qt::DecorationRole});
  return true;
}

int ComboListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ComboListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.parent().isValid() || !HasRow(index.row())) return {};
  const Entry& entry = *m_rows[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:  // the whole text of an entry the list cuts off
      return entry.text;
    case kItemDataRole: return QVariant::fromValue<qlonglong>(entry.data);
    case kDetailRole: return entry.detail;
    case Qt::DecorationRole: return entry.icon.isNull() ? QVariant() : QVariant(entry.icon);
    default: return {};
  }
}

bool ComboListModel::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || count <= 0 || row < 0 || count > static_cast<int>(m_rows.size()) - row) return false;
  // The removed entries' storage goes at the next Clear; nothing of ours removes single
  // rows, this serves QComboBox::clear and removeItem.
  beginRemoveRows(QModelIndex(), row, row + count - 1);
  m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
  endRemoveRows();
  return true;
}

}  // namespace platform
