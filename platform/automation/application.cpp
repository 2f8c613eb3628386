/*
 * Turns each property set or method call on the handles into one Call of target, member and value,
 * which Application::Perform hands to the backend's Invoke. Nothing is buffered here, so
 * statements run at once in the order they are made, and an exception from Invoke reaches the
 * caller. Cells, GetRange and Columns::Item only build handles, without a backend call. Handles
 * hold a reference to the application, so it must outlive them.
 */
#include "platform/automation/application.h"

#include <algorithm>

namespace platform::automation {
namespace {

// A default Target has kind kApplication. Statements about the active sheet use it too, since the
// Member alone says which object is meant.
Target ApplicationTarget() { return Target{}; }

}  // namespace

void Font::SetBold(int bold) { m_application.Perform({m_target, Member::kFontBold, bold}); }
void Font::SetSize(const std::string& points) { m_application.Perform({m_target, Member::kFontSize, points}); }
void Font::SetColor(int bgr) { m_application.Perform({m_target, Member::kFontColor, bgr}); }

void Range::SetValue(std::string_view text) { m_application.Perform({m_target, Member::kValue, std::string(text)}); }
void Range::SetNumber(double number) { m_application.Perform({m_target, Member::kValue, number}); }
void Range::SetHorizontalAlignment(int alignment) {
  m_application.Perform({m_target, Member::kHorizontalAlignment, alignment});
}
void Range::FreezePanes() { m_application.Perform({m_target, Member::kFreezePanes, {}}); }

void PageSetup::SetOrientation(int orientation) {
  m_application.Perform({ApplicationTarget(), Member::kPageOrientation, orientation});
}
void PageSetup::SetFitToPagesWide(int pages) {
  m_application.Perform({ApplicationTarget(), Member::kFitToPagesWide, pages});
}
void PageSetup::SetPrintTitleRows(const std::string& rows) {
  m_application.Perform({ApplicationTarget(), Member::kPrintTitleRows, rows});
}
void PageSetup::SetPrintTitleColumns(const std::string& columns) {
  m_application.Perform({ApplicationTarget(), Member::kPrintTitleColumns, columns});
}

// The call carries no sheet identity, so a handle kept across AddWorksheet names the sheet that is
// active now, not the one it was obtained for.
void Worksheet::SetName(const std::string& name) {
  m_application.Perform({ApplicationTarget(), Member::kSheetName, name});
}

void Column::Autofit() {
  Target target{Target::Kind::kColumn, {}, {}, m_column};
  m_application.Perform({target, Member::kAutofit, {}});
}

void Column::SetHorizontalAlignment(int alignment) {
  Target target{Target::Kind::kColumn, {}, {}, m_column};
  m_application.Perform({target, Member::kHorizontalAlignment, alignment});
}

void Column::SetNumberFormat(const std::string& format) {
  Target target{Target::Kind::kColumn, {}, {}, m_column};
  m_application.Perform({target, Member::kNumberFormat, format});
}

Column Columns::Item(int column) const {
  // Column numbers run from 1 to 16384; 0 or 16385 throws here, before any Call reaches the
  // backend.
  if (column < 1 || column > Application::kMaxColumns) {
    throw Error("ActiveSheet.Columns.Item(" + std::to_string(column) + "): no such column");
  }
  return Column(m_application, column);
}

// The corners may come in either order and may be ranges themselves: Cells(8,1) and Cells(3,5)
// give first {3,1} and last {8,5}. A cell has first equal to last, so the same minimum and maximum
// serve both kinds.
Range Worksheet::GetRange(const Range& corner, const Range& otherCorner) const {
  const Target& a = corner.m_target;
  const Target& b = otherCorner.m_target;
  Target target;
  target.kind = Target::Kind::kRange;
  target.first = {std::min(a.first.row, b.first.row), std::min(a.first.column, b.first.column)};
  target.last = {std::max(a.last.row, b.last.row), std::max(a.last.column, b.last.column)};
  return Range(m_application, target);
}

void Workbooks::Add() { m_application.Perform({ApplicationTarget(), Member::kWorkbooksAdd, {}}); }

Application::~Application() = default;

void Application::AddWorksheet() { Perform({ApplicationTarget(), Member::kWorksheetsAdd, {}}); }

void Application::SetVisible(bool visible) { Perform({ApplicationTarget(), Member::kVisible, visible}); }

Range Application::Cells(int row, int column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
    throw Error("Cells(" + std::to_string(row) + "," + std::to_string(column) + "): no such cell");
  }
  Target target;
  target.kind = Target::Kind::kCell;
  target.first = target.last = {row, column};
  return Range(*this, target);
}

void Application::SetDisplayAlerts(bool alerts) { Perform({ApplicationTarget(), Member::kDisplayAlerts, alerts}); }

void Application::Quit() { Perform({ApplicationTarget(), Member::kQuit, {}}); }

// A failure says why, for the user; which call of the export met it is no part of that.
void Application::Perform(const Call& call) { Invoke(call); }

}  // namespace platform::automation
