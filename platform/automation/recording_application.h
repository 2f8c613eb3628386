#pragma once
// A backend for tests: an application that carries out nothing and lists every statement.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/application.h"

namespace platform::automation {

/// Lists every statement made through it, one line each in the form of DescribeCall, in
/// order. A statement can be made to fail, as a stand-in for an application that went away.
class RecordingApplication : public Application {
 public:
  explicit RecordingApplication(Origin origin = Origin::kStarted) : Application(origin) {}

  /// Every statement tried so far, the failing ones included (Windows-1251).
  const std::vector<std::string>& Calls() const { return m_calls; }
  /// Makes the statement with this 0-based number, and every later one, fail with reason (and
  /// the errno systemError, when not 0).
  void FailFrom(std::size_t index, std::string reason, int systemError = 0);

 protected:
  void Invoke(const Call& call) override;

 private:
  std::vector<std::string> m_calls;
  std::optional<std::size_t> m_failFrom;
  std::string m_failReason;
  int m_failError = 0;
};

}  // namespace platform::automation
