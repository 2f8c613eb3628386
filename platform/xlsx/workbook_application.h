#pragma once
// The workbook backend: an application that builds its workbooks in memory and hands each
// one on (writes it out, and perhaps opens it) once the application is made visible.

#include <deque>
#include <functional>

#include "platform/automation/application.h"
#include "platform/xlsx/sheet_model.h"

namespace platform::automation {

/// Builds workbooks from the statements made through it. Setting `Visible` to true hands
/// every workbook not yet handed on to deliver, oldest first; a handed-on workbook is no
/// longer open here, and statements that need an open workbook then fail. `Quit` ends the
/// application: later statements fail, and nothing that was handed on is touched.
class WorkbookApplication : public Application {
 public:
  /// Receives a finished workbook; throws Error when it cannot take it (the workbook then
  /// stays open here).
  using Deliver = std::function<void(const SheetModel& sheet)>;

  WorkbookApplication(Origin origin, Deliver deliver) : Application(origin), m_deliver(std::move(deliver)) {}

  /// Workbooks added and not yet handed on, oldest first; the last one is the active one.
  bool Visible() const { return m_visible; }
  bool DisplayAlerts() const { return m_displayAlerts; }

 protected:
  void Invoke(const Call& call) override;

 private:
  Deliver m_deliver;
  std::deque<SheetModel> m_open;  ///< a deque: adding one never copies the others
  bool m_visible = false;
  bool m_displayAlerts = true;
  bool m_quit = false;
};

}  // namespace platform::automation
