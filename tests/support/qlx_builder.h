#pragma once
// Builds QLX test files from UTF-8 source text, stored as Windows-1251 like real files.

#include <string>
#include <vector>

namespace testing_support {

enum class LineEnd { kLf, kCrLf };

/// The lines converted to Windows-1251 and joined, each followed by the line end.
std::string Cp1251Text(const std::vector<std::string>& utf8Lines, LineEnd end = LineEnd::kCrLf);

/// Writes bytes to path exactly as given.
void WriteBytes(const std::string& path, const std::string& bytes);

/// Writes the lines to path as Windows-1251 and returns path.
std::string WriteQlx(const std::string& path, const std::vector<std::string>& utf8Lines, LineEnd end = LineEnd::kCrLf);

/// The lines of the sample examples/example_event.qlx in UTF-8: the example event with
/// two groups on one course.
std::vector<std::string> ExampleEventLines();

}  // namespace testing_support
