/*
 * Compares the pixel width of a control's text with the room its style leaves for it, and sets or
 * clears the tool tip accordingly; the result holds until the next call.
 */
#include "window/dialog_qt/clipped_tool_tips.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

namespace virelka {

namespace {

QString WithoutMnemonic(QString text) {
  // A doubled mark stands for a real ampersand and is parked as \x01 while the single marks are
  // removed: "R&&D &List" becomes "R&D List".
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

}  // namespace

void ToolTipIfClipped(QAbstractButton& button) {
  const QString text = WithoutMnemonic(button.text());
  QStyleOptionButton option;
  option.initFrom(&button);
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  // A little of the room goes to the style's own margins around the label.
  const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
  const bool clipped = button.fontMetrics().horizontalAdvance(text) > room.width() - margin;
  button.setToolTip(clipped ? text : QString());
}

// Measures only the current entry, so a changed selection or width needs another call.
void ToolTipIfClipped(QComboBox& combo) {
  const QString text = combo.currentText();
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  const QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  const bool clipped = combo.fontMetrics().horizontalAdvance(text) > room.width();
  combo.setToolTip(clipped ? text : QString());
}

}  // namespace virelka
