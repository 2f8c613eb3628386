#include "tableviewer/form_qt/tform1.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/dialogs_qt/file_drop.h"
#include "platform/dialogs_qt/file_open_dialog.h"
#include "platform/dialogs_qt/message_box.h"
#include "platform/text_qt/qt_text.h"
#include "platform/forms_qt/button.h"
#include "platform/forms_qt/label.h"
#include "platform/forms_qt/list_box.h"
#include "platform/forms_qt/panel.h"
#include "platform/forms_qt/picture.h"
#include "platform/forms_qt/splitter.h"
#include "platform/forms_qt/string_grid.h"
#include "tableviewer/core/behind_grid.h"
#include "tableviewer/core/cell_colours.h"
#include "tableviewer/form_qt/grid_drawing.h"
#include "tableviewer/core/loss_grid.h"
#include "tableviewer/core/event_file.h"
#include "tableviewer/core/group_grid.h"

// Qt's macro declares the initialiser in the scope it is used in, so this stays outside
// the namespace.
static void InitTavrinoResources() { Q_INIT_RESOURCE(tavrino); }

namespace tavrino {
namespace {

// Tavrino speaks Russian only: its texts are written in Russian in the source and go
// through Qt's translation system like every other program text.
const char* const kFilter =
    QT_TRANSLATE_NOOP("TForm1",
                      "Файлы результатов (*.qlx *.xml *.csv)|*.qlx;*.xml;*.csv|QLX-файлы|*.qlx|IOF XML (*.xml)|*.xml|"
                      "OE/OS CSV (*.csv)|*.csv|Все файлы|*.*");
const char kCaption[] = "Tavrino";
constexpr int kNameColumnPadding = 6;
constexpr int kTimeColumnPadding = 2;
// The rows of the marked club's runners: a light blue that the red of a slow leg and the
// yellow of the selection stand out from.
const QColor kMarkedClub(205, 228, 255);

// The group list keeps its 81 pixels unless a name would not fit (a forked variant, a relay
// leg): then it widens to the widest name, up to a third of the window, so that no two groups
// look alike behind an ellipsis.
void FitGroupList(platform::Splitter& splitter, const platform::ListBox& list, const QStringList& names,
                  int formWidth) {
  constexpr int kListWidth = 81;
  constexpr int kListPadding = 12;
  int widest = 0;
  for (const QString& name : names) widest = std::max(widest, list.fontMetrics().horizontalAdvance(name));
  const int wanted = std::min(widest + kListPadding, std::max(kListWidth, formWidth / 3));
  const QList<int> sizes = splitter.sizes();
  if (sizes.size() != 2 || wanted <= sizes[0]) return;
  splitter.setSizes({wanted, std::max(0, sizes[0] + sizes[1] - wanted)});
}

// The grid reads its cells from the group's computed contents, converting only the
// cells it paints.
class GridCells : public platform::StringGridCells {
 public:
  GridCells(std::shared_ptr<const GridContents> contents, platform::TextEncoding encoding)
      : m_contents(std::move(contents)), m_encoding(encoding) {}
  int ColumnCount() const override { return m_contents->columnCount; }
  int RowCount() const override { return m_contents->rowCount; }
  QString Text(int column, int row) const override {
    return platform::FromShownText(m_contents->Text(column, row), m_encoding);
  }
  std::optional<int> Place(int column, int row) const override { return m_contents->Place(column, row); }
  QString ToolTip(int column, int row) const override {
    return platform::FromText(m_contents->Tip(column, row), m_encoding);
  }

 private:
  std::shared_ptr<const GridContents> m_contents;
  platform::TextEncoding m_encoding;
};

// The area right of the splitter: the picture fills it, and the grid lies over it.
class GridArea : public QWidget {
 public:
  explicit GridArea(QWidget* parent) : QWidget(parent) {}
  // Both stay null until CreateControls sets them, and a resize may come before that, hence the
  // checks in resizeEvent.
  QWidget* back = nullptr;
  QWidget* front = nullptr;

 protected:
  // Both children get the whole area, so they overlap on purpose. The grid is created after the
  // picture and so lies above it; hiding the grid uncovers the picture.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (back) back->setGeometry(rect());
    if (front) front->setGeometry(rect());
  }
};

}  // namespace

