// Sorting the shown group by a header click, and finding a runner in any group (Ctrl+F).

#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include "platform/forms_qt/label.h"
#include "platform/forms_qt/list_box.h"
#include "platform/forms_qt/panel.h"
#include "platform/forms_qt/string_grid.h"
#include "platform/text_qt/qt_text.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/form_qt/tform1.h"

namespace tavrino {

namespace {

// Keeps the order of the grid and the find box in step with the loaded tables. A header click sets
// m_sort, from which RefillShownGroup makes m_order and fills the grid again. A search goes the
// other way: it yields a group and a table row, and m_order tells where that row stands on screen.
// m_lastFound carries the hit from one Enter to the next.
const QColor kNotFound(255, 200, 200);

}  // namespace

void TForm1::CreateFindControls() {
  FindEdit = new QLineEdit(Panel1);
  FindEdit->setObjectName("FindEdit");
  FindEdit->setGeometry(8, 9, 180, 28);
  FindEdit->setPlaceholderText(QCoreApplication::translate("TForm1", "Найти участника"));
  FindEdit->hide();
  connect(FindEdit, &QLineEdit::returnPressed, this, [this] { FindNextRunner(); });
  // Typing starts the search afresh and takes away the colour of a failed one.
  connect(FindEdit, &QLineEdit::textEdited, this, [this] {
    m_lastFound.reset();
    FindEdit->setPalette(palette());
  });
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] { FindShortcut(); });
  // Bound to the box alone, so Escape keeps its usual meaning elsewhere in the window.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), FindEdit, nullptr, nullptr, Qt::WidgetShortcut);
  connect(close, &QShortcut::activated, this, [this] {
    FindEdit->hide();
    if (StringGrid->isVisible()) StringGrid->setFocus();
  });
}

void TForm1::FindShortcut() {
  FindEdit->show();
  FindEdit->raise();
  FindEdit->setFocus();
  FindEdit->selectAll();
}

void TForm1::FindNextRunner() {
  const std::optional<tavrino::RunnerPosition> found = tavrino::FindRunner(
      GroupTables, platform::FromUtf8(FindEdit->text().toStdString(), TextEncoding), m_lastFound, TextEncoding);
  QPalette colours = palette();
  if (!found) {
    colours.setColor(QPalette::Base, kNotFound);
    FindEdit->setPalette(colours);
    return;
  }
  FindEdit->setPalette(colours);
  m_lastFound = found;
  if (found->group != m_shownGroup || !StringGrid->isVisible()) {
    GrListBox->SetItemIndex(found->group);
    if (m_shownGroup != found->group) GrListBoxClick();
  }
  // m_order belongs to the shown group, so the group has to be switched before this lookup.
  const auto position = std::find(m_order.begin(), m_order.end(), found->row);
  if (position == m_order.end()) return;
  // Place 3 in the order, counted from 0, gives rows 7 and 8, as row 0 is the header.
  const int first = 2 * static_cast<int>(position - m_order.begin()) + 1;
  StringGrid->SetSelection({2, first, StringGrid->ColCount() - 1, first + 1});
  StringGrid->SetTopRow(first);
  FindEdit->setFocus();
}

void TForm1::StringGridHeaderClick(int column) {
  if (m_shownGroup < 0 || m_shownGroup >= static_cast<int>(GroupTables.size())) return;
  // The losses view has the total-loss column before the legs.
  const int firstLeg = m_showLosses ? 3 : 2;
  if (column == 0) {
    m_sort = {tavrino::RunnerSort::Key::kFileOrder, 0, false};
  } else if (column == 1) {
    m_sort = {};
  } else if (column >= firstLeg) {
    // Leg 2 is column 4 among times but column 5 among losses; subtracting firstLeg gives the same
    // leg in both views.
    m_sort = tavrino::SortAfterLegClick(m_sort, column - firstLeg);
  } else {
    return;
  }
  RefillShownGroup();
}

void TForm1::RefillShownGroup() {
  const tavrino::GroupTable& table = GroupTables[static_cast<std::size_t>(m_shownGroup)];
  m_order = tavrino::SortedRunnerOrder(table, m_sort);
  m_shownGrid = std::make_shared<GridContents>(tavrino::FillGroupGrid(table, m_order));
  // Still in the old order, so it is dropped before ShowCellsOfView can use it.
  m_lossGrid.reset();
  const int left = StringGrid->LeftCol();
  ShowCellsOfView();
  StringGrid->SetLeftCol(left);
  StringGrid->SetTopRow(1);
  if (StringGrid->RowCount() >= 3) StringGrid->SetSelection({2, 1, StringGrid->ColCount() - 1, 2});
}

}  // namespace tavrino
