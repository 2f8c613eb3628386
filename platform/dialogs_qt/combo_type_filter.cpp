#include "platform/dialogs_qt/combo_type_filter.h"

#include "platform/dialogs_qt/combo_list_model.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>

namespace platform {

ComboTypeFilter::ComboTypeFilter(QComboBox* combo) : QObject(combo), m_combo(combo) { Reinstall(); }

void ComboTypeFilter::Reinstall() {
  // The filter installed last runs first; the combo box adds its own to the list (Esc,
  // Enter) when it opens it.
  for (QObject* watched : {static_cast<QObject*>(m_combo->view()), static_cast<QObject*>(m_combo->view()->window())}) {
    // Removing a filter that isn't installed does nothing, so the constructor can use the same
    // call.
    watched->removeEventFilter(this);
    watched->installEventFilter(this);
  }
}

bool ComboTypeFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == m_combo->view()->window()) {
    if (!m_text.isEmpty()) {
      m_text.clear();
      Apply();
    }
    // False lets the popup carry on with its own hiding.
    return false;
  }
  if (watched != m_combo->view()) return false;
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // The list closes on Esc before the key arrives unless the key is claimed beforehand.
  if (event->type() == QEvent::ShortcutOverride && key->key() == Qt::Key_Escape && !m_text.isEmpty()) {
    key->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  if (key->key() == Qt::Key_Backspace && !m_text.isEmpty()) {
    m_text.chop(1);
    Apply();
    return true;
  }
  if (key->key() == Qt::Key_Escape && !m_text.isEmpty()) {
    m_text.clear();
    Apply();
    return true;
  }
  // Keys without text, such as the arrows, go on to the list, as do Enter and a Backspace on an
  // empty filter, whose characters aren't printable.
  const QString typed = key->text();
  if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    return false;
  }
  m_text += typed;
  Apply();
  return true;
}

void ComboTypeFilter::Apply() {
  auto* list = qobject_cast<QListView*>(m_combo->view());
  if (list == nullptr) return;
  int first = -1;
  for (int row = 0; row < m_combo->count(); ++row) {
    // By the text or the words beside it (a runner's group, place and result).
    const bool shown =
        m_text.isEmpty() || m_combo->itemText(row).contains(m_text, Qt::CaseInsensitive) ||
        m_combo->itemData(row, ComboListModel::kDetailRole).toString().contains(m_text, Qt::CaseInsensitive);
    list->setRowHidden(row, !shown);
    if (shown && first < 0) first = row;
  }
  const QModelIndex current = list->currentIndex();
  if (first >= 0 && (!current.isValid() || list->isRowHidden(current.row()))) {
    list->setCurrentIndex(m_combo->model()->index(first, m_combo->modelColumn()));
  }
}

}  // namespace platform