TForm1::TForm1(QWidget* parent)
    : platform::Form(parent), m_shownGrid(std::make_shared<GridContents>()), m_viewGrid(m_shownGrid) {
  InitTavrinoResources();
  setObjectName("Form1");
  setFont(platform::FormFont("MS Sans Serif", 13));
  SetCaption(kCaption);
  SetPlace(191, 214);
  SetFormSize(859, 473);
  SetMinimumFormSize(850, 450);
  CreateControls();
  CreateCommands();
  m_initialDir = QCoreApplication::applicationDirPath();
  new platform::FileDropFilter(this, [this](const QString& path) { LoadChosenFile(path); });
  onFirstShow = [this] { OpenButton->setFocus(); };
  onClose = [this] {
    if (!m_destroyed) {
      m_destroyed = true;
      FormDestroy();
    }
  };
}

// Covers a form that is destroyed without having been closed.
TForm1::~TForm1() {
  if (!m_destroyed) {
    m_destroyed = true;
    FormDestroy();
  }
}

void TForm1::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new platform::Panel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(46);
  layout->addWidget(Panel1);

  Splitter1 = new platform::Splitter(this);
  Splitter1->setObjectName("Splitter1");
  layout->addWidget(Splitter1, 1);

  GrListBox = new platform::ListBox(Splitter1);
  GrListBox->setObjectName("GrListBox");
  QFont bold = font();
  bold.setBold(true);
  GrListBox->setFont(bold);
  GrListBox->SetItemHeight(16);
  GrListBox->SetBackground(palette().color(QPalette::Inactive, QPalette::Window));
  GrListBox->onSelectionChange = [this] { GrListBoxClick(); };

  auto* area = new GridArea(Splitter1);
  Image = new platform::Picture(area);
  Image->setObjectName("Image");
  Image->SetPicture(QPixmap(":/tavrino/map.png"));
  StringGrid = new platform::StringGrid(area);
  StringGrid->setObjectName("StringGrid");
  StringGrid->SetFixed(2, 1);
  StringGrid->SetColor(Qt::white);
  StringGrid->SetFixedColor(palette().color(QPalette::Button));
  StringGrid->onDrawCell = [this](int c, int r, const QRect& rect, unsigned state, QPainter& painter) {
    StringGridDrawCell(c, r, rect, state, painter);
  };
  StringGrid->onMouseDown = [this](Qt::MouseButton button, int c, int r) {
    // Ctrl+click adds a runner to the selection, or takes it out again; on the press alone.
    if (button == Qt::LeftButton && r >= 1 && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
      const std::size_t position = static_cast<std::size_t>((r - 1) / 2);
      if (position < m_order.size()) {
        const int row = m_order[position];
        const auto picked = std::find(m_pickedRows.begin(), m_pickedRows.end(), row);
        if (picked == m_pickedRows.end()) {
          m_pickedRows.push_back(row);
        } else {
          m_pickedRows.erase(picked);
        }
        if (m_runnerSelection.top >= 1 && m_runnerSelection.bottom < StringGrid->RowCount()) {
          StringGrid->SetSelection(m_runnerSelection);
        }
        StringGrid->update();
      }
      return;
    }
    StringGridMouseDown(button, c, r);
    // A press on a column border sizes the column and sorts nothing.
    if (button == Qt::LeftButton && r == 0 && !StringGrid->IsSizingColumn()) StringGridHeaderClick(c);
  };
  StringGrid->onMouseUp = [this](Qt::MouseButton button, int c, int r) { StringGridMouseDown(button, c, r); };
  area->back = Image;
  area->front = StringGrid;
  Splitter1->SetPanes(GrListBox, 81, area);

  ExitButton = new platform::Button(QCoreApplication::translate("TForm1", "В&ыход"), Panel1);
  ExitButton->setObjectName("ExitButton");
  ExitButton->Place(562, 4, 194, 37);
  ExitButton->onClick = [this] { ExitButtonClick(); };

  // The caption names every format the button opens; on two lines it fits the button.
  OpenButton = new platform::Button(QCoreApplication::translate("TForm1", "&Загрузка файла\nрезультатов"), Panel1);
  OpenButton->setObjectName("OpenButton");
  OpenButton->Place(193, 5, 187, 36);
  OpenButton->onClick = [this] { OpenButtonClick(); };

  ExcelButton = new platform::Button(QCoreApplication::translate("TForm1", "&Экспорт в Excel"), Panel1);
  ExcelButton->setObjectName("ExcelButton");
  ExcelButton->Place(380, 4, 181, 37);
  ExcelButton->setEnabled(false);
  ExcelButton->onClick = [this] { ExcelButtonClick(); };

  StaticText = new platform::Label(Panel1);
  StaticText->setObjectName("StaticText");
  StaticText->setGeometry(8, 10, 110, 30);
  StaticText->setFont(platform::FormFont("MS Sans Serif", 23, QFont::Bold));
  QPalette blue = StaticText->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  StaticText->setPalette(blue);
  // A long group line must not cover the buttons right of the label.
  StaticText->SetMaximumTextWidth(OpenButton->x() - StaticText->x() - 4);
  StaticText->lower();
  // One notch of the wheel scrolls one runner: the two rows of a pair.
  StringGrid->SetWheelRows(2);

  CreateLossControls();
  CreateHotSpotControls();
  CreateFindControls();

  // The reader's notes on the file, one line below the grid, hidden when there are none.
  NotesButton = new QPushButton(this);
  NotesButton->setObjectName("NotesButton");
  NotesButton->setFlat(true);
  NotesButton->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 8px; color: #8a4b00;"));
  NotesButton->setToolTip(QCoreApplication::translate("TForm1", "Показать замечания к файлу"));
  connect(NotesButton, &QPushButton::clicked, this, [this] { NotesButtonClick(); });
  layout->addWidget(NotesButton);
  NotesButton->hide();

  StringGrid->hide();
  GrListBox->hide();
  StaticText->hide();
}

