#pragma once
// Virelka's resources by number: dialog templates 100 and 102, strings 101 to 103 and
// icon 128, each in English and Russian; the user's language picks the set.

#include <QIcon>
#include <QString>

#include "platform/dialogs_qt/dialog_template.h"
#include "platform/dialogs_qt/user_language.h"

namespace virelka {

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_VIRELKA_DIALOG = 102;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int ID_INDICATOR_LEG = 102;
inline constexpr int ID_INDICATOR_TIME = 103;
inline constexpr int IDR_MAINFRAME = 128;

inline constexpr int IDC_RUNNER0 = 1000;
inline constexpr int IDC_RUNNER1 = 1001;
inline constexpr int IDC_RUNNER2 = 1002;
inline constexpr int IDC_COURSE = 1003;
inline constexpr int IDC_OPEN_FILE = 1012;
inline constexpr int IDC_CUMULATIVE = 1015;
inline constexpr int IDC_EACH_LEG = 1017;

/// The version of the program and of its files.
inline constexpr const char* kVirelkaVersion = "0.2.3";
inline constexpr const char* kVirelkaFileVersion = "0.2.3.0";

/// Dialog template id in the given language (the user's by default); an unknown id
/// gives an empty template.
platform::DialogTemplate LoadDialogTemplate(int id, platform::ResourceLanguage language = platform::UserLanguage());
/// String id in the given language; empty when there is none.
QString LoadString(int id, platform::ResourceLanguage language = platform::UserLanguage());
/// Icon id with its 32 × 32 and 16 × 16 images; a null icon for an unknown id.
QIcon LoadIcon(int id);
/// Qt resource path of an icon's 32 × 32 image.
QString IconResourcePath(int id);

}  // namespace virelka
