/*
 * Shows a row of sunken text panes and keeps their texts and enabled state current. The pane list
 * is the shared state: PaneRects works out the layout from its widths and styles afresh for every
 * paint and partial repaint, so no rectangle can go stale. UpdatePanesFrom walks that list and
 * lends one update object to the handlers, which write back through SetPaneText and SetPaneInfo.
 * Bars do not follow their parent's size by themselves; RepositionBars has to be called for that.
 */
#include "platform/dialogs_qt/status_bar.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/dialogs_qt/edge_painter.h"

namespace platform {

namespace {

// Pixels around the panes and between them.
constexpr int kBarBorderTop = 2;
constexpr int kBarBorderSide = 0;
constexpr int kPaneGap = 2;
constexpr int kPaneEdge = 2;  // sunken edge on each side of a pane's text

// Lets a command handler write to one pane. The index must be set before each handler call,
// because both setters address the pane through it.
class StatusPaneUpdate : public CommandUpdate {
 public:
  explicit StatusPaneUpdate(StatusBar* bar) : m_bar(bar) {}
  void SetText(const QString& text) override { m_bar->SetPaneText(index, text); }
  void Enable(bool on) override {
    int id = 0;
    unsigned style = 0;
    int width = 0;
    m_bar->GetPaneInfo(index, id, style, width);
    // Touches the disabled bit alone, so a stretching pane goes from style 1 to 3 and back to 1
    // without losing its stretch.
    const unsigned wanted = on ? (style & ~kPaneDisabled) : (style | kPaneDisabled);
    if (wanted != style) m_bar->SetPaneInfo(index, id, wanted, width);
    // Set even when the style stays as it was: it records that a handler decided, which keeps
    // UpdatePanesFrom from disabling the pane afterwards.
    m_enableChanged = true;
  }
  bool m_enableChanged = false;

 private:
  StatusBar* m_bar;
};

}  // namespace

StatusBar::StatusBar() : QWidget(nullptr) {}

bool StatusBar::Create(QWidget* parent, int id) {
  if (parent == nullptr) return false;
  m_id = id;
  // The parent comes before the geometry because the bar can inherit its font, and BarHeight
  // depends on the font.
  setParent(parent);
  setObjectName(QStringLiteral("statusBar"));
  setGeometry(0, parent->height() - BarHeight(), parent->width(), BarHeight());
  show();
  return true;
}

bool StatusBar::SetPanes(const std::vector<int>& ids, const std::function<QString(int)>& loadString) {
  m_panes.clear();
  const QFontMetrics metrics(font());
  for (int id : ids) {
    Pane pane;
    pane.id = id;
    if (id != 0) {
      pane.text = loadString ? loadString(id) : QString();
      // Measured once, here. A longer text set later does not widen the pane.
      pane.width = metrics.horizontalAdvance(pane.text);
    }
    m_panes.push_back(pane);
  }
  update();
  return true;
}

void StatusBar::SetPaneInfo(int index, int id, unsigned style, int width) {
  if (index < 0 || index >= Count()) return;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  pane.id = id;
  pane.style = style;
  pane.width = width;
  update();
}

// A bad index leaves the three outputs as the caller set them, so give them values first.
void StatusBar::GetPaneInfo(int index, int& id, unsigned& style, int& width) const {
  if (index < 0 || index >= Count()) return;
  const Pane& pane = m_panes[static_cast<size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void StatusBar::SetPaneText(int index, const QString& text) {
  if (index < 0 || index >= Count()) return;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  if (pane.text == text) return;
  pane.text = text;
  // Widths do not depend on the text, so the neighbours stay put and one rectangle is enough to
  // repaint.
  update(PaneRect(index));
}

QString StatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= Count()) return {};
  return m_panes[static_cast<size_t>(index)].text;
}

int StatusBar::BarHeight() const { return QFontMetrics(font()).height() + 7; }

QSize StatusBar::sizeHint() const { return QSize(200, BarHeight()); }

// Lays the panes out from left to right. In a bar 200 wide with widths 0 (stretching), 30 and 40,
// fixed is 6 + 36 + 46 = 88 and spare is 112, so the panes start at 0, 118 and 154 and are 116, 34
// and 44 wide.
std::vector<QRect> StatusBar::PaneRects() const {
  std::vector<QRect> rects(m_panes.size());
  const int top = kBarBorderTop;
  const int height = std::max(0, this->height() - top);
  int fixed = 0;
  int stretching = 0;
  for (const Pane& pane : m_panes) {
    fixed += pane.width + 2 * kPaneEdge + kPaneGap;
    if (pane.style & kPaneStretch) ++stretching;
  }
  // In a bar that is too narrow spare is 0, and the panes run past the right edge instead of
  // shrinking.
  const int spare = std::max(0, width() - 2 * kBarBorderSide - fixed);
  int x = kBarBorderSide;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    int w = m_panes[i].width + 2 * kPaneEdge;
    if ((m_panes[i].style & kPaneStretch) && stretching > 0) w += spare / stretching;
    rects[i] = QRect(x, top, w, height);
    x += w + kPaneGap;
  }
  return rects;
}

QRect StatusBar::PaneRect(int index) const {
  if (index < 0 || index >= Count()) return {};
  return PaneRects()[static_cast<size_t>(index)];
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const std::vector<QRect> rects = PaneRects();
  for (size_t i = 0; i < m_panes.size(); ++i) {
    DrawEdge(painter, rects[i], EdgeKind::kThinSunken, palette());
    if (m_panes[i].style & kPaneDisabled) continue;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rects[i].adjusted(kPaneEdge, 0, -kPaneEdge, 0), Qt::AlignLeft | Qt::AlignVCenter, m_panes[i].text);
  }
}

void StatusBar::OnIdleUpdateCmdUI(bool) {}

bool StatusBar::OnCommandUpdate(int, CommandUpdate&) { return false; }

// The bar's own handler goes first; target is asked when that one declines. A pane nobody handles
// is disabled if the caller wants it, unless a handler has already called Enable.
void StatusBar::UpdatePanesFrom(CommandTarget* target, bool disableIfNoHandler) {
  StatusPaneUpdate state(this);
  for (int i = 0; i < Count(); ++i) {
    const int id = m_panes[static_cast<size_t>(i)].id;
    if (id == 0) continue;  // separators take no update
    state.id = id;
    state.index = i;
    state.m_enableChanged = false;
    bool handled = OnCommandUpdate(id, state);
    if (!handled && target != nullptr) handled = target->OnCommandUpdate(id, state);
    if (!handled && disableIfNoHandler && !state.m_enableChanged) state.Enable(false);
  }
}

// Stacks the bars upwards in child order: with a parent 300 high and two bars of 20, the first
// gets y 280 and the second 260.
void RepositionBars(QWidget* parent, int first, int last) {
  if (parent == nullptr) return;
  int bottom = parent->height();
  for (QObject* child : parent->children()) {
    auto* bar = qobject_cast<StatusBar*>(child);
    if (bar == nullptr || bar->Id() < first || bar->Id() > last) continue;
    // Asks whether the bar would show once the parent does, so the layout also works before the
    // parent is on screen.
    if (!bar->isVisibleTo(parent)) continue;
    const int height = bar->BarHeight();
    bottom -= height;
    bar->setGeometry(0, bottom, parent->width(), height);
  }
}

}  // namespace platform
