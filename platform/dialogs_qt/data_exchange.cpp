/*
 * Copies values between dialog controls and variables, in the direction saveAndValidate gives.
 * Each function looks its control up by id through the dialog; the exchange functions return
 * without touching the variable when the control is missing or of another kind, while BindControl
 * then sets its pointer to null.
 */
#include "platform/dialogs_qt/data_exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include "platform/dialogs_qt/combo_box.h"
#include "platform/dialogs_qt/dialog.h"

namespace platform {

void BindControl(DataExchange& dx, int id, ComboBox*& control) {
  control = qobject_cast<ComboBox*>(dx.dialog->Item(id));
}

void ExchangeComboIndex(DataExchange& dx, int id, int& index) {
  auto* combo = qobject_cast<ComboBox*>(dx.dialog->Item(id));
  if (combo == nullptr) return;
  if (dx.saveAndValidate) {
    index = combo->CurrentIndex();
  } else {
    combo->SetCurrentIndex(index);
  }
}

void ExchangeCheck(DataExchange& dx, int id, int& value) {
  auto* button = qobject_cast<QAbstractButton*>(dx.dialog->Item(id));
  if (button == nullptr) return;
  if (dx.saveAndValidate) {
    value = button->isChecked() ? 1 : 0;
  } else {
    // Any value other than 1 clears the check.
    button->setChecked(value == 1);
  }
}

void ExchangeRadio(DataExchange& dx, int id, int& value) {
  const std::vector<QAbstractButton*> group = dx.dialog->RadioGroup(id);
  if (group.empty()) return;
  if (dx.saveAndValidate) {
    // Stays -1 when no button is checked.
    value = -1;
    for (size_t i = 0; i < group.size(); ++i) {
      if (group[i]->isChecked()) value = static_cast<int>(i);
    }
    return;
  }
  // An exclusive group cannot be emptied while exclusive.
  QButtonGroup* buttons = group.front()->group();
  const bool exclusive = buttons != nullptr && buttons->exclusive();
  if (exclusive) buttons->setExclusive(false);
  // In a group of three, value 1 checks the second button and unchecks the others; -1 or an index
  // past the end unchecks all.
  for (size_t i = 0; i < group.size(); ++i) group[i]->setChecked(static_cast<int>(i) == value);
  if (exclusive) buttons->setExclusive(true);
}

}  // namespace platform
