#pragma once
// A status bar with indicator panes, docked at the bottom of its parent.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/dialogs_qt/command_update.h"

namespace platform {

/// The framework's id for a status bar.
inline constexpr int kStatusBarId = 0xE801;
/// The id range that RepositionBars lays out.
inline constexpr int kFirstControlBarId = 0xE800;
inline constexpr int kLastControlBarId = 0xE8FF;

/// Pane styles.
enum PaneStyle : unsigned {
  kPaneNormal = 0,
  kPaneStretch = 1u << 0,   ///< takes all spare width
  kPaneDisabled = 1u << 1,  ///< text not drawn
};

/// Status bar with indicator panes. Pane 0 normally stretches; the others are sized to
/// their sizing texts. Panes with id 0 take no part in command updates.
class StatusBar : public QWidget, public IdleUpdateTarget {
  Q_OBJECT
 public:
  StatusBar();

  /// Makes the bar a visible child of parent, docked at its bottom, with the given id.
  bool Create(QWidget* parent, int id = kStatusBarId);
  int Id() const { return m_id; }
  /// One pane per id; a non-zero id gets the text loadString(id) as its sizing text,
  /// width and initial text. Id 0 makes an empty pane of width 0.
  bool SetPanes(const std::vector<int>& ids, const std::function<QString(int)>& loadString);
  /// Replaces a pane's id, style and width (pixels).
  void SetPaneInfo(int index, int id, unsigned style, int width);
  void GetPaneInfo(int index, int& id, unsigned& style, int& width) const;
  /// Replaces a pane's text; the pane is redrawn only when the text changes.
  void SetPaneText(int index, const QString& text);
  QString GetPaneText(int index) const;
  int Count() const { return static_cast<int>(m_panes.size()); }
  /// The pane's rectangle in the bar's coordinates.
  QRect PaneRect(int index) const;

  /// The bar's fixed height for its font.
  int BarHeight() const;

  /// The idle-update message. A bar inside a frame window would update against its
  /// frame; here there is none, so the base class does nothing (see UpdatePanesFrom).
  void OnIdleUpdateCmdUI(bool disableIfNoHandler) override;
  /// The command-update pass: every pane with a non-zero id is offered first to the
  /// bar's own handlers and then to target's.
  void UpdatePanesFrom(CommandTarget* target, bool disableIfNoHandler);

  QSize sizeHint() const override;

 protected:
  /// The bar's own update handlers; none by default.
  virtual bool OnCommandUpdate(int id, CommandUpdate& cmdUI);
  void paintEvent(class QPaintEvent* event) override;

 private:
  struct Pane {
    int id = 0;
    unsigned style = kPaneNormal;
    int width = 0;
    QString text;
  };
  std::vector<QRect> PaneRects() const;

  int m_id = kStatusBarId;
  std::vector<Pane> m_panes;
};

/// Lays out the docked control bars among parent's children (ids from first to last):
/// each bar spans the full width at the bottom, at its own height.
void RepositionBars(QWidget* parent, int first = kFirstControlBarId, int last = kLastControlBarId);

}  // namespace platform
