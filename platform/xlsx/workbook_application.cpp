#include "platform/xlsx/workbook_application.h"

namespace platform::automation {

void WorkbookApplication::Invoke(const Call& call) {
  if (m_quit) throw Error("the application has quit");
  switch (call.member) {
    case Member::kVisible: {
      const bool* visible = std::get_if<bool>(&call.value);
      if (!visible) throw Error("true or false is expected");
      m_visible = *visible;
      while (m_visible && !m_open.empty()) {
        m_deliver(m_open.front());
        m_open.pop_front();
      }
      return;
    }
    case Member::kWorkbooksAdd: m_open.emplace_back().textEncoding = TextEncoding(); return;
    case Member::kWorksheetsAdd:
      if (m_open.empty()) throw Error("no workbook is open");
      m_open.back().AddSheet();
      return;
    case Member::kDisplayAlerts: {
      const bool* alerts = std::get_if<bool>(&call.value);
      if (!alerts) throw Error("true or false is expected");
      m_displayAlerts = *alerts;
      return;
    }
    case Member::kQuit:
      // Workbooks never shown were never seen by the user and hold only a copy of the
      // grid; those that were shown belong to the spreadsheet program now and stay.
      m_quit = true;
      m_open.clear();
      return;
    default:
      if (m_open.empty()) throw Error("no workbook is open");
      m_open.back().ActiveSheet().Apply(call);
      return;
  }
}

}  // namespace platform::automation
