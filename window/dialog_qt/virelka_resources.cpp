#include "window/dialog_qt/virelka_resources.h"

#include <QCoreApplication>

#include "platform/dialogs_qt/translations.h"
#include "window/dialog_qt/group_button_ids.h"
#include "window/dialog_qt/virelka_version.h"

// The icons are compiled into this static library; its resource initialiser would be
// dropped by the linker unless something calls it. Qt's macro declares that initialiser
// in the scope it is used in, so this stays outside the namespace.
static void EnsureResources() {
  // The static's initialiser runs once, on the first call, so repeated calls from the icon
  // functions are cheap.
  static const bool done = [] {
    Q_INIT_RESOURCE(virelka);
    return true;
  }();
  (void)done;
}

namespace virelka {
namespace {

using platform::ControlKind;
using platform::DialogTemplate;

bool RussianLayout() { return platform::InterfaceLanguage() == platform::ResourceLanguage::kRussian; }

DialogTemplate MainDialog() {
  const bool russian = RussianLayout();
  // The Open button's text names every results format; the controls right of it on the
  // first row stand this much further right than beside a button of 60 (74) units.
  const int shift = russian ? 38 : 20;
  DialogTemplate t;
  t.cx = (russian ? 372 : 357) + shift;
  t.cy = 52;
  t.fontName = QStringLiteral("MS Sans Serif");
  t.pointSize = 8;
  t.caption = QStringLiteral("Virelka");
  t.styles =
      platform::kVisible | platform::kThickFrame | platform::kMinimizeBox | platform::kMaximizeBox | platform::kSysMenu;
  const QString placeholder = QStringLiteral("H21AK");
  t.controls.push_back({IDC_OPEN_FILE, ControlKind::kPushButton, platform::kTabStop, 4, 4, (russian ? 74 : 60) + shift,
                        14, QCoreApplication::translate("virelka::Resources", "&Open results file…")});
  t.controls.push_back(
      {IDC_COURSE, ControlKind::kDropDownList, platform::kVScroll | platform::kTabStop, 84 + shift, 4, 151, 119, {}});
  // The group buttons stand 28 units apart; only the first has its text on the left.
  int left = 4;
  for (int id : kGroupButtonIds) {
    const unsigned style = id == kGroupButtonIds[0] ? platform::kTextLeft : platform::kNoStyle;
    t.controls.push_back({id, ControlKind::kPushLikeCheckBox, style, left, 24, 26, 10, placeholder});
    left += 28;
  }
  const unsigned pickerStyle = platform::kSorted | platform::kVScroll | platform::kTabStop;
  t.controls.push_back({IDC_RUNNER0, ControlKind::kDropDownList, pickerStyle, 4, 36, 100, 160, {}});
  t.controls.push_back({IDC_RUNNER1, ControlKind::kDropDownList, pickerStyle, 107, 36, 100, 160, {}});
  t.controls.push_back({IDC_RUNNER2, ControlKind::kDropDownList, pickerStyle, 210, 36, 100, 160, {}});
  t.controls.push_back({IDC_CUMULATIVE, ControlKind::kRadioButton, platform::kGroup, (russian ? 245 : 263) + shift, 4,
                        russian ? 65 : 47, 10, QCoreApplication::translate("virelka::Resources", "&Cumulative")});
  t.controls.push_back({IDC_EACH_LEG, ControlKind::kRadioButton, platform::kNoStyle, (russian ? 245 : 263) + shift, 14,
                        russian ? 65 : 47, 10, QCoreApplication::translate("virelka::Resources", "&Each leg")});
  // The third mode stands beside the first two, right of the runner pickers, with the
  // choice of its reference below it.
  t.controls.push_back({IDC_BEHIND, ControlKind::kRadioButton, platform::kNoStyle, 313 + shift, 4, russian ? 55 : 40,
                        10, QCoreApplication::translate("virelka::Resources", "&Behind")});
  t.controls.push_back({IDC_BEHIND_REFERENCE,
                        ControlKind::kDropDownList,
                        platform::kVScroll | platform::kTabStop,
                        313 + shift,
                        15,
                        russian ? 55 : 40,
                        60,
                        {}});
  return t;
}

DialogTemplate AboutBox() {
  const bool russian = RussianLayout();
  DialogTemplate t;
  t.cx = 235;
  t.cy = 55;
  t.fontName = QStringLiteral("MS Sans Serif");
  t.pointSize = 8;
  t.caption = QCoreApplication::translate("virelka::Resources", "About Virelka");
  t.styles = platform::kSysMenu | platform::kModalFrame;
  // For a static icon the text field carries the image path; asking ProgramIconPath for it also
  // registers the image.
  t.controls.push_back({-1, ControlKind::kStaticIcon, platform::kNoStyle, 11, 17, 20, 20, ProgramIconPath()});
  t.controls.push_back(
      {-1, ControlKind::kStaticText, platform::kNoPrefix | platform::kGroup, 40, 10, russian ? 130 : 123, 8,
       QCoreApplication::translate("virelka::Resources", "Virelka. Version %1").arg(QString::fromLatin1(kVersion))});
  t.controls.push_back({platform::kIdOk, ControlKind::kDefPushButton, platform::kTabStop | platform::kGroup, 178, 7, 50,
                        14, QStringLiteral("OK")});
  return t;
}

}  // namespace

DialogTemplate ResourceDialog(int id) {
  if (id == kMainDialogId) return MainDialog();
  if (id == kAboutDialogId) return AboutBox();
  return {};
}

// String numbers are separate from dialog numbers: 102 is the leg pane's text here but the main
// dialog in ResourceDialog.
QString ResourceText(int id) {
  switch (id) {
    case kAboutMenuTextId: return QCoreApplication::translate("virelka::Resources", "&About Virelka...");
    // The sizing texts of the status panes read the same in every language.
    case kLegPaneId: return QStringLiteral("000 - 000");
    case kTimePaneId: return QStringLiteral("00:00:00");
    default: return {};
  }
}

QString ProgramIconPath() {
  EnsureResources();
  return QStringLiteral(":/virelka/icon128_32.xpm");
}

QIcon ProgramIcon() {
  EnsureResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/virelka/icon128_32.xpm"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/virelka/icon128_16.xpm"), QSize(16, 16));
  return icon;
}

}  // namespace virelka
