// The losses and time-behind views of TForm1: the switches between them and the times.

#include <QCoreApplication>

#include "platform/forms_qt/button.h"
#include "platform/forms_qt/panel.h"
#include "platform/forms_qt/string_grid.h"
#include "tableviewer/core/group_losses.h"
#include "tableviewer/core/loss_grid.h"
#include "tableviewer/form_qt/tform1.h"

namespace tavrino {

namespace {

// Switches the grid between times, losses and time behind. Both buttons go through SetView, which
// sets the two flags and the captions together and then shows the cells again; with both flags off
// the times are shown. The loss table is computed at its first use by ShownLossContents and kept
// in m_lossGrid until that is reset.
const char* const kShowLosses = QT_TRANSLATE_NOOP("TForm1", "&Потери");
const char* const kShowTimes = QT_TRANSLATE_NOOP("TForm1", "&Времена");
const char* const kShowBehind = QT_TRANSLATE_NOOP("TForm1", "О&тставание");

}  // namespace

void TForm1::CreateLossControls() {
  LossButton = new platform::Button(QCoreApplication::translate("TForm1", kShowLosses), Panel1);
  LossButton->setObjectName("LossButton");
  LossButton->Place(757, 4, 96, 37);
  LossButton->setToolTip(
      QCoreApplication::translate("TForm1", "Переключить таблицу между временами и потерями времени"));
  LossButton->onClick = [this] { LossButtonClick(); };

  // The Exit button gives half its width to the third view's switch.
  ExitButton->Place(562, 4, 97, 37);
  BehindButton = new platform::Button(QCoreApplication::translate("TForm1", kShowBehind), Panel1);
  BehindButton->setObjectName("BehindButton");
  // The three buttons stand one pixel apart: Exit ends at 562 + 97 = 659, this one runs from 660
  // to 756, and the losses button starts at 757.
  BehindButton->Place(660, 4, 96, 37);
  BehindButton->setToolTip(QCoreApplication::translate(
      "TForm1", "Переключить таблицу между временами и отставанием от лучшего на перегоне и от лидера на КП"));
  BehindButton->onClick = [this] { BehindButtonClick(); };
}

void TForm1::SetView(bool losses, bool behind) {
  m_showLosses = losses;
  m_showBehind = behind;
  // A caption names the view that the next click leads to, not the one shown.
  LossButton->setText(QCoreApplication::translate("TForm1", m_showLosses ? kShowTimes : kShowLosses));
  BehindButton->setText(QCoreApplication::translate("TForm1", m_showBehind ? kShowTimes : kShowBehind));
  // With no filled grid only the flags and captions change.
  if (m_shownGroup < 0 || !m_shownGrid || m_shownGrid->rowCount == 0) return;
  // Every view has the runners in the same rows, so the selected runners stay selected.
  const platform::GridRect selection = StringGrid->Selection();
  ShowCellsOfView();
  // The column count is read afresh because the losses view has one column more. A selection in
  // the header, or one reaching past the last row, is not restored.
  if (selection.bottom < StringGrid->RowCount() && selection.top >= 1) {
    StringGrid->SetSelection({2, selection.top, StringGrid->ColCount() - 1, selection.bottom});
  }
}

// The rows follow m_order, so whoever changes the order must reset m_lossGrid. The returned
// reference lasts only until that reset.
const GridContents& TForm1::ShownLossContents() {
  if (!m_lossGrid) {
    if (m_shownGroup < 0 || m_shownGroup >= static_cast<int>(GroupTables.size())) {
      m_lossGrid = std::make_shared<GridContents>();
    } else {
      const tavrino::GroupTable& table = GroupTables[static_cast<std::size_t>(m_shownGroup)];
      m_lossGrid = std::make_shared<GridContents>(
          tavrino::FillLossGrid(table, tavrino::AnalyseGroupTable(table), m_order, TextEncoding));
    }
  }
  return *m_lossGrid;
}

// Turns the time-behind view off in either case, so the two flags are never on together.
void TForm1::LossButtonClick() { SetView(!m_showLosses, false); }

void TForm1::BehindButtonClick() { SetView(false, !m_showBehind); }

}  // namespace tavrino
