#pragma once
// Virelka's resources by number: dialog templates 100 and 102, strings 101 to 103 and
// the program icon (128). Their texts are English in the source and translated through
// Qt's translation system (translations/virelka_ru.ts); the installed translations'
// language also picks the widths and positions that differ between the languages.

#include <QIcon>
#include <QString>

#include "platform/dialogs_qt/dialog_template.h"

namespace virelka {

inline constexpr int IDC_RUNNER0 = 1000;
inline constexpr int IDC_RUNNER1 = 1001;
inline constexpr int IDC_RUNNER2 = 1002;
inline constexpr int IDC_COURSE = 1003;
inline constexpr int IDC_OPEN_FILE = 1012;
inline constexpr int IDC_CUMULATIVE = 1015;
inline constexpr int IDC_EACH_LEG = 1017;
inline constexpr int IDC_BEHIND = 1018;
inline constexpr int IDC_BEHIND_REFERENCE = 1019;

/// Dialog template numbers.
inline constexpr int kAboutDialogId = 100;
inline constexpr int kMainDialogId = 102;
/// String numbers: the system menu's About entry and the two status panes, whose ids
/// are also the panes' ids.
inline constexpr int kAboutMenuTextId = 101;
inline constexpr int kLegPaneId = 102;
inline constexpr int kTimePaneId = 103;

/// The dialog template with the given number, in the interface language; an unknown
/// number gives an empty template.
platform::DialogTemplate ResourceDialog(int id);
/// The string with the given number, in the interface language; empty when there is none.
QString ResourceText(int id);
/// The program icon with its 32 × 32 and 16 × 16 images.
QIcon ProgramIcon();
/// Qt resource path of the program icon's 32 × 32 image.
QString ProgramIconPath();

}  // namespace virelka
