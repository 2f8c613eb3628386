#pragma once
// The failure of an automation call.

#include <stdexcept>
#include <string>

namespace platform::automation {

/// Thrown by a call that the spreadsheet application could not carry out. The message is
/// Windows-1251 text, like every text of ours; once the call has gone through the object
/// model it starts with the statement that failed.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// A failure the system gave a reason for (errno), so a front end can say it in its words.
  Error(const std::string& what, int systemError) : std::runtime_error(what), m_systemError(systemError) {}

  /// The errno behind the failure, 0 when it has none.
  int SystemError() const { return m_systemError; }

 private:
  int m_systemError = 0;
};

}  // namespace platform::automation
