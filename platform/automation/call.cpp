/*
 * Writes a Call out as one line of script-like text, which Application::Perform puts in front of a
 * failure's reason. The line is built from three parts, target, member and value, and the first
 * and last may be missing along with their separators. Nothing here changes the call or reaches a
 * backend.
 */
#include "platform/automation/call.h"

#include <cstdio>

namespace platform::automation {
namespace {

std::string CellText(const CellAddress& cell) {
  return "Cells(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
}

std::string MemberText(Member member) {
  switch (member) {
    case Member::kVisible: return "Visible";
    case Member::kWorkbooksAdd: return "WorkBooks.Add";
    case Member::kFontBold: return "Font.Bold";
    case Member::kFontSize: return "Font.Size";
    case Member::kFontColor: return "Font.Color";
    case Member::kValue: return "Value";
    case Member::kAutofit: return "Autofit";
    case Member::kHorizontalAlignment: return "HorizontalAlignment";
    case Member::kDisplayAlerts: return "DisplayAlerts";
    case Member::kQuit: return "Quit";
    case Member::kWorksheetsAdd: return "Worksheets.Add";
    case Member::kSheetName: return "ActiveSheet.Name";
    case Member::kFreezePanes: return "FreezePanes";
    case Member::kPageOrientation: return "ActiveSheet.PageSetup.Orientation";
    case Member::kFitToPagesWide: return "ActiveSheet.PageSetup.FitToPagesWide";
    case Member::kPrintTitleRows: return "ActiveSheet.PageSetup.PrintTitleRows";
    case Member::kPrintTitleColumns: return "ActiveSheet.PageSetup.PrintTitleColumns";
    case Member::kNumberFormat: return "NumberFormat";
  }
  // Reached only by a value outside the listed members; without a default label, compilers can
  // warn about a new member that has no case.
  return "?";
}

std::string ValueText(const CallValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const double* number = std::get_if<double>(&value)) {
    char text[32];
    // Ten significant digits at most, so 1.0/3 reads 0.3333333333; this is shortened text for a
    // message, and the call keeps the full value.
    std::snprintf(text, sizeof text, "%.10g", *number);
    return text;
  }
  if (const std::string* text = std::get_if<std::string>(&value)) {
    std::string quoted = "\"";
    for (char c : *text) {
      // Quotes and backslashes get a backslash in front, so a"b becomes "a\"b" and the end of the
      // text stays recognisable.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return quoted + "\"";
  }
  return std::string();
}

}  // namespace

std::string DescribeTarget(const Target& target) {
  switch (target.kind) {
    case Target::Kind::kApplication: return std::string();
    case Target::Kind::kCell: return CellText(target.first);
    case Target::Kind::kRange: return "ActiveSheet.Range(" + CellText(target.first) + "," + CellText(target.last) + ")";
    case Target::Kind::kColumn: return "ActiveSheet.Columns.Item(" + std::to_string(target.column) + ")";
  }
  return std::string();
}

std::string DescribeCall(const Call& call) {
  std::string line = DescribeTarget(call.target);
  if (!line.empty()) line += '.';
  line += MemberText(call.member);
  // A call without a value gets no equals sign: Autofit on column 3 reads
  // ActiveSheet.Columns.Item(3).Autofit.
  if (!std::holds_alternative<std::monostate>(call.value)) line += " = " + ValueText(call.value);
  return line;
}

}  // namespace platform::automation
