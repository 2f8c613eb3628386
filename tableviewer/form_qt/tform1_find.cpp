// Sorting the shown group by a header click, finding a runner in any group (Ctrl+F),
// marking a club's runners, and the file's notes.

#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "platform/dialogs_qt/message_box.h"
#include "platform/forms_qt/label.h"
#include "platform/forms_qt/list_box.h"
#include "platform/forms_qt/panel.h"
#include "platform/forms_qt/string_grid.h"
#include "platform/text_qt/qt_text.h"
#include "tableviewer/core/group_grid.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/form_qt/tform1.h"

namespace tavrino {

namespace {

// Drives the search field, sorting by header click, club marking and the notes box. m_order ties
// most of it together: it maps a runner's displayed position to a row of the group's table. A
// search looks its table row up there, the selection is read back through it, and a header click
// rebuilds it in RefillShownGroup. The grid has one header row and then two rows for each runner,
// so position p stands at rows 2p + 1 and 2p + 2. m_lastFound carries a search from one Enter to
// the next.
const QColor kNotFound(255, 200, 200);

}  // namespace

void TForm1::CreateFindControls() {
  FindEdit = new QLineEdit(Panel1);
  FindEdit->setObjectName("FindEdit");
  FindEdit->setGeometry(8, 9, 180, 28);
  FindEdit->setPlaceholderText(QCoreApplication::translate("TForm1", "Найти участника или клуб"));
  FindEdit->hide();
  connect(FindEdit, &QLineEdit::returnPressed, this, [this] { FindNextRunner(); });
  connect(FindEdit, &QLineEdit::textEdited, this, [this] {
    // The last hit belonged to the old text. textEdited fires for the user's typing only, not for
    // setText.
    m_lastFound.reset();
    FindEdit->setPalette(palette());
  });
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] { FindShortcut(); });
  // With WidgetShortcut, Escape hides the field only while the field itself has the focus;
  // elsewhere in the window the key is left alone.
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
  // The typed text is converted to the file's encoding before it is compared with the tables.
  const std::optional<tavrino::RunnerPosition> found = tavrino::FindRunner(
      GroupTables, platform::FromUtf8(FindEdit->text().toStdString(), TextEncoding), m_lastFound, TextEncoding);
  QPalette colours = palette();
  // A miss returns before m_lastFound changes, so the previous hit and the grid's selection stay
  // as they were.
  if (!found) {
    colours.setColor(QPalette::Base, kNotFound);
    FindEdit->setPalette(colours);
    return;
  }
  FindEdit->setPalette(colours);
  m_lastFound = found;
  // m_shownGroup is read again after SetItemIndex, so the click handler is called by hand only if
  // the group has not changed by then.
  if (found->group != m_shownGroup || !StringGrid->isVisible()) {
    GrListBox->SetItemIndex(found->group);
    if (m_shownGroup != found->group) GrListBoxClick();
  }
  // found->row counts in the table, not on the screen, so it is looked up in the current order.
  // Position 3 gives rows 7 and 8.
  const auto position = std::find(m_order.begin(), m_order.end(), found->row);
  if (position == m_order.end()) return;
  const int first = 2 * static_cast<int>(position - m_order.begin()) + 1;
  StringGrid->SetSelection({2, first, StringGrid->ColCount() - 1, first + 1});
  StringGrid->SetTopRow(first);
  // The focus returns to the field so that the next Enter searches on.
  FindEdit->setFocus();
}

// Column 0 restores the file's order and column 1 the default sort. Later columns depend on the
// view: column 4 is leg index 2 among the times, but leg index 1 among the losses.
void TForm1::StringGridHeaderClick(int column) {
  if (m_shownGroup < 0 || m_shownGroup >= static_cast<int>(GroupTables.size())) return;
  // The losses view has the total-loss column before the legs.
  const int firstLeg = m_showLosses ? 3 : 2;
  if (column == 0) {
    m_sort = {tavrino::RunnerSort::Key::kFileOrder, 0, false};
  } else if (column == 1) {
    m_sort = {};
  } else if (m_showLosses) {
    // The losses view sorts by the losses it shows: on a leg, or in all (its column 2).
    m_sort = tavrino::SortAfterLossClick(m_sort, column == 2 ? tavrino::kTotalLoss : column - firstLeg);
  } else if (column >= firstLeg) {
    // The time-behind view comes here too. The old sort is passed in because the new one may
    // depend on it.
    m_sort = tavrino::SortAfterLegClick(m_sort, column - firstLeg);
  } else {
    return;
  }
  RefillShownGroup();
}

