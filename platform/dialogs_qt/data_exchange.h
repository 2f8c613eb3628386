#pragma once
// Moving values between a dialog's controls and its member fields.

#include <cstdint>

namespace platform {

class Dialog;
class ComboBox;

/// One data exchange run: reading the controls into the fields (save) or writing them.
struct DataExchange {
  Dialog* dialog = nullptr;
  bool saveAndValidate = false;  ///< true: controls -> fields; false: fields -> controls
};

/// Attaches control id (a combo box) to a member pointer.
void BindControl(DataExchange& dx, int id, ComboBox*& control);
/// Combo box id <-> index of its selected entry (-1 none; writing an index without an
/// entry leaves no selection).
void ExchangeComboIndex(DataExchange& dx, int id, int& index);
/// Check box id <-> its check state, 0 or 1.
void ExchangeCheck(DataExchange& dx, int id, int& value);
/// The radio group that starts at id <-> index of its checked button (-1 none).
void ExchangeRadio(DataExchange& dx, int id, int& value);

}  // namespace platform