void TForm1::ShowNoFile() {
  SetCaption(kCaption);
  NotesButton->hide();
  StringGrid->hide();
  GrListBox->Clear();
  GrListBox->hide();
  StaticText->hide();
}

void TForm1::OpenButtonClick() {
  platform::FileOpenRequest request;
  request.owner = this;
  request.filters = platform::FiltersFromWindowsFilterString(QCoreApplication::translate("TForm1", kFilter));
  request.initialDir = m_initialDir;
  const std::optional<QString> chosen = platform::ChooseOpenFile(request);
  // Cancelling returns before anything is touched, so the file already loaded stays in view.
  if (!chosen) return;
  LoadChosenFile(*chosen);
}

void TForm1::LoadChosenFile(const QString& chosen) {
  SetCaption(kCaption);
  StringGrid->hide();
  m_initialDir = QFileInfo(chosen).absolutePath();
  if (m_saveDir.isEmpty()) m_saveDir = m_initialDir;
  Groups.clear();
  GroupTables.clear();
  Notes.clear();
  ControlCodes.clear();
  SourceEvent.reset();
  GroupSources.clear();
  m_markedClub.clear();
  // No group of the new file is shown yet: sorting, the losses view and finding start afresh.
  m_shownGroup = -1;
  m_lossGrid.reset();
  m_lastFound.reset();
  m_loadedPath.clear();
  // Nothing of the previous file may be exported once it is gone.
  ExcelButton->setEnabled(false);
  ShowNoFile();
  UpdateGroupCommands();

  // The event read stays for the web page, which shows what the window shows.
  tavrino::LoadOutcome outcome = tavrino::LoadEventFile(platform::ToPathBytes(chosen), tavrino::EventSource::kKept);
  if (outcome.status != tavrino::LoadOutcome::Status::kLoaded) {
    // One message table says why: unreadable, no memory, no runner, or the format's fault.
    platform::ShowMessageBox(this, QString::fromUtf8(tavrino::LoadFailureMessage(outcome, chosen.toStdString())),
                             kCaption, platform::MessageIcon::kNone);
    return;
  }

  m_loadedPath = chosen;
  EventTitle = std::move(outcome.event.EventTitle);
  Groups = std::move(outcome.event.Groups);
  GroupTables = std::move(outcome.event.GroupTables);
  ControlCodes = std::move(outcome.event.ControlCodes);
  SourceEvent = std::move(outcome.event.source);
  GroupSources = std::move(outcome.event.GroupSources);
  TextEncoding = outcome.event.textEncoding;
  Notes = std::move(outcome.event.notes);
  ShowNotesButton();
  QStringList names;
  for (const tavrino::GroupInfo& group : Groups) names << platform::FromShownText(group.GroupName, TextEncoding);
  GrListBox->SetItems(names);
  GrListBox->show();
  FitGroupList(*Splitter1, *GrListBox, names, width());
  SetCaption(platform::FromShownText(EventTitle, TextEncoding));
  GrListBox->setFocus();
  StaticText->SetCaption(QCoreApplication::translate("TForm1", "Групп: %1").arg(Groups.size()));
  StaticText->show();
  UpdateGroupCommands();
}