// Returns table rows in displayed order, or nothing when the selection starts in the header. The
// start is moved to the first row of its pair: a selection of rows 4 to 6 is walked as 3 and 5,
// which are positions 1 and 2.
std::vector<int> TForm1::SelectedTableRows() const {
  std::vector<int> rows;
  const platform::GridRect selection = StringGrid->Selection();
  if (selection.top < 1) return rows;
  for (int row = tavrino::RunnerRowPair(selection.top).first; row <= selection.bottom; row += 2) {
    const std::size_t position = static_cast<std::size_t>((row - 1) / 2);
    if (position < m_order.size()) rows.push_back(m_order[position]);
  }
  return rows;
}

void TForm1::RefillShownGroup() {
  const tavrino::GroupTable& table = GroupTables[static_cast<std::size_t>(m_shownGroup)];
  // Must come before m_order is replaced, because the selected grid rows have a meaning only in
  // the old order.
  const std::vector<int> selected = SelectedTableRows();
  const bool byLoss = m_sort.key == tavrino::RunnerSort::Key::kLoss;
  const analysis::LossAnalysis losses = byLoss ? tavrino::AnalyseGroupTable(table) : analysis::LossAnalysis();
  m_order = tavrino::SortedRunnerOrder(table, m_sort, byLoss ? &losses : nullptr);
  m_shownGrid = std::make_shared<GridContents>(tavrino::FillGroupGrid(table, m_order));
  // The cached losses follow the old order, so they are dropped before the view is shown again.
  m_lossGrid.reset();
  const int left = StringGrid->LeftCol();
  ShowCellsOfView();
  StringGrid->SetLeftCol(left);
  if (StringGrid->RowCount() < 3) return;
  // The runners selected before stay selected, wherever the new order puts them; several
  // are kept as the range from the first to the last of them.
  int first = StringGrid->RowCount();
  // Zero means that no selected runner was found; the first runner is then selected. Runners at
  // positions 1 and 4 give rows 3 to 10, with those between them included.
  int last = 0;
  for (int row : selected) {
    const auto position = std::find(m_order.begin(), m_order.end(), row);
    if (position == m_order.end()) continue;
    const int a = 2 * static_cast<int>(position - m_order.begin()) + 1;
    first = std::min(first, a);
    last = std::max(last, a + 1);
  }
  if (last == 0) {
    first = 1;
    last = 2;
  }
  m_runnerSelection = {2, first, StringGrid->ColCount() - 1, last};
  StringGrid->SetSelection(m_runnerSelection);
  // A selection starting below row 8 keeps two runners visible above it: first = 11 scrolls to row
  // 7, while first = 7 goes to the top itself.
  StringGrid->SetTopRow(std::max(1, first - 4 * (first > 8)));
}

void TForm1::SelectAllRunners() {
  if (m_shownGroup < 0 || StringGrid->RowCount() < 3) return;
  m_runnerSelection = {2, 1, StringGrid->ColCount() - 1, StringGrid->RowCount() - 1};
  StringGrid->SetSelection(m_runnerSelection);
}

// Only the first selected runner's club counts. Marking the same club again removes the mark.
void TForm1::MarkClubOfSelectedRunner() {
  const std::vector<int> rows = SelectedTableRows();
  if (m_shownGroup < 0 || rows.empty()) return;
  const std::string& club = GroupTables[static_cast<std::size_t>(m_shownGroup)].Club(rows.front());
  m_markedClub = club == m_markedClub ? std::string() : club;
  StringGrid->update();
}

void TForm1::ShowNotesButton() {
  if (Notes.empty()) {
    NotesButton->hide();
    return;
  }
  NotesButton->setText(QString::fromStdString(formats::NoteCountText(Notes.size(), formats::NoteLanguage::kRussian)));
  NotesButton->show();
}

void TForm1::NotesButtonClick() {
  if (Notes.empty()) return;
  QStringList lines;
  for (const formats::Note& note : Notes) {
    lines << QStringLiteral("• ") + QString::fromStdString(formats::NoteText(note, formats::NoteLanguage::kRussian));
  }
  platform::ShowMessageBox(
      this,
      QString::fromStdString(formats::NoteCountText(Notes.size(), formats::NoteLanguage::kRussian)) +
          QStringLiteral(":\n\n") + lines.join(QStringLiteral("\n")),
      QStringLiteral("Tavrino"), platform::MessageIcon::kInformation);
}

}  // namespace tavrino
