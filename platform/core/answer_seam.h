#pragma once
// The test seam of a modal dialog: an answer given beforehand stands in for the user.

#include <optional>
#include <utility>

namespace platform {

/// Holds the next answer of a dialog for a test. While armed, the dialog is not shown:
/// the request is kept for the test to read and the prepared answer is returned once.
template <typename Request, typename Answer>
class AnswerSeam {
 public:
  /// The answer the next request gets (nullopt: as if the user cancelled).
  void Arm(std::optional<Answer> answer) {
    m_armed = true;
    m_answer = std::move(answer);
  }

  /// True when armed: then answer holds the prepared answer, and the seam is disarmed.
  bool Take(const Request& request, std::optional<Answer>& answer) {
    if (!m_armed) return false;
    m_armed = false;
    m_lastRequest = request;
    ++m_answered;
    answer = m_answer;
    return true;
  }

  const Request& LastRequest() const { return m_lastRequest; }
  int AnsweredCount() const { return m_answered; }

 private:
  bool m_armed = false;
  std::optional<Answer> m_answer;
  Request m_lastRequest;
  int m_answered = 0;
};

}  // namespace platform