void TForm1::SetColumnWidths(int columnCount) {
  const QFontMetrics metrics(StringGrid->font());
  // Shaping every name of a large group costs more than the rest of the fill; the sum of
  // the characters' own advances picks the few names that can be the widest, and only
  // those are measured exactly.
  QHash<QChar, int> advances;
  std::vector<std::pair<int, QString>> estimates;
  int widestEstimate = 0;
  for (int row = 0; row < m_shownGrid->rowCount; ++row) {
    QString name = platform::FromShownText(m_shownGrid->Text(0, row), TextEncoding);
    int estimate = 0;
    for (QChar c : name) {
      auto known = advances.find(c);
      if (known == advances.end()) known = advances.insert(c, metrics.horizontalAdvance(c));
      estimate += *known;
    }
    widestEstimate = std::max(widestEstimate, estimate);
    estimates.emplace_back(estimate, std::move(name));
  }
  int widestName = 0;
  for (const auto& [estimate, name] : estimates) {
    if (estimate * 10 >= widestEstimate * 8) widestName = std::max(widestName, metrics.horizontalAdvance(name));
  }
  StringGrid->SetColWidth(0, widestName + kNameColumnPadding);
  // Places run up to the number of runners: a group of thousands needs more than three digits.
  const int runners = std::max((m_shownGrid->rowCount - 1) / 2, 0);
  const bool tenths = m_shownGroup >= 0 && GroupTables[static_cast<std::size_t>(m_shownGroup)].tenths;
  const int timeWidth = metrics.horizontalAdvance(WidestTimeCellText(runners, tenths)) + kTimeColumnPadding;
  for (int column = 1; column < columnCount; ++column) StringGrid->SetColWidth(column, timeWidth);
}

void TForm1::ShowCellsOfView() {
  std::shared_ptr<GridContents> cells = m_shownGrid;
  if (m_showLosses && m_shownGroup >= 0) {
    ShownLossContents();
    cells = m_lossGrid;
  } else if (m_showBehind && m_shownGroup >= 0) {
    cells = std::make_shared<GridContents>(
        tavrino::FillBehindGrid(GroupTables[static_cast<std::size_t>(m_shownGroup)], m_order));
  }
  m_viewGrid = cells;
  StringGrid->SetCells(std::make_shared<GridCells>(cells, TextEncoding));
  SetColumnWidths(cells->columnCount);
}

void TForm1::GrListBoxClick() {
  const int g = GrListBox->ItemIndex();
  if (g < 0 || g >= static_cast<int>(GroupTables.size())) return;
  const tavrino::GroupTable& table = GroupTables[static_cast<std::size_t>(g)];
  m_sort = {};
  m_pickedRows.clear();
  m_order = tavrino::SortedRunnerOrder(table, m_sort);
  m_shownGrid = std::make_shared<GridContents>(tavrino::FillGroupGrid(table, m_order));
  m_lossGrid.reset();
  m_shownGroup = g;
  ShowCellsOfView();

  ExcelButton->setEnabled(true);
  StringGrid->show();
  StringGrid->SetLeftCol(2);
  StringGrid->SetTopRow(1);
  StringGrid->setFocus();
  if (m_shownGrid->rowCount >= 3 && m_shownGrid->columnCount >= 3) {
    m_runnerSelection = {2, 1, m_shownGrid->columnCount - 1, 2};
    StringGrid->SetSelection(m_runnerSelection);
  }
  const tavrino::GroupInfo& group = Groups[static_cast<std::size_t>(g)];
  StaticText->SetCaption(
      platform::FromShownText(group.GroupName + "  " + group.ControlsText.value_or(""), TextEncoding));
  StaticText->show();
  UpdateGroupCommands();
}

void TForm1::ExitButtonClick() { close(); }

