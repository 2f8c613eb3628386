/*
 * Logs each call before deciding whether it fails, so failing statements stay listed.
 */
#include "platform/automation/recording_application.h"

namespace platform::automation {

void RecordingApplication::FailFrom(std::size_t index, std::string reason, int systemError) {
  m_failFrom = index;
  m_failReason = std::move(reason);
  m_failError = systemError;
}

void RecordingApplication::Invoke(const Call& call) {
  m_calls.push_back(DescribeCall(call));
  // With index 2, the third call brings the size to 3 and throws.
  if (m_failFrom && m_calls.size() > *m_failFrom) throw Error(m_failReason, m_failError);
}

}  // namespace platform::automation
