/*
 * Logs each request before checking whether it can be met, so refused ones are listed too; a
 * started application is both kept here and handed out, which lets its statements be read
 * afterwards.
 */
#include "platform/automation/recording_connector.h"

namespace platform::automation {

std::shared_ptr<Application> RecordingConnector::AttachRunning() {
  m_requests.push_back("AttachRunning");
  if (!m_running) throw Error("no application is running");
  return m_running;
}

std::shared_ptr<Application> RecordingConnector::StartNew() {
  m_requests.push_back("StartNew");
  if (!m_startable) throw Error("the application cannot be started");
  m_started.push_back(std::make_shared<RecordingApplication>(Application::Origin::kStarted));
  return m_started.back();
}

}  // namespace platform::automation
