// The window's commands beyond its buttons: keys, the grid's context menu, copying the
// selected runners, printing the group and the about box.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTextDocument>

#include "platform/dialogs_qt/message_box.h"
#include "platform/forms_qt/string_grid.h"
#include "platform/print_qt/print_dialogs.h"
#include "platform/text_qt/qt_text.h"
#include "tableviewer/core/cell_colours.h"
#include "tableviewer/core/grid_transfer.h"
#include "tableviewer/export/excel_export.h"
#include "tableviewer/form_qt/tform1.h"

namespace {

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

QAction* MakeAction(QWidget* owner, const char* objectName, const char* text, const QKeySequence& keys) {
  auto* action = new QAction(QString::fromUtf8(text), owner);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  owner->addAction(action);
  return action;
}

}  // namespace

void TForm1::CreateCommands() {
  QAction* open = MakeAction(this, "OpenAction", "Загрузка QLX файла…", QKeySequence::Open);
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
  m_previewAction = new QAction(QString::fromUtf8("П&редварительный просмотр…"), this);
  m_previewAction->setObjectName("PreviewAction");
  connect(m_previewAction, &QAction::triggered, this, [this] { PreviewGroup(); });

  GridMenu = new QMenu(this);
  GridMenu->setObjectName("GridMenu");
  GridMenu->addAction(m_copyAction);
  GridMenu->addAction(m_exportAction);
  GridMenu->addSeparator();
  GridMenu->addAction(m_printAction);
  GridMenu->addAction(m_previewAction);
  StringGrid->onContextMenu = [this](const QPoint& place) { GridMenu->popup(place); };
  UpdateGroupCommands();
}

void TForm1::UpdateGroupCommands() {
  const bool shown = m_shownGroup >= 0 && !StringGrid->isHidden();
  for (QAction* action : {m_copyAction, m_exportAction, m_printAction, m_previewAction}) action->setEnabled(shown);
}

std::pair<int, int> TForm1::SelectedRunnerRows() const {
  const platform::GridRect selection = StringGrid->Selection();
  return {tavrino::RunnerRowPair(std::max(selection.top, 1)).first, tavrino::RunnerRowPair(std::max(selection.bottom, 1)).second};
}

void TForm1::CopySelectedRunners() {
  if (m_shownGroup < 0 || m_shownGrid->rowCount < 2) return;
  const auto [first, last] = SelectedRunnerRows();
  auto* data = new QMimeData;
  data->setText(platform::FromCp1251(tavrino::GridRowsAsText(*m_shownGrid, first, last)));
  data->setHtml(QString::fromUtf8(tavrino::GridRowsAsHtml(*m_shownGrid, first, last)));
  QApplication::clipboard()->setMimeData(data);
}

void TForm1::PaintGroup(QPrinter& printer) const {
  const tavrino::GroupInfo* group = SelectedGroup();
  std::vector<std::string> headings = {EventTitle};
  if (group) headings.push_back(tavrino::GroupHeading(*group));
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
  document.setHtml(QString::fromUtf8(tavrino::GridRowsAsHtml(*m_shownGrid, 1, m_shownGrid->rowCount - 1, headings)));
  document.print(&printer);
}

void TForm1::PrintGroup() {
  if (m_shownGroup < 0) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  if (platform::ShowPrintDialog(this, printer)) PaintGroup(printer);
}

void TForm1::PreviewGroup() {
  if (m_shownGroup < 0) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  platform::ShowPrintPreview(this, printer, [this](QPrinter& target) { PaintGroup(target); });
}

void TForm1::ShowAbout() {
  platform::ShowMessageBox(this, QString::fromUtf8(kAboutText), QString::fromUtf8(kAboutCaption),
                           platform::MessageIcon::kInformation);
}
