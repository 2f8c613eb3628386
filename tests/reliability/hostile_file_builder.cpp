/*
 * Makes the bytes of a results file in pieces that callers join in order: header, group line, then
 * runner lines.
 */
#include "tests/reliability/hostile_file_builder.h"

#include "platform/core/text_encoding.h"

namespace reliability {

std::string HeaderBytes() {
  std::string bytes;
  for (const char* line : {"Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36", "Title"}) bytes += Line(line);
  return bytes;
}

std::string Line(std::string_view utf8) { return platform::Utf8ToCp1251(utf8) + "\r\n"; }

std::string GroupLine(std::string_view name, std::string_view controls, std::string_view length) {
  return Line("#" + std::string(name) + "," + std::string(controls) + " КП," + std::string(length) + " км");
}

std::string RunnerLine(std::string_view name, std::string_view result, const std::vector<std::string>& legs) {
  std::string line = platform::Utf8ToCp1251(name);
  // Padding follows the conversion so that a Cyrillic letter counts as one byte; a name over 26
  // bytes is cut.
  line.resize(26, ' ');
  // The size test keeps the unsigned subtraction from wrapping: "0:25:10" gets one blank, a result
  // over 8 bytes none.
  line += std::string(result.size() < 8 ? 8 - result.size() : 0, ' ') + std::string(result);
  for (const std::string& leg : legs) line += " " + leg;
  return line + "\r\n";
}

std::vector<std::string> Repeated(std::string_view text, std::size_t count) {
  return std::vector<std::string>(count, std::string(text));
}

}  // namespace reliability
