#include "platform/forms_qt/list_box.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QStyledItemDelegate>

namespace platform {
namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(const ListBox* owner) : QStyledItemDelegate(const_cast<ListBox*>(owner)), m_owner(owner) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_owner->ItemHeight()};
  }
  // An item cut by the list's width shows its whole text as a tooltip; others show none.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    if (option.fontMetrics.horizontalAdvance(text) + 6 > view->viewport()->width()) {
      QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    } else {
      QToolTip::hideText();
    }
    return true;
  }

 private:
  const ListBox* m_owner;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent) {
  setModel(&m_model);
  setItemDelegate(new FixedHeightDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  // Selection, not the current item: the view moves its current item on its own when it
  // gets the focus, which picks nothing.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!m_quiet && onSelectionChange) onSelectionChange();
  });
}

void ListBox::Clear() {
  m_quiet = true;
  m_model.setStringList({});
  m_quiet = false;
}

void ListBox::AddItem(const QString& text) {
  m_quiet = true;
  const int row = m_model.rowCount();
  m_model.insertRows(row, 1);
  m_model.setData(m_model.index(row), text);
  m_quiet = false;
}

void ListBox::SetItems(const QStringList& texts) {
  m_quiet = true;
  m_model.setStringList(texts);
  m_quiet = false;
}

int ListBox::Count() const { return m_model.rowCount(); }

QString ListBox::Item(int index) const { return m_model.data(m_model.index(index)).toString(); }

int ListBox::ItemIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) {
    selectionModel()->clear();
    return;
  }
  setCurrentIndex(m_model.index(index));
}

// With nothing selected, the first movement key selects the first item (End the last),
// where the view alone would step past the item it made current without selecting it.
void ListBox::keyPressEvent(QKeyEvent* event) {
  if (ItemIndex() < 0 && Count() > 0) {
    switch (event->key()) {
      case Qt::Key_Down:
      case Qt::Key_Up:
      case Qt::Key_PageDown:
      case Qt::Key_PageUp:
      case Qt::Key_Home: SetItemIndex(0); return;
      case Qt::Key_End: SetItemIndex(Count() - 1); return;
      default: break;
    }
  }
  QListView::keyPressEvent(event);
}

void ListBox::SetItemHeight(int pixels) {
  m_itemHeight = pixels;
  doItemsLayout();
}

void ListBox::SetBackground(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, colour);
  setPalette(palette);
}

}  // namespace platform
