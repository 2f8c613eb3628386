#include "platform/dialogs_qt/combo_box.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "platform/dialogs_qt/combo_list_model.h"
#include "platform/dialogs_qt/combo_type_filter.h"

#include <algorithm>

namespace platform {

namespace {

// The open list's rows: the entry's text, then its detail.
class DetailDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QString detail = index.data(ComboListModel::kDetailRole).toString();
    if (!detail.isEmpty()) option->text += QStringLiteral("    ") + detail;
  }
};

}  // namespace

ComboBox::ComboBox(QWidget* parent, bool sorted)
    : QComboBox(parent),
      m_entries(new ComboListModel(sorted ? ComboListModel::Order::kSorted : ComboListModel::Order::kAsAdded, this)) {
  setEditable(false);
  // A drop-down list keeps whatever it was given; never let Qt add or reorder entries.
  setInsertPolicy(QComboBox::NoInsert);
  // QComboBox has no sorted mode, and its own item model spends about ten microseconds on
  // each entry put into the middle of a list of thousands.
  setModel(m_entries);
  // The sorted lists are the runner pickers, thousands of names long: typing narrows them.
  if (sorted) m_typeFilter = new ComboTypeFilter(this);
}

int ComboBox::AddItem(const QString& text) {
  const int selected = currentIndex();
  const int index = m_entries->Add(text);
  // Inserting into an empty list makes Qt select the first entry; a list control does not.
  if (selected < 0) setCurrentIndex(-1);
  return index;
}

void ComboBox::Clear() { m_entries->Clear(); }

void ComboBox::SetCurrentIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

QString ComboBox::ItemText(int index) const { return m_entries->Text(index); }

std::intptr_t ComboBox::ItemData(int index) const { return m_entries->ItemData(index); }

bool ComboBox::SetItemData(int index, std::intptr_t data) { return m_entries->SetItemData(index, data); }

bool ComboBox::SetItemDetail(int index, const QString& detail) {
  if (!m_entries->SetDetail(index, detail)) return false;
  // The details need a list as wide as its rows; the plain delegate otherwise.
  if (!detail.isEmpty() && dynamic_cast<DetailDelegate*>(view()->itemDelegate()) == nullptr) {
    view()->setItemDelegate(new DetailDelegate(view()));
  }
  return true;
}

QString ComboBox::ItemDetail(int index) const {
  return m_entries->data(m_entries->index(index), ComboListModel::kDetailRole).toString();
}

bool ComboBox::SetItemSwatch(int index, const QColor& colour) {
  if (!colour.isValid()) return m_entries->SetIcon(index, QIcon());
  if (m_swatch.isNull() || colour != m_swatchColour) {
    const int side = std::max(8, fontMetrics().height() - 4);
    QPixmap square(side, side);
    square.fill(colour);
    m_swatch = QIcon(square);
    m_swatchColour = colour;
  }
  return m_entries->SetIcon(index, m_swatch);
}

void ComboBox::showPopup() {
  // A list with details is as wide as its widest row, never narrower than the box.
  if (dynamic_cast<DetailDelegate*>(view()->itemDelegate()) != nullptr) {
    view()->setMinimumWidth(std::max(width(), view()->sizeHintForColumn(0) + 24));
  }
  QComboBox::showPopup();
  if (m_typeFilter != nullptr) m_typeFilter->Reinstall();
}

bool ComboBox::IsDroppedDown() const {
  // The list closes itself on Esc or an outside click without calling hidePopup, so ask
  // the popup window rather than keeping a flag.
  const QWidget* popup = view() != nullptr ? view()->window() : nullptr;
  return popup != nullptr && popup != window() && popup->isVisible();
}

}  // namespace platform
