#pragma once
// Tool tips that show a control's whole text when the control is too narrow for it.

class QAbstractButton;
class QComboBox;

namespace virelka {

/// Gives button its text as tool tip while the text is wider than the button's room for
/// it (mnemonic marks left out); else no tool tip.
void ToolTipIfClipped(QAbstractButton& button);
/// The same for the selected entry of a drop-down list.
void ToolTipIfClipped(QComboBox& combo);

}  // namespace virelka
