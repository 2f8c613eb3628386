#include "platform/dialogs/combo_box.h"

#include <QCollator>
#include <QAbstractItemView>
#include <QLocale>

namespace platform {

namespace {
constexpr int kItemDataRole = Qt::UserRole + 1;
}

ComboBox::ComboBox(QWidget* parent, bool sorted) : QComboBox(parent), m_sorted(sorted) {
  setEditable(false);
  // A drop-down list keeps whatever it was given; never let Qt add or reorder entries.
  setInsertPolicy(QComboBox::NoInsert);
}

int ComboBox::SortedPosition(const QString& text) const {
  // QComboBox has no sorted mode, and a sorting proxy ignores case-insensitivity,
  // so find the place by binary search with the user's collation.
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  int low = 0;
  int high = count();
  while (low < high) {
    const int middle = (low + high) / 2;
    if (collator.compare(itemText(middle), text) <= 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int ComboBox::AddString(const QString& text) {
  const int selected = currentIndex();
  const int index = m_sorted ? SortedPosition(text) : count();
  insertItem(index, text);
  setItemData(index, QVariant::fromValue<qlonglong>(0), kItemDataRole);
  // Inserting into an empty list makes Qt select the first entry; a list control does not.
  if (selected < 0) setCurrentIndex(-1);
  return index;
}

void ComboBox::ResetContent() { clear(); }

void ComboBox::SetCurSel(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

std::intptr_t ComboBox::GetItemData(int index) const {
  if (index < 0 || index >= count()) return -1;
  return static_cast<std::intptr_t>(itemData(index, kItemDataRole).toLongLong());
}

bool ComboBox::SetItemData(int index, std::intptr_t data) {
  if (index < 0 || index >= count()) return false;
  setItemData(index, QVariant::fromValue<qlonglong>(data), kItemDataRole);
  return true;
}

bool ComboBox::GetDroppedState() const {
  // The list closes itself on Esc or an outside click without calling hidePopup, so ask
  // the popup window rather than keeping a flag.
  const QWidget* popup = view() != nullptr ? view()->window() : nullptr;
  return popup != nullptr && popup != window() && popup->isVisible();
}

}  // namespace platform
