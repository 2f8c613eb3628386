#pragma once
// A connector for tests that hands out recording applications and lists what was asked of it.

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/connector.h"
#include "platform/automation/recording_application.h"

namespace platform::automation {

/// Attaches to the running application a test sets, if any, and starts new recording
/// applications while starting is allowed.
class RecordingConnector : public Connector {
 public:
  /// The application to attach to; null (the default) makes attaching fail.
  void SetRunning(std::shared_ptr<RecordingApplication> running) { m_running = std::move(running); }
  /// Whether starting a new application succeeds (it does by default).
  void SetStartable(bool startable) { m_startable = startable; }

  std::shared_ptr<Application> AttachRunning() override;
  std::shared_ptr<Application> StartNew() override;

  /// "AttachRunning" and "StartNew", in the order they were asked for.
  const std::vector<std::string>& Requests() const { return m_requests; }
  /// The applications started so far, oldest first.
  const std::vector<std::shared_ptr<RecordingApplication>>& Started() const { return m_started; }

 private:
  std::shared_ptr<RecordingApplication> m_running;
  bool m_startable = true;
  std::vector<std::string> m_requests;
  std::vector<std::shared_ptr<RecordingApplication>> m_started;
};

}  // namespace platform::automation
