// The window's commands beyond its buttons: keys, the grid's context menu, copying the
// selected runners, printing the group and the about box.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "platform/dialogs_qt/message_box.h"
#include "platform/forms_qt/string_grid.h"
#include "platform/print_qt/print_preview.h"
#include "platform/text_qt/qt_text.h"
#include "tableviewer/core/cell_colours.h"
#include "tableviewer/core/grid_transfer.h"
#include "tableviewer/export/excel_export.h"
#include "tableviewer/core/grid_contents.h"
#include "tableviewer/form_qt/tform1.h"
#include "tableviewer/form_qt/grid_drawing.h"

namespace tavrino {
namespace {

// Gives the window its keyboard commands and the grid's context menu, and carries out copying,
// printing and the about box. CreateCommands builds the actions once and connects each to a form
// method; UpdateGroupCommands then enables those that need a group on show. Copying and printing
// both read m_shownGrid and decode its texts with TextEncoding. Printing hands a callback to the
// preview, and that callback lays out the pages through PaintGridPages.
const char kAboutCaption[] = "О программе Tavrino";
const char kAboutText[] =
    "Tavrino — таблица сплитов соревнований по ориентированию.\n\n"
    "Откройте файл результатов QLX и выберите группу: для каждого участника видны времена "
    "перегонов (верхняя строка) и время с начала дистанции (нижняя строка), за каждым временем — "
    "место в группе. Лучшее время выделено красным, второе и третье — зелёным; перегон, "
    "пройденный более чем в 1,3 раза медленнее лучшего, — на красном фоне. Участники без "
    "результата (сход, снятие) стоят в конце без мест.\n\n"
    "Ctrl+O — открыть файл\n"
    "Ctrl+C — копировать выделенных участников\n"
    "Ctrl+P — печать группы\n"
    "Ctrl+Q — выход\n"
    "F1 — эта справка";

// Adding the action to the owner is what makes its shortcut work while the window is active, even
// for an action that stands in no menu. The owner is also its QObject parent and deletes it.
QAction* MakeAction(QWidget* owner, const char* objectName, const char* text, const QKeySequence& keys) {
  auto* action = new QAction(QString::fromUtf8(text), owner);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  owner->addAction(action);
  return action;
}

// The grid on as many pages as it takes, scaled to one page wide, the header row at the top
// of every page and the headings above it on the first. Painted directly rather than laid out
// as a document: a group of thousands of runners is printed in moments.
void PaintGridPages(QPainter& painter, const QRect& page, const GridContents& grid, const QStringList& headings,
                    platform::TextEncoding encoding) {
  // Page breaks need newPage(), which only a paged device offers; on any other device nothing is
  // painted.
  auto* printer = dynamic_cast<QPagedPaintDevice*>(painter.device());
  if (!printer) return;
  const QFont font(QStringLiteral("DejaVu Sans"), 8);
  QFont bold = font;
  bold.setBold(true);
  painter.setFont(font);
  // Measured for the painter's device, so widths and heights are in the printer's dots, not the
  // screen's.
  const QFontMetrics metrics(font, painter.device());
  const int padding = metrics.averageCharWidth();
  const int rowHeight = metrics.height() * 13 / 10;

  // Column widths as the window sizes them: the widest name, and the widest time with a
  // place of as many digits as there are runners.
  const QString widestTime = WidestTimeCellText(std::max((grid.rowCount - 1) / 2, 0));
  // Each runner takes two rows below the header, so 41 rows mean 20 runners, and the place in the
  // sample text is sized for that number.
  std::vector<int> widths(static_cast<std::size_t>(grid.columnCount),
                          metrics.horizontalAdvance(widestTime) + 2 * padding);
  // Column 0 is sized by its texts alone, replacing the time width set above.
  if (!widths.empty()) {
    int widest = 0;
    for (int row = 0; row < grid.rowCount; ++row)
      widest = std::max(widest, metrics.horizontalAdvance(platform::FromShownText(grid.Text(0, row), encoding)));
    widths[0] = widest + 2 * padding;
  }
  // A header text may be wider than any time, so these columns grow to fit it but never shrink.
  for (int column = 2; column < grid.columnCount; ++column) {
    widths[static_cast<std::size_t>(column)] =
        std::max(widths[static_cast<std::size_t>(column)],
                 metrics.horizontalAdvance(platform::FromShownText(grid.Text(column, 0), encoding)) + 2 * padding);
  }
  int total = 0;
  for (int width : widths) total += width;
  // Only shrinks: a narrow grid keeps its natural size. With columns totalling 4000 on a page 2000
  // wide the scale is 0.5, and a page 1400 high then holds 2800 units. After painter.scale every
  // coordinate is in these larger units, which is why the page's width and height are divided by
  // scale.
  const double scale = total > page.width() ? static_cast<double>(page.width()) / total : 1.0;
  painter.scale(scale, scale);
  const int pageHeight = static_cast<int>(page.height() / scale);

  int y = 0;
  painter.setFont(bold);
  for (const QString& heading : headings) {
    painter.drawText(QRect(0, y, static_cast<int>(page.width() / scale), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     heading);
    y += rowHeight;
  }
  y += rowHeight / 2;
  // Paints one row at the current y and moves y down by a row, so calls must follow the order on
  // paper. The header row is bold and keeps the plain background.
  const auto paintRow = [&](int row) {
    int x = 0;
    painter.setFont(row == 0 ? bold : font);
    for (int column = 0; column < grid.columnCount; ++column) {
      const QRect cell(x, y, widths[static_cast<std::size_t>(column)], rowHeight);
      QColor text = Qt::black;
      if (row > 0 && column >= 2) {
        // Colours follow the place alone; the selection on screen does not show in print.
        const tavrino::CellColours colours =
            tavrino::ChooseCellColours(grid.Place(column, row), tavrino::CellSelection::kNotSelected);
        painter.fillRect(cell, ToQColor(colours.background));
        text = ToQColor(colours.text);
      }
      // The frame is drawn after the fill, which would otherwise cover it.
      painter.setPen(Qt::gray);
      painter.drawRect(cell);
      painter.setPen(text);
      const Qt::Alignment alignment = column == 0 || row == 0 ? Qt::AlignLeft : Qt::AlignRight;
      painter.drawText(cell.adjusted(padding, 0, -padding, 0), alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                       platform::FromShownText(grid.Text(column, row), encoding));
      x += cell.width();
    }
    y += rowHeight;
  };
  paintRow(0);
  for (int row = 1; row < grid.rowCount; ++row) {
    // A runner's two rows stay on one page.
    if (row % 2 == 1 && y + 2 * rowHeight > pageHeight) {
      // Tested only at a runner's first row, which is odd. With rows 26 high and a page of 1000, a
      // runner at y = 910 ends at 962 and fits; the next, at 962, would end at 1014 and starts a
      // new page. The painter keeps its scale across newPage(), so only y is reset and the header
      // repeated.
      printer->newPage();
      y = 0;
      paintRow(0);
    }
    paintRow(row);
  }
}

}  // namespace

// Call it after StringGrid is created, since the menu handler is set on the grid and its
// visibility is read at the end.
void TForm1::CreateCommands() {
  QAction* open = MakeAction(this, "OpenAction", "Загрузка QLX файла…", QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] { OpenButtonClick(); });
  QAction* quit = MakeAction(this, "QuitAction", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, [this] { ExitButtonClick(); });
  QAction* help = MakeAction(this, "HelpAction", "О программе", QKeySequence::HelpContents);
  connect(help, &QAction::triggered, this, [this] { ShowAbout(); });

