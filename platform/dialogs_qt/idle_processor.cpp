/*
 * Hooks the event dispatcher's aboutToBlock signal and, before each wait, passes an idle update to
 * the main window and then its descendants. Widgets opt in by implementing IdleUpdateTarget;
 * others are skipped.
 */
#include "platform/dialogs_qt/idle_processor.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "platform/dialogs_qt/command_update.h"

namespace platform {

IdleProcessor::IdleProcessor(QObject* parent) : QObject(parent) {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleProcessor::OnAboutToBlock);
  }
}

void IdleProcessor::RunIdlePass() {
  // A modal dialog runs its own loop; the main window's items are not updated meanwhile.
  if (m_running || m_mainWindow == nullptr || QApplication::activeModalWidget() != nullptr) return;
  if (!m_mainWindow->isVisible()) return;
  // Guards against re-entry: a handler that spins a nested event loop would reach aboutToBlock
  // again and start a second pass inside this one.
  m_running = true;
  if (auto* target = dynamic_cast<IdleUpdateTarget*>(m_mainWindow.data())) target->OnIdleUpdateCmdUI(true);
  for (QWidget* child : m_mainWindow->findChildren<QWidget*>()) {
    if (auto* target = dynamic_cast<IdleUpdateTarget*>(child)) target->OnIdleUpdateCmdUI(true);
  }
  m_running = false;
}

void IdleProcessor::OnAboutToBlock() {
  RunIdlePass();
  // Emitted even when the pass was skipped.
  emit idlePassDone();
}

}  // namespace platform
