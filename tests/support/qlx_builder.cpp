#include "tests/support/qlx_builder.h"

#include <fstream>
#include <stdexcept>

#include "platform/core/text_encoding.h"

namespace testing_support {

std::string Cp1251Text(const std::vector<std::string>& utf8Lines, LineEnd end) {
  std::string text;
  for (const std::string& line : utf8Lines) {
    text += platform::Utf8ToCp1251(line);
    text += end == LineEnd::kCrLf ? "\r\n" : "\n";
  }
  return text;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string WriteQlx(const std::string& path, const std::vector<std::string>& utf8Lines, LineEnd end) {
  WriteBytes(path, Cp1251Text(utf8Lines, end));
  return path;
}

std::vector<std::string> ExampleEventLines() {
  return {
      "Version 1",
      "@NAME 1,26",
      "@RESULT 27,8",
      "@SPLITS 36",
      "Кубок района, 12 мая",
      "#М21,3 КП,4.200 км",
      "Иванов Иван                0:25:10 6:05 7:12 5:40 6:13",
      "Петров Пётр                0:27:02 6:30 7:01 6:44 6:47",
      "Сидоров Олег                    сн",
      "#Ж21,3 КП,4.200 км",
      "Смирнова Анна              0:31:15 7:20 8:02 7:33 8:20",
  };
}

}  // namespace testing_support