  m_copyAction = MakeAction(this, "CopyAction", "&Копировать", QKeySequence::Copy);
  connect(m_copyAction, &QAction::triggered, this, [this] { CopySelectedRunners(); });
  // Made without MakeAction, so it has no shortcut and is reached through the menu.
  m_exportAction = new QAction(QString::fromUtf8("&Экспорт в Excel"), this);
  m_exportAction->setObjectName("ExportAction");
  connect(m_exportAction, &QAction::triggered, this, [this] { ExcelButtonClick(); });
  m_printAction = MakeAction(this, "PrintAction", "&Печать…", QKeySequence::Print);
  connect(m_printAction, &QAction::triggered, this, [this] { PrintGroup(); });
  m_webPageAction =
      MakeAction(this, "WebPageAction", "Сохранить как веб-страницу…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(m_webPageAction, &QAction::triggered, this, [this] { SaveWebPage(); });

  GridMenu = new QMenu(this);
  GridMenu->setObjectName("GridMenu");
  // The menu shares the actions with the shortcuts, so disabling one turns off both.
  GridMenu->addAction(m_copyAction);
  GridMenu->addAction(m_exportAction);
  GridMenu->addAction(m_webPageAction);
  GridMenu->addSeparator();
  GridMenu->addAction(m_printAction);
  StringGrid->onContextMenu = [this](const QPoint& place) { GridMenu->popup(place); };
  UpdateGroupCommands();
}

// Call it whenever m_shownGroup or the grid's visibility changes. isHidden() tells whether the
// grid itself was hidden, so a window not yet on screen does not count as hidden.
void TForm1::UpdateGroupCommands() {
  const bool shown = m_shownGroup >= 0 && !StringGrid->isHidden();
  for (QAction* action : {m_copyAction, m_exportAction, m_webPageAction, m_printAction}) action->setEnabled(shown);
}

// Rows are raised to at least 1 so that the header never counts as a runner, then widened to whole
// runners, first row to last.
std::pair<int, int> TForm1::SelectedRunnerRows() const {
  const platform::GridRect selection = StringGrid->Selection();
  return {tavrino::RunnerRowPair(std::max(selection.top, 1)).first,
          tavrino::RunnerRowPair(std::max(selection.bottom, 1)).second};
}

// A grid with only its header has no runner to copy, and the clipboard keeps its contents.
void TForm1::CopySelectedRunners() {
  if (m_shownGroup < 0 || m_shownGrid->rowCount < 2) return;
  const auto [first, last] = SelectedRunnerRows();
  auto* data = new QMimeData;
  data->setText(platform::FromText(tavrino::GridRowsAsText(*m_shownGrid, first, last), TextEncoding));
  data->setHtml(QString::fromUtf8(tavrino::GridRowsAsHtml(*m_shownGrid, first, last, TextEncoding)));
  // The clipboard takes ownership of data, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(data);
}

void TForm1::PrintGroup() {
  if (m_shownGroup < 0) return;
  const tavrino::GroupInfo* group = SelectedGroup();
  QStringList headings = {platform::FromShownText(EventTitle, TextEncoding)};
  // The list may have no selection while a group is still shown; the heading is then the event
  // title alone.
  if (group) headings << platform::FromShownText(tavrino::GroupHeading(*group), TextEncoding);
  // The callback shares ownership of this grid and copies the headings and encoding, so it does
  // not depend on the form's members when pages are painted.
  const std::shared_ptr<const GridContents> grid = m_shownGrid;
  platform::PrintWithPreview(this, headings.join(QStringLiteral(" - ")),
                             [grid, headings, encoding = TextEncoding](QPainter& painter, const QRect& page) {
                               PaintGridPages(painter, page, *grid, headings, encoding);
                             });
}

void TForm1::ShowAbout() {
  platform::ShowMessageBox(this, QString::fromUtf8(kAboutText), QString::fromUtf8(kAboutCaption),
                           platform::MessageIcon::kInformation);
}

}  // namespace tavrino
