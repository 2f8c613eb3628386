#pragma once
// Dialogs built from a template in dialog units: controls by id, data exchange,
// modeless and modal running, the dialog keyboard and the system menu.

#include <QWidget>
#include <map>
#include <vector>

#include "platform/dialogs_qt/command_update.h"
#include "platform/dialogs_qt/data_exchange.h"
#include "platform/dialogs_qt/dialog_template.h"
#include "platform/dialogs_qt/dialog_units.h"
#include "platform/dialogs_qt/system_menu.h"

class QAbstractButton;
class QEventLoop;
class QPainter;

namespace platform {

/// Control notifications that reach a dialog's handler table.
enum class Notification {
  kClicked,    ///< a button was clicked (BN_CLICKED)
  kSelChange,  ///< the user chose an entry of a drop-down list (CBN_SELCHANGE)
};

/// The size limits a window asks for while it is being sized.
struct MinMaxInfo {
  QSize minTrackSize;  ///< smallest size the user can drag to
};

/// A dialog window. Its controls come from the template when the window is created;
/// derived classes answer the virtual handlers, which stand for the dialog's messages.
class Dialog : public QWidget, public CommandTarget {
  Q_OBJECT
 public:
  explicit Dialog(DialogTemplate dialogTemplate);
  ~Dialog() override;

  /// Creates the window and its controls as a modeless dialog, runs OnInitDialog and
  /// shows the window when the template says visible. False when already created.
  bool Create(QWidget* parent = nullptr);
  /// Creates and runs the dialog modally; returns the code passed to EndDialog.
  int DoModal(QWidget* parent = nullptr);
  /// Ends a modal dialog with result, or destroys a modeless one.
  void EndDialog(int result);
  /// Destroys the window (the object lives on). Emits windowDestroyed.
  void DestroyWindow();
  /// True from Create until the window is destroyed.
  bool IsWindowCreated() const { return m_created; }

  /// The control with that id, or null.
  QWidget* Item(int id) const;
  void SetItemText(int id, const QString& text);
  /// The control's rectangle in the dialog's client coordinates (empty when missing).
  QRect GetItemClientRect(int id) const;
  /// Runs the data exchange: true reads the controls into the fields, false writes them.
  bool UpdateData(bool saveAndValidate = true);
  /// The system menu, or null when the dialog has none.
  SystemMenu* GetSystemMenu();
  /// Pops the system menu up at a global position; a chosen entry reaches OnSysCommand.
  void TrackSystemMenu(const QPoint& globalPos);
  /// Sends a system command to the dialog, as choosing it from the system menu does.
  void SendSystemCommand(int id) { OnSysCommand(id, 0); }
  /// The window size that has the given client size. The frame belongs to the window
  /// manager here and Qt sizes windows by their client area, so both are the same.
  QSize CalcWindowSize(const QSize& client) const { return client; }
  /// Resizes the window without moving it, within its size limits.
  void ResizeWindow(int width, int height);
  /// Dialog base units of the dialog's font.
  DialogBaseUnits BaseUnits() const { return m_baseUnits; }
  /// Buttons of the radio group whose first button has firstId, in template order.
  std::vector<QAbstractButton*> RadioGroup(int firstId) const;

  /// Command-update handlers of the dialog; none by default.
  bool OnCommandUpdate(int id, CommandUpdate& cmdUI) override;

 signals:
  /// The window has been destroyed.
  void windowDestroyed();

 protected:
  /// Runs once the controls exist; the default writes the fields to the controls.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& dx);
  /// Enter (when no push button has the focus) and the OK button; ends the dialog.
  virtual void OnOK();
  /// Esc (when no drop-down list is open) and the Cancel button; ends the dialog.
  virtual void OnCancel();
  /// The close box and the system menu's Close; goes the cancel path.
  virtual void OnClose();
  /// System menu commands; the default carries out the window commands.
  virtual void OnSysCommand(int id, int param);
  /// The handler table of control notifications; true when a handler ran.
  virtual bool OnNotify(int id, Notification code);
  virtual void OnPaint(QPainter& painter);
  virtual void OnSize(int cx, int cy);
  virtual void OnGetMinMaxInfo(MinMaxInfo& info);
  /// Sees every event before it is dispatched; true when it was consumed.
  virtual bool WindowProc(QEvent* event);

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateControl(const ControlTemplate& control, const QRect& rect);
  void Dispatch(int id, Notification code);
  void ApplyMinMaxInfo();
  bool HandleDialogKey(QKeyEvent* key);

  DialogTemplate m_template;
  DialogBaseUnits m_baseUnits;
  std::map<int, QWidget*> m_items;
  std::vector<SystemMenu> m_systemMenu;  // empty or one menu
  bool m_created = false;
  QEventLoop* m_modalLoop = nullptr;
};

}  // namespace platform
