// The hot spots of TForm1: a window with the shown group's legs, pooled over every group of
// the event that runs them, the highest mistake rate first.

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/text_qt/qt_text.h"
#include "tableviewer/core/group_hot_spots.h"
#include "tableviewer/form_qt/tform1.h"

namespace tavrino {

// Opens a window with the shown group's legs and their mistake figures. The action made here leads
// to ShowHotSpots, which takes the figures from ShownHotSpots, has them turned into a text grid
// and copies that into a read-only table. A line explaining an empty table and the clock notes
// follow below when needed. The window does not block the form and holds its own copies of the
// texts, so it keeps its contents when another group is chosen, and each call opens one more.
void TForm1::CreateHotSpotControls() {
  HotSpotAction = new QAction(QCoreApplication::translate("TForm1", "Перегоны группы по ошибкам…"), this);
  HotSpotAction->setObjectName("HotSpotAction");
  HotSpotAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  HotSpotAction->setToolTip(QCoreApplication::translate(
      "TForm1", "Перегоны группы по доле участников, ошибившихся на них (по всем группам с этим перегоном)"));
  // A QAction's shortcut works only once the action belongs to a widget.
  addAction(HotSpotAction);
  connect(HotSpotAction, &QAction::triggered, this, [this] { ShowHotSpots(); });
}

std::vector<analysis::HotSpot> TForm1::ShownHotSpots() const {
  if (m_shownGroup < 0 || m_shownGroup >= static_cast<int>(GroupTables.size())) return {};
  // All groups are passed along with the index, because a leg's figures are pooled over the other
  // groups that run it.
  return GroupHotSpots({Groups, GroupTables, ControlCodes}, static_cast<std::size_t>(m_shownGroup));
}

void TForm1::ShowHotSpots() {
  const tavrino::GroupInfo* group = SelectedGroup();
  if (!group || m_shownGroup < 0) return;
  const GridContents grid = FillHotSpotGrid(ShownHotSpots(), TextEncoding);
  auto* dialog = new QDialog(this);
  dialog->setObjectName("HotSpotWindow");
  // Without this, each closed window would live on as a child of the form until the form itself is
  // destroyed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(
      QCoreApplication::translate("TForm1", "Перегоны: %1").arg(platform::FromText(group->GroupName, TextEncoding)));
  // Row 0 of the grid holds the headings, so the table has one row fewer: 6 grid rows make 5 table
  // rows, and grid row 1 becomes table row 0.
  auto* table = new QTableWidget(grid.rowCount - 1, grid.columnCount, dialog);
  table->setObjectName("HotSpotTable");
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  for (int column = 0; column < grid.columnCount; ++column) {
    table->setHorizontalHeaderItem(column,
                                   new QTableWidgetItem(platform::FromText(grid.Text(column, 0), TextEncoding)));
    for (int row = 1; row < grid.rowCount; ++row) {
      auto* item = new QTableWidgetItem(platform::FromText(grid.Text(column, row), TextEncoding));
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item.
      table->setItem(row - 1, column, item);
    }
  }
  // Comes after the filling, since the widths are measured from the cells' texts.
  table->resizeColumnsToContents();
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(table);
  // An empty table alone would look like a failure: say why it is empty.
  if (table->rowCount() == 0) {
    auto* none = new QLabel(QCoreApplication::translate("TForm1",
                                                        "Ни на одном перегоне потери не оценены: в файле слишком "
                                                        "мало известных времён перегонов."),
                            dialog);
    none->setObjectName("NoHotSpots");
    none->setWordWrap(true);
    layout->addWidget(none);
  }
  // The group's controls whose clock looks off, as notes below the legs; never corrected.
  QStringList notes;
  const GroupTable& shown = GroupTables[static_cast<std::size_t>(m_shownGroup)];
  // The group name is converted to UTF-8 first, as the finished notes are read as UTF-8 below.
  // ControlCodes may have fewer entries than there are groups; a group beyond its end gets an
  // empty list of codes.
  for (const std::string& note :
       ClockNotes(shown, platform::ToUtf8(group->GroupName, TextEncoding), formats::NoteLanguage::kRussian,
                  static_cast<std::size_t>(m_shownGroup) < ControlCodes.size()
                      ? ControlCodes[static_cast<std::size_t>(m_shownGroup)]
                      : std::vector<std::string>{})) {
    notes << QString::fromStdString(note);
  }
  if (!notes.isEmpty()) {
    auto* label = new QLabel(notes.join(QLatin1Char('\n')), dialog);
    label->setObjectName("ClockNotes");
    layout->addWidget(label);
  }
  dialog->resize(560, 420);
  dialog->show();
}

}  // namespace tavrino
