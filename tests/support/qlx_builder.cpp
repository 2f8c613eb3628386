/*
 * Turns UTF-8 lines into Windows-1251 files, and the sample event back into UTF-8 lines that a
 * test can change and write again. Line ends are added on writing and stripped on reading, so the
 * lines in between carry none.
 */
#include "tests/support/qlx_builder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/text_encoding.h"
#include "tests/support/test_paths.h"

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
  // A failed open also ends here, since it sets the stream's fail state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string WriteQlx(const std::string& path, const std::vector<std::string>& utf8Lines, LineEnd end) {
  WriteBytes(path, Cp1251Text(utf8Lines, end));
  return path;
}

std::vector<std::string> ExampleEventLines() {
  // The committed sample is the one copy of the event; examples/make_samples.py writes it.
  const std::filesystem::path path = ExamplesDir() / "example_event.qlx";
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.eof() && !in) throw std::runtime_error("cannot read " + path.string());
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line end adds no empty line: "a\r\nb\r\n" gives "a" and "b", as start is then 6, the
  // size. Text after the last line end still counts as a line.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(platform::Cp1251ToUtf8(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace testing_support
