#pragma once
// A dialog described as data: its size and font, and its controls, in dialog units.

#include <QString>
#include <vector>

class QFont;

namespace platform {

/// Button ids that end a dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

/// The kinds of control a template can hold.
enum class ControlKind {
  kPushButton,        ///< ordinary push button
  kDefPushButton,     ///< the default push button
  kPushLikeCheckBox,  ///< auto check box drawn as a toggle button
  kRadioButton,       ///< auto radio button; exclusive within its group
  kDropDownList,      ///< combo box with a drop-down list and no edit field
  kStaticText,        ///< one line of text
  kStaticIcon,        ///< the program icon
};

/// Control styles; any combination.
enum ControlStyle : unsigned {
  kNoStyle = 0,
  kTabStop = 1u << 0,   ///< reached with Tab
  kGroup = 1u << 1,     ///< starts a group (radio buttons, tab groups)
  kSorted = 1u << 2,    ///< combo box keeps its entries sorted, ignoring case
  kVScroll = 1u << 3,   ///< combo box list with a vertical scroll bar
  kTextLeft = 1u << 4,  ///< button text left-aligned (otherwise centred)
  kNoPrefix = 1u << 5,  ///< static text shows '&' as it stands
};

/// Window styles of a dialog.
enum DialogStyle : unsigned {
  kDialogNoStyle = 0,
  kVisible = 1u << 0,     ///< shown as soon as it is created
  kThickFrame = 1u << 1,  ///< resizable
  kMinimizeBox = 1u << 2,
  kMaximizeBox = 1u << 3,
  kSysMenu = 1u << 4,     ///< has the system menu and a close box
  kModalFrame = 1u << 5,  ///< fixed-size dialog frame
};

/// One control of a template. Position and size in dialog units.
struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::kPushButton;
  unsigned styles = kNoStyle;
  int x = 0, y = 0, cx = 0, cy = 0;  ///< for a drop-down list, cy includes its open list
  QString text;
};

/// A whole dialog template. Its size is that of the client area, in dialog units.
struct DialogTemplate {
  int cx = 0, cy = 0;
  QString fontName;  ///< e.g. "MS Sans Serif"; the desktop's UI font stands in when missing
  int pointSize = 8;
  QString caption;
  unsigned styles = kDialogNoStyle;
  std::vector<ControlTemplate> controls;  ///< in tab order
};

/// The font a template asks for: that family when installed, else the desktop's default
/// user-interface font at the same point size.
QFont DialogFont(const QString& family, int pointSize);

}  // namespace platform
