/*
 * Splits a group line at its commas into name, controls text and length text, and reads the number
 * of controls from the second. Fields the line does not reach stay unset, which differs from
 * present but empty.
 */
#include "tableviewer/core/group_info.h"

#include <limits>

namespace tavrino {

bool IsGroupLine(std::string_view line) { return !line.empty() && line.front() == '#'; }

GroupInfo ReadGroupLine(std::string_view line) {
  GroupInfo group;
  // Call this only after IsGroupLine: on an empty line substr throws.
  std::string_view rest = line.substr(1);
  std::size_t comma = rest.find(',');
  group.GroupName.assign(rest.substr(0, comma));
  if (comma == std::string_view::npos) return group;
  rest.remove_prefix(comma + 1);

  comma = rest.find(',');
  group.ControlsText.emplace(rest.substr(0, comma));
  if (comma == std::string_view::npos) return group;
  rest.remove_prefix(comma + 1);

  // Anything after a third comma is dropped.
  group.LengthText.emplace(rest.substr(0, rest.find(',')));
  return group;
}

int NumberOfControls(const std::optional<std::string>& controlsText) {
  if (!controlsText) return 0;
  std::string_view text = *controlsText;
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  long long number = 0;
  constexpr long long kMax = std::numeric_limits<int>::max();
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Checking after each digit stops long before long long could overflow. Text without leading
    // digits gives 0.
    if (number > kMax) return static_cast<int>(kMax);
  }
  // Only digits are read, so the number is never negative: the floor of 0 holds by itself.
  return static_cast<int>(number);
}

}  // namespace tavrino
