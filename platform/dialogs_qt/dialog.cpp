/*
 * Builds a window and its controls from a template and runs it either modeless through Create or
 * in a nested event loop through DoModal. Control signals and the Enter and Esc keys meet in
 * Dispatch, which offers them to OnNotify before falling back to OnOK or OnCancel. Those two end
 * in EndDialog, which hides the window and releases the modal loop. m_created marks the time
 * between Create and DestroyWindow, and input outside it is dropped. m_items, filled while the
 * controls are created, serves the lookups by id.
 */
#include "platform/dialogs_qt/dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "platform/dialogs_qt/combo_box.h"

namespace platform {

namespace {

const char* const kControlIdProperty = "controlId";

QString ObjectNameFor(int id) { return QStringLiteral("control%1").arg(id); }

}  // namespace

Dialog::Dialog(DialogTemplate dialogTemplate) : QWidget(nullptr), m_template(std::move(dialogTemplate)) {}

Dialog::~Dialog() {
  // qApp is null once the application object is gone, so a dialog that outlives it must not use
  // it.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool Dialog::Create(QWidget* parent) {
  if (m_created) return false;
  if (parent != nullptr) setParent(parent, Qt::Window);
  // Without the customize hint the window manager would get its default buttons.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (m_template.styles & kSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (m_template.styles & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (m_template.styles & kMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  // Qt::Dialog contains the Qt::Window bit itself, so the dialog remains a top-level window.
  if (m_template.styles & kModalFrame) flags = (flags & ~Qt::Window) | Qt::Dialog;
  setWindowFlags(flags);
  setWindowTitle(m_template.caption);
  setFont(DialogFont(m_template.fontName, m_template.pointSize));
  // The base units are measured from the font just set, and both the window size and the control
  // positions below are converted with them, so this order matters.
  m_baseUnits = BaseUnitsOf(font());
  m_systemMenu.clear();
  if (m_template.styles & kSysMenu) {
    m_systemMenu.push_back(
        SystemMenu::Standard((m_template.styles & kMinimizeBox) != 0, (m_template.styles & kMaximizeBox) != 0));
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(shortcut, &QShortcut::activated, this, [this] { TrackSystemMenu(mapToGlobal(QPoint(0, 0))); });
  }
  const QRect client = DialogUnitsToPixels(0, 0, m_template.cx, m_template.cy, m_baseUnits);
  if (m_template.styles & kThickFrame) {
    resize(client.size());
  } else {
    setFixedSize(client.size());
  }
  CreateControls();
  qApp->installEventFilter(this);
  // Until this is set, Dispatch and the key filter ignore input, so no handler runs while the
  // controls are still being built.
  m_created = true;
  ApplyMinMaxInfo();
  const bool focusDefault = OnInitDialog();
  // Asked a second time because OnInitDialog may have changed what OnGetMinMaxInfo answers.
  ApplyMinMaxInfo();
  if (m_template.styles & kVisible) show();
  // An OnInitDialog that returns false keeps whatever focus it has set.
  if (focusDefault) {
    // The first tab stop takes the focus, as the dialog manager does.
    for (const ControlTemplate& control : m_template.controls) {
      QWidget* item = Item(control.id);
      if ((control.styles & kTabStop) && item != nullptr && item->isEnabled()) {
        item->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
  return true;
}

int Dialog::DoModal(QWidget* parent) {
  // Qt applies a change of modality only when a window is shown, so this comes before Create.
  setWindowModality(Qt::ApplicationModal);
  m_template.styles |= kVisible;
  if (!Create(parent)) return -1;
  QEventLoop loop;
  // The loop lives on this stack frame, so the pointer is valid only while exec runs and is
  // cleared right after.
  m_modalLoop = &loop;
  const int result = loop.exec();
  m_modalLoop = nullptr;
  return result;
}

void Dialog::EndDialog(int result) {
  // Copied first because DestroyWindow emits windowDestroyed, whose receivers run before it
  // returns; after that only locals are used here.
  QEventLoop* loop = m_modalLoop;
  DestroyWindow();
  if (loop != nullptr) loop->exit(result);
}

void Dialog::DestroyWindow() {
  if (!m_created) return;
  // Cleared before anything else, so a nested call made from hide or from a windowDestroyed
  // receiver returns at once. The object and its child widgets are not deleted here.
  m_created = false;
  qApp->removeEventFilter(this);
  hide();
  emit windowDestroyed();
}

QWidget* Dialog::Item(int id) const {
  const auto found = m_items.find(id);
  return found == m_items.end() ? nullptr : found->second;
}

void Dialog::SetItemText(int id, const QString& text) {
  QWidget* item = Item(id);
  // qobject_cast gives null for a null item, so an unknown id, like a control that is neither
  // button nor label, is ignored.
  if (auto* button = qobject_cast<QAbstractButton*>(item)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(item)) {
    label->setText(text);
  }
}

QRect Dialog::GetItemClientRect(int id) const {
  QWidget* item = Item(id);
  return item == nullptr ? QRect() : item->geometry();
}

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange dx{this, saveAndValidate};
  DoDataExchange(dx);
  return true;
}

SystemMenu* Dialog::GetSystemMenu() { return m_systemMenu.empty() ? nullptr : &m_systemMenu.front(); }

void Dialog::TrackSystemMenu(const QPoint& globalPos) {
  SystemMenu* systemMenu = GetSystemMenu();
  if (systemMenu == nullptr || !m_created) return;
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("systemMenu"));
  // Restore is offered only when the window is maximized or minimized.
  const bool sized = isMaximized() || isMinimized();
  for (const SystemMenu::Entry& entry : systemMenu->Entries()) {
    if (entry.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(entry.text);
    action->setData(entry.id);
    if (entry.id == kScRestore) action->setEnabled(sized);
    if (entry.id == kScMaximize) action->setEnabled(!isMaximized());
    if (entry.id == kScClose) action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  }
  // Blocks until the menu closes and gives null when it is dismissed. The chosen action belongs to
  // the local menu, so its id is read before this function returns.
  QAction* chosen = menu.exec(globalPos);
  if (chosen != nullptr) OnSysCommand(chosen->data().toInt(), 0);
}

void Dialog::ResizeWindow(int width, int height) {
  // Refreshes the minimum first, since Qt bounds resize by the limits set at that moment.
  ApplyMinMaxInfo();
  resize(width, height);
}

// Collects the buttons from firstId up to the next kGroup control or the first one that isn't a
// radio button. With radio buttons 10, 11 and 12, where 12 has kGroup, RadioGroup(10) gives 10 and
// 11. An unknown id gives an empty list. CreateControls splits its button groups by the same two
// rules, and ExchangeRadio relies on that when it takes the group of the first button for all of
// them.
std::vector<QAbstractButton*> Dialog::RadioGroup(int firstId) const {
  std::vector<QAbstractButton*> group;
  bool inGroup = false;
  for (const ControlTemplate& control : m_template.controls) {
    if (!inGroup) {
      inGroup = control.id == firstId;
    } else if (control.kind != ControlKind::kRadioButton || (control.styles & kGroup)) {
      break;
    }
    if (inGroup) {
      if (auto* button = qobject_cast<QAbstractButton*>(Item(control.id))) group.push_back(button);
    }
  }
  return group;
}

bool Dialog::OnCommandUpdate(int, CommandUpdate&) { return false; }

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
  // The controls are read into the fields before the window ends, so the caller finds the new
  // values there.
  UpdateData(true);
  EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

// The close request and the system menu's close entry arrive here without passing OnNotify, unlike
// Esc, which goes through Dispatch.
void Dialog::OnClose() { OnCancel(); }

void Dialog::OnSysCommand(int id, int) {
  // The low four bits are masked off before comparing, so 0xF063 would be treated as 0xF060.
  switch (id & 0xFFF0) {
    case kScRestore: showNormal(); break;
    case kScMinimize: showMinimized(); break;
    case kScMaximize: showMaximized(); break;
    case kScClose: OnClose(); break;
    default: break;
  }
}

// False means not handled, which lets Dispatch go on to OnOK or OnCancel.
bool Dialog::OnNotify(int, Notification) { return false; }

void Dialog::OnPaint(QPainter&) {}

void Dialog::OnSize(int, int) {}

void Dialog::OnGetMinMaxInfo(MinMaxInfo&) {}

bool Dialog::WindowProc(QEvent*) { return false; }

bool Dialog::event(QEvent* event) {
  // An override sees the event before Qt does; returning true keeps it from the QWidget handlers,
  // including those for painting, resizing and closing below.
  if (WindowProc(event)) return true;
  return QWidget::event(event);
}

void Dialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  OnPaint(painter);
}

void Dialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  OnSize(width(), height());
}

void Dialog::closeEvent(QCloseEvent* event) {
  // The window manager's close request is the close message: the dialog decides.
  event->ignore();
  // The event stays ignored either way; the window disappears only if OnClose leads to
  // DestroyWindow.
  if (m_created) OnClose();
}

void Dialog::contextMenuEvent(QContextMenuEvent* event) {
  // Only the bare background opens the menu. A child that doesn't handle the event passes it up to
  // the dialog, but childAt still finds that child.
  if (childAt(event->pos()) == nullptr) {
    TrackSystemMenu(event->globalPos());
    event->accept();
  }
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the application, this sees the events of every object in it. The widget check
  // makes the cast valid, and the window check leaves out keys meant for other windows and for
  // popups.
  if (event->type() == QEvent::KeyPress && m_created && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    if (HandleDialogKey(static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool Dialog::HandleDialogKey(QKeyEvent* key) {
  // Enter on the numeric keypad carries KeypadModifier and must still count; with Shift, Ctrl or
  // Alt held the key goes to the control.
  if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    // An open list takes Esc to close itself.
    for (ComboBox* combo : findChildren<ComboBox*>()) {
      if (combo->IsDroppedDown()) return false;
    }
    Dispatch(kIdCancel, Notification::kClicked);
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    // A focused push button is clicked and reports its own id. A checkable one is not toggled by
    // Enter, which then means OK, as it does from any other control.
    if (button != nullptr && !button->isCheckable()) {
      button->click();
    } else {
      Dispatch(kIdOk, Notification::kClicked);
    }
    return true;
  }
  return false;
}

void Dialog::Dispatch(int id, Notification code) {
  if (!m_created) return;
  if (OnNotify(id, code)) return;
  if (code == Notification::kClicked && id == kIdOk) OnOK();
  if (code == Notification::kClicked && id == kIdCancel) OnCancel();
}

void Dialog::ApplyMinMaxInfo() {
  MinMaxInfo info;
  info.minTrackSize = QSize(0, 0);
  OnGetMinMaxInfo(info);
  // Applied only to resizable dialogs; on the others it would replace the minimum half of the
  // fixed size set in Create.
  if (m_template.styles & kThickFrame) setMinimumSize(info.minTrackSize);
}

// Walks the controls in template order, which also becomes Qt's default tab order. Adjacent radio
// buttons share one button group until kGroup or another kind of control ends the run.
void Dialog::CreateControls() {
  QButtonGroup* radioGroup = nullptr;
  for (const ControlTemplate& control : m_template.controls) {
    const QRect rect = DialogUnitsToPixels(control.x, control.y, control.cx, control.cy, m_baseUnits);
    QWidget* item = CreateControl(control, rect);
    item->setObjectName(control.id == -1 ? QStringLiteral("static") : ObjectNameFor(control.id));
    item->setProperty(kControlIdProperty, control.id);
    item->setFocusPolicy((control.styles & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    // Overrides the policy just set, even for a static that carries kTabStop.
    if (control.kind == ControlKind::kStaticText || control.kind == ControlKind::kStaticIcon) {
      item->setFocusPolicy(Qt::NoFocus);
    }
    if (control.styles & kGroup) radioGroup = nullptr;
    if (control.kind == ControlKind::kRadioButton) {
      if (radioGroup == nullptr) radioGroup = new QButtonGroup(this);
      radioGroup->addButton(static_cast<QAbstractButton*>(item));
    } else {
      radioGroup = nullptr;
    }
    if (control.id != -1) m_items[control.id] = item;  // -1: a static nobody addresses
    item->show();
  }
}

QWidget* Dialog::CreateControl(const ControlTemplate& control, const QRect& rect) {
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::kDropDownList: {
      auto* combo = new ComboBox(this, (control.styles & kSorted) != 0);
      // The template's height includes the open list; show as many rows as fit in it.
      // The style's menu-like popup would ignore that and cover the screen, so ask for
      // a plain list below the box.
      combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
      const int closedHeight = combo->sizeHint().height();
      combo->setGeometry(rect.x(), rect.y(), rect.width(), closedHeight);
      const int rowHeight = std::max(1, combo->fontMetrics().height() + 2);
      // With a template height of 200, a closed height of 24 and rows of 18, this is 176 / 18, so
      // 9 rows. A height no larger than the closed box still gives one row.
      combo->setMaxVisibleItems(std::max(1, (rect.height() - closedHeight) / rowHeight));
      // Qt emits activated, like clicked for the buttons below, for user actions and not for
      // setCurrentIndex or setChecked, so UpdateData(false) causes no notifications.
      connect(combo, &QComboBox::activated, this, [this, id] { Dispatch(id, Notification::kSelChange); });
      return combo;
    }
    case ControlKind::kRadioButton: {
      auto* radio = new QRadioButton(control.text, this);
      radio->setGeometry(rect);
      connect(radio, &QAbstractButton::clicked, this, [this, id] { Dispatch(id, Notification::kClicked); });
      return radio;
    }
    case ControlKind::kStaticText: {
      QString text = control.text;
      // "&Name" is shown as "Name"; kNoPrefix keeps the ampersand.
      if (!(control.styles & kNoPrefix)) text.remove(QLatin1Char('&'));
      auto* label = new QLabel(text, this);
      // Keeps Qt from interpreting text that looks like markup.
      label->setTextFormat(Qt::PlainText);
      label->setGeometry(rect);
      return label;
    }
    case ControlKind::kStaticIcon: {
      // An icon control takes the size of the icon, whatever the template says.
      auto* label = new QLabel(this);
      const QIcon icon(control.text);
      label->setPixmap(icon.pixmap(32, 32));
      label->setGeometry(rect.x(), rect.y(), 32, 32);
      return label;
    }
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
    case ControlKind::kPushLikeCheckBox: {
      auto* button = new QPushButton(control.text, this);
      button->setGeometry(rect);
      button->setAutoDefault(false);
      // HandleDialogKey decides what Enter does without consulting this flag.
      if (control.kind == ControlKind::kDefPushButton) button->setDefault(true);
      if (control.kind == ControlKind::kPushLikeCheckBox) button->setCheckable(true);
      if (control.styles & kTextLeft) button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 3px;"));
      connect(button, &QAbstractButton::clicked, this, [this, id] { Dispatch(id, Notification::kClicked); });
      return button;
    }
  }
  // A kind outside the cases gets an empty widget, because CreateControls uses the result without
  // a null check.
  return new QWidget(this);
}

}  // namespace platform
