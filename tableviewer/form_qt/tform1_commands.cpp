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
#include "tableviewer/core/group_grid.h"
#include "tableviewer/form_qt/tform1.h"
#include "tableviewer/form_qt/grid_drawing.h"

namespace tavrino {
namespace {

const char kAboutCaption[] = "О программе Tavrino";
const char kAboutText[] =
    "Tavrino — таблица сплитов соревнований по ориентированию.\n\n"
    "Откройте файл результатов (QLX, IOF XML 3.0 или 2.0.3, CSV OE/OS) и выберите группу: для "
    "каждого участника видны времена перегонов (верхняя строка) и время с начала дистанции "
    "(нижняя строка), за каждым временем — место в группе; под фамилией — клуб, если файл его "
    "называет. Лучшее время выделено красным, второе и третье — зелёным; перегон, пройденный "
    "более чем в 1,3 раза медленнее лучшего, — на красном фоне. Перегон без времени места не "
    "получает. Участники без результата стоят в конце без мест, с отметкой в графе результата "
    "(«п.п.», «сошёл», «дискв.», «н/с»; «в/к» — вне конкурса).\n\n"
    "Кнопка «Потери» показывает оценку времени, потерянного на ошибках, кнопка «Отставание» — "
    "отставание от лучшего времени перегона и от лидера на каждом КП. Щелчок по заголовку "
    "столбца сортирует участников (повторный — в обратном порядке; фамилия — порядок файла, "
    "результат — по местам); в потерях — по потерям.\n\n"
    "Ctrl+O — открыть файл\n"
    "Ctrl+F — найти участника или клуб во всех группах (Enter — следующий)\n"
    "Shift+щелчок, Ctrl+щелчок, Ctrl+A — выделить нескольких участников\n"
    "Ctrl+C — копировать выделенных участников\n"
    "Ctrl+M — отметить клуб выделенного участника во всех группах\n"
    "Ctrl+P — печать группы; Ctrl+Shift+P — печать всех групп\n"
    "Ctrl+E — экспорт всех групп в одну книгу Excel\n"
    "Alt+П, Alt+Т — потери, отставание\n"
    "Ctrl+Q — выход\n"
    "F1 — эта справка";

QAction* MakeAction(QWidget* owner, const char* objectName, const char* text, const QKeySequence& keys) {
  auto* action = new QAction(QString::fromUtf8(text), owner);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  owner->addAction(action);
  return action;
}

// One group as printed: its cells and the lines of its page header.
struct PrintedGroup {
  std::shared_ptr<const GridContents> grid;
  QString title;        ///< the event
  QString heading;      ///< the group and its course
  bool tenths = false;  ///< its times show tenths of a second
};

// The groups on as many pages as they take, each from a new page, scaled to one page wide,
// with the event, the group and its course above the header row on every page and
// «стр. N из M» below. Painted directly rather than laid out as a document: a group of
// thousands of runners is printed in moments. With paint false nothing is drawn and no page
// is begun: the pages are only counted, so that every page can say how many there are.
int PaintGroupPages(QPainter& painter, const QRect& page, const std::vector<PrintedGroup>& groups,
                    platform::TextEncoding encoding, bool paint, int pageCount) {
  auto* printer = dynamic_cast<QPagedPaintDevice*>(painter.device());
  if (!printer) return 0;
  const QFont font(QStringLiteral("DejaVu Sans"), 8);
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(font, painter.device());
  const int padding = metrics.averageCharWidth();
  const int rowHeight = metrics.height() * 13 / 10;
  int pageNumber = 0;

  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GridContents& grid = *groups[g].grid;
    // Column widths as the window sizes them: the widest name, and the widest time with a
    // place of as many digits as there are runners.
    const QString widestTime = WidestTimeCellText(std::max((grid.rowCount - 1) / 2, 0), groups[g].tenths);
    std::vector<int> widths(static_cast<std::size_t>(grid.columnCount),
                            metrics.horizontalAdvance(widestTime) + 2 * padding);
    if (!widths.empty()) {
      int widest = 0;
      for (int row = 0; row < grid.rowCount; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(platform::FromText(grid.Text(0, row), encoding)));
      widths[0] = widest + 2 * padding;
    }
    for (int column = 2; column < grid.columnCount; ++column) {
      widths[static_cast<std::size_t>(column)] =
          std::max(widths[static_cast<std::size_t>(column)],
                   metrics.horizontalAdvance(platform::FromText(grid.Text(column, 0), encoding)) + 2 * padding);
    }
    int total = 0;
    for (int width : widths) total += width;
    const double scale = total > page.width() ? static_cast<double>(page.width()) / total : 1.0;
    painter.save();
    painter.scale(scale, scale);
    const int pageWidth = static_cast<int>(page.width() / scale);
    const int pageHeight = static_cast<int>(page.height() / scale);
    // Two heading lines above, one page-number line below.
    const int bodyEnd = pageHeight - rowHeight;

    int y = 0;
    const auto startPage = [&] {
      if (pageNumber > 0 && paint) printer->newPage();
      ++pageNumber;
      y = 0;
      if (!paint) {
        y = 3 * rowHeight;
        return;
      }
      painter.setFont(bold);
      painter.setPen(Qt::black);
      painter.drawText(QRect(0, y, pageWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, groups[g].title);
      y += rowHeight;
      painter.drawText(QRect(0, y, pageWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, groups[g].heading);
      y += rowHeight;
      painter.setFont(font);
      painter.drawText(QRect(0, bodyEnd, pageWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("стр. %1 из %2").arg(pageNumber).arg(pageCount));
      y += rowHeight / 2;
    };
    const auto paintRow = [&](int row) {
      if (!paint) {
        y += rowHeight;
        return;
      }
      int x = 0;
      painter.setFont(row == 0 ? bold : font);
      for (int column = 0; column < grid.columnCount; ++column) {
        const QRect cell(x, y, widths[static_cast<std::size_t>(column)], rowHeight);
        QColor text = Qt::black;
        if (row > 0 && column >= 2) {
          const tavrino::CellColours colours =
              tavrino::ChooseCellColours(grid.Place(column, row), tavrino::CellSelection::kNotSelected);
          painter.fillRect(cell, ToQColor(colours.background));
          text = ToQColor(colours.text);
        }
        painter.setPen(Qt::gray);
        painter.drawRect(cell);
        painter.setPen(text);
        const Qt::Alignment alignment = column == 0 || row == 0 ? Qt::AlignLeft : Qt::AlignRight;
        painter.drawText(cell.adjusted(padding, 0, -padding, 0), alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                         platform::FromText(grid.Text(column, row), encoding));
        x += cell.width();
      }
      y += rowHeight;
    };
    startPage();
    paintRow(0);
    for (int row = 1; row < grid.rowCount; ++row) {
      // A runner's two rows stay on one page.
      if (row % 2 == 1 && y + 2 * rowHeight > bodyEnd) {
        startPage();
        paintRow(0);
      }
      paintRow(row);
    }
    painter.restore();
  }
  return pageNumber;
}

void PrintGroups(QWidget* owner, const QString& documentName, std::vector<PrintedGroup> groups,
                 platform::TextEncoding encoding) {
  platform::PrintWithPreview(owner, documentName,
                             [groups = std::move(groups), encoding](QPainter& painter, const QRect& page) {
                               const int pages = PaintGroupPages(painter, page, groups, encoding, false, 0);
                               PaintGroupPages(painter, page, groups, encoding, true, pages);
                             });
}

}  // namespace

void TForm1::CreateCommands() {
  QAction* open = MakeAction(this, "OpenAction", "Загрузка файла результатов…", QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] { OpenButtonClick(); });
  QAction* quit = MakeAction(this, "QuitAction", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, [this] { ExitButtonClick(); });
  QAction* help = MakeAction(this, "HelpAction", "О программе", QKeySequence::HelpContents);
  connect(help, &QAction::triggered, this, [this] { ShowAbout(); });

  m_copyAction = MakeAction(this, "CopyAction", "&Копировать", QKeySequence::Copy);
  connect(m_copyAction, &QAction::triggered, this, [this] { CopySelectedRunners(); });
  m_exportAction = new QAction(QString::fromUtf8("&Экспорт в Excel"), this);
  m_exportAction->setObjectName("ExportAction");
  connect(m_exportAction, &QAction::triggered, this, [this] { ExcelButtonClick(); });
  m_printAction = MakeAction(this, "PrintAction", "&Печать…", QKeySequence::Print);
  connect(m_printAction, &QAction::triggered, this, [this] { PrintGroup(); });
  m_webPageAction =
      MakeAction(this, "WebPageAction", "Сохранить как веб-страницу…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(m_webPageAction, &QAction::triggered, this, [this] { SaveWebPage(); });
  m_printAllAction =
      MakeAction(this, "PrintAllAction", "Печать &всех групп…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  connect(m_printAllAction, &QAction::triggered, this, [this] { PrintAllGroups(); });
  m_exportAllAction =
      MakeAction(this, "ExportAllAction", "Экспорт все&х групп в Excel…", QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(m_exportAllAction, &QAction::triggered, this, [this] { ExportAllGroups(); });
  m_markClubAction = MakeAction(this, "MarkClubAction", "&Отметить клуб", QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(m_markClubAction, &QAction::triggered, this, [this] { MarkClubOfSelectedRunner(); });
  QAction* selectAll = MakeAction(this, "SelectAllAction", "Выделить всех", QKeySequence::SelectAll);
  connect(selectAll, &QAction::triggered, this, [this] { SelectAllRunners(); });

  GridMenu = new QMenu(this);
  GridMenu->setObjectName("GridMenu");
  GridMenu->addAction(m_copyAction);
  GridMenu->addAction(m_markClubAction);
  GridMenu->addSeparator();
  GridMenu->addAction(m_exportAction);
  GridMenu->addAction(m_webPageAction);
  GridMenu->addAction(m_exportAllAction);
  if (HotSpotAction) GridMenu->addAction(HotSpotAction);
  GridMenu->addSeparator();
  GridMenu->addAction(m_printAction);
  GridMenu->addAction(m_printAllAction);
  StringGrid->onContextMenu = [this](const QPoint& place) { GridMenu->popup(place); };
  UpdateGroupCommands();
}

void TForm1::UpdateGroupCommands() {
  const bool shown = m_shownGroup >= 0 && !StringGrid->isHidden();
  for (QAction* action : {m_copyAction, m_exportAction, m_webPageAction, m_printAction, m_markClubAction})
    action->setEnabled(shown);
  // The whole file can be printed and exported once it is read, a group shown or not.
  for (QAction* action : {m_printAllAction, m_exportAllAction}) action->setEnabled(!GroupTables.empty());
  if (HotSpotAction) HotSpotAction->setEnabled(shown);
}

std::pair<int, int> TForm1::SelectedRunnerRows() const {
  const platform::GridRect selection = StringGrid->Selection();
  return {tavrino::RunnerRowPair(std::max(selection.top, 1)).first,
          tavrino::RunnerRowPair(std::max(selection.bottom, 1)).second};
}

void TForm1::CopySelectedRunners() {
  if (m_shownGroup < 0 || m_shownGrid->rowCount < 2) return;
  const auto [first, last] = SelectedRunnerRows();
  // The runners of the selection and those picked by Ctrl+click, in the order shown.
  std::vector<int> pairs;
  for (int a = 1; a + 1 < m_shownGrid->rowCount; a += 2) {
    if ((a >= first && a <= last) || IsPickedRow(a)) pairs.push_back(a);
  }
  GridContents rows;
  rows.Reset(m_shownGrid->columnCount, 1 + 2 * static_cast<int>(pairs.size()));
  const auto copyRow = [&](int from, int to) {
    for (int column = 0; column < rows.columnCount; ++column) {
      rows.SetText(column, to, m_shownGrid->Text(column, from));
      if (const std::optional<int> place = m_shownGrid->Place(column, from)) rows.SetPlace(column, to, *place);
    }
  };
  copyRow(0, 0);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    copyRow(pairs[i], 2 * static_cast<int>(i) + 1);
    copyRow(pairs[i] + 1, 2 * static_cast<int>(i) + 2);
  }
  const int lastRow = rows.rowCount - 1;
  auto* data = new QMimeData;
  data->setText(platform::FromText(tavrino::GridRowsAsText(rows, 1, lastRow), TextEncoding));
  data->setHtml(QString::fromUtf8(tavrino::GridRowsAsHtml(rows, 1, lastRow, TextEncoding)));
  QApplication::clipboard()->setMimeData(data);
}

QString TForm1::DocumentName(const tavrino::GroupInfo* group) const {
  const QString title = platform::FromText(EventTitle, TextEncoding).trimmed();
  const QString name = group ? platform::FromText(group->GroupName, TextEncoding).trimmed() : QString();
  if (title.isEmpty()) return name;
  return name.isEmpty() ? title : title + QStringLiteral(" - ") + name;
}

void TForm1::PrintGroup() {
  if (m_shownGroup < 0) return;
  const tavrino::GroupInfo* group = SelectedGroup();
  const QString heading = group ? platform::FromText(tavrino::GroupHeading(*group), TextEncoding) : QString();
  // The print dialog names its PDF file after the document, cutting at the last dot: the
  // extension keeps the whole name.
  PrintGroups(this, DocumentName(group) + QStringLiteral(".pdf"),
              {{m_shownGrid, platform::FromText(EventTitle, TextEncoding), heading,
                GroupTables[static_cast<std::size_t>(m_shownGroup)].tenths}},
              TextEncoding);
}

void TForm1::PrintAllGroups() {
  if (GroupTables.empty()) return;
  std::vector<PrintedGroup> groups;
  for (std::size_t g = 0; g < GroupTables.size(); ++g) {
    groups.push_back({std::make_shared<GridContents>(tavrino::FillGroupGrid(GroupTables[g])),
                      platform::FromText(EventTitle, TextEncoding),
                      platform::FromText(tavrino::GroupHeading(Groups[g]), TextEncoding), GroupTables[g].tenths});
  }
  PrintGroups(this, DocumentName(nullptr) + QStringLiteral(".pdf"), std::move(groups), TextEncoding);
}

void TForm1::ShowAbout() {
  platform::ShowMessageBox(this, QString::fromUtf8(kAboutText), QString::fromUtf8(kAboutCaption),
                           platform::MessageIcon::kInformation);
}

}  // namespace tavrino
