#include "tableviewer/form_qt/tform1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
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

 private:
  std::shared_ptr<const GridContents> m_contents;
  platform::TextEncoding m_encoding;
};

// The area right of the splitter: the picture fills it, and the grid lies over it.
class GridArea : public QWidget {
 public:
  explicit GridArea(QWidget* parent) : QWidget(parent) {}
  QWidget* back = nullptr;
  QWidget* front = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (back) back->setGeometry(rect());
    if (front) front->setGeometry(rect());
  }
};

}  // namespace

TForm1::TForm1(QWidget* parent) : platform::Form(parent), m_shownGrid(std::make_shared<GridContents>()) {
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

  OpenButton = new platform::Button(QCoreApplication::translate("TForm1", "&Загрузка QLX файла"), Panel1);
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
  CreateFindControls();

  StringGrid->hide();
  GrListBox->hide();
  StaticText->hide();
}

void TForm1::ShowNoFile() {
  SetCaption(kCaption);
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
  if (!chosen) return;
  LoadChosenFile(*chosen);
}

void TForm1::LoadChosenFile(const QString& chosen) {
  SetCaption(kCaption);
  StringGrid->hide();
  m_initialDir = QFileInfo(chosen).absolutePath();
  Groups.clear();
  GroupTables.clear();
  // No group of the new file is shown yet: sorting, the losses view and finding start afresh.
  m_shownGroup = -1;
  m_lossGrid.reset();
  m_lastFound.reset();
  m_loadedPath.clear();
  // Nothing of the previous file may be exported once it is gone.
  ExcelButton->setEnabled(false);
  ShowNoFile();
  UpdateGroupCommands();

  tavrino::LoadOutcome outcome = tavrino::LoadEventFile(platform::ToPathBytes(chosen));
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
  TextEncoding = outcome.event.textEncoding;
  QStringList names;
  for (const tavrino::GroupInfo& group : Groups) names << platform::FromShownText(group.GroupName, TextEncoding);
  GrListBox->SetItems(names);
  GrListBox->show();
  SetCaption(platform::FromShownText(EventTitle, TextEncoding));
  GrListBox->setFocus();
  StaticText->SetCaption(QCoreApplication::translate("TForm1", "Групп: %1").arg(Groups.size()));
  StaticText->show();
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
  const int timeWidth = metrics.horizontalAdvance(WidestTimeCellText(runners)) + kTimeColumnPadding;
  for (int column = 1; column < columnCount; ++column) StringGrid->SetColWidth(column, timeWidth);
}

void TForm1::ShowCellsOfView() {
  std::shared_ptr<GridContents> cells = m_shownGrid;
  if (m_showLosses && m_shownGroup >= 0) {
    ShownLossContents();
    cells = m_lossGrid;
  }
  StringGrid->SetCells(std::make_shared<GridCells>(cells, TextEncoding));
  SetColumnWidths(cells->columnCount);
}

void TForm1::GrListBoxClick() {
  const int g = GrListBox->ItemIndex();
  if (g < 0 || g >= static_cast<int>(GroupTables.size())) return;
  const tavrino::GroupTable& table = GroupTables[static_cast<std::size_t>(g)];
  m_sort = {};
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
    StringGrid->SetSelection({2, 1, m_shownGrid->columnCount - 1, 2});
  }
  const tavrino::GroupInfo& group = Groups[static_cast<std::size_t>(g)];
  StaticText->SetCaption(
      platform::FromShownText(group.GroupName + "  " + group.ControlsText.value_or(""), TextEncoding));
  StaticText->show();
  UpdateGroupCommands();
}

void TForm1::ExitButtonClick() { close(); }

void TForm1::StringGridDrawCell(int column, int row, const QRect& rect, unsigned state, QPainter& painter) {
  if (column < 2 || row < 1) return;
  const bool selected = state & platform::kGridSelected;
  if (selected) {
    const auto [first, second] = tavrino::RunnerRowPair(row);
    StringGrid->SetSelection({2, first, StringGrid->ColCount() - 1, second});
  }
  const std::optional<int> place = StringGrid->Cells()->Place(column, row);
  const tavrino::CellSelection selection =
      selected ? tavrino::CellSelection::kSelected : tavrino::CellSelection::kNotSelected;
  // The places of the losses view are the losses in seconds.
  const tavrino::CellColours colours =
      m_showLosses ? tavrino::ChooseLossColours(place, selection) : tavrino::ChooseCellColours(place, selection);
  painter.fillRect(rect, ToQColor(colours.background));
  painter.setPen(ToQColor(colours.text));
  painter.drawText(rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                   StringGrid->Cells()->Text(column, row));
}

void TForm1::StringGridMouseDown(Qt::MouseButton button, int column, int row) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  if (column < 0 || row < 1) return;
  const auto [first, second] = tavrino::RunnerRowPair(row);
  if (second >= StringGrid->RowCount()) return;
  StringGrid->SetSelection({2, first, StringGrid->ColCount() - 1, second});
}

int TForm1::SelectedGroupIndex() const {
  const int g = GrListBox->ItemIndex();
  return g >= 0 && g < static_cast<int>(Groups.size()) ? g : -1;
}

const tavrino::GroupInfo* TForm1::SelectedGroup() const {
  const int g = SelectedGroupIndex();
  return g < 0 ? nullptr : &Groups[static_cast<std::size_t>(g)];
}

}  // namespace tavrino