void TForm1::StringGridDrawCell(int column, int row, const QRect& rect, unsigned state, QPainter& painter) {
  if (row < 1) return;
  const bool marked = IsMarkedRow(row);
  if (column < 2) {
    if (!marked) return;
    painter.fillRect(rect, kMarkedClub);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     StringGrid->Cells()->Text(column, row));
    return;
  }
  const bool inSelection = state & platform::kGridSelected;
  const bool selected = inSelection || IsPickedRow(row);
  if (inSelection) {
    // The selection covers whole runners: one, or several after Shift+click or Ctrl+A.
    const platform::GridRect current = StringGrid->Selection();
    const int first = tavrino::RunnerRowPair(std::max(std::min(current.top, row), 1)).first;
    const int second = tavrino::RunnerRowPair(std::max(current.bottom, row)).second;
    m_runnerSelection = {2, first, StringGrid->ColCount() - 1, second};
    StringGrid->SetSelection(m_runnerSelection);
  }
  const std::optional<int> place = StringGrid->Cells()->Place(column, row);
  const tavrino::CellSelection selection =
      selected ? tavrino::CellSelection::kSelected : tavrino::CellSelection::kNotSelected;
  // The places of the losses view are the losses in seconds.
  const tavrino::CellColours colours =
      m_showLosses ? tavrino::ChooseLossColours(place, selection) : tavrino::ChooseCellColours(place, selection);
  QColor background = ToQColor(colours.background);
  // Only the plain cream of an unselected cell gives way to the marked club's colour.
  if (marked && !selected && colours.background == tavrino::Rgb{255, 251, 240}) background = kMarkedClub;
  painter.fillRect(rect, background);
  painter.setPen(ToQColor(colours.text));
  painter.drawText(rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                   StringGrid->Cells()->Text(column, row));
}

void TForm1::StringGridMouseDown(Qt::MouseButton button, int column, int row) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  if (column < 0 || row < 1) return;
  const auto [first, second] = tavrino::RunnerRowPair(row);
  if (second >= StringGrid->RowCount()) return;
  const platform::GridRect current = StringGrid->Selection();
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  // Ctrl+click picks runners on the press (the grid's onMouseDown); the release keeps them.
  if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier)) return;
  const bool extend = modifiers & Qt::ShiftModifier;
  // A right click inside the selection keeps it, for the context menu's copy.
  const bool inside = row >= current.top && row <= current.bottom;
  if ((extend && button == Qt::LeftButton) || (button == Qt::RightButton && inside)) {
    const int top = current.top >= 1 ? std::min(current.top, first) : first;
    const int bottom = current.top >= 1 ? std::max(current.bottom, second) : second;
    if (button == Qt::LeftButton || !inside) {
      StringGrid->SetSelection({2, top, StringGrid->ColCount() - 1, bottom});
    }
    return;
  }
  // A plain click selects that runner alone.
  if (button == Qt::LeftButton && !m_pickedRows.empty()) {
    m_pickedRows.clear();
    StringGrid->update();
  }
  m_runnerSelection = {2, first, StringGrid->ColCount() - 1, second};
  StringGrid->SetSelection(m_runnerSelection);
}

bool TForm1::IsPickedRow(int gridRow) const {
  if (m_pickedRows.empty() || gridRow < 1) return false;
  const std::size_t position = static_cast<std::size_t>((gridRow - 1) / 2);
  return position < m_order.size() &&
         std::find(m_pickedRows.begin(), m_pickedRows.end(), m_order[position]) != m_pickedRows.end();
}

bool TForm1::IsMarkedRow(int gridRow) const {
  if (m_markedClub.empty() || m_shownGroup < 0 || gridRow < 1) return false;
  const std::size_t position = static_cast<std::size_t>((gridRow - 1) / 2);
  if (position >= m_order.size()) return false;
  return GroupTables[static_cast<std::size_t>(m_shownGroup)].Club(m_order[position]) == m_markedClub;
}

// Gives -1 when no group is chosen or the index lies outside Groups, so callers need only test the
// sign.
int TForm1::SelectedGroupIndex() const {
  const int g = GrListBox->ItemIndex();
  return g >= 0 && g < static_cast<int>(Groups.size()) ? g : -1;
}

// Points into Groups, so the pointer is good only until the next load clears that vector; null
// when no group is chosen.
const tavrino::GroupInfo* TForm1::SelectedGroup() const {
  const int g = SelectedGroupIndex();
  return g < 0 ? nullptr : &Groups[static_cast<std::size_t>(g)];
}

}  // namespace tavrino
