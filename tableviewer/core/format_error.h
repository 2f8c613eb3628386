#pragma once
// The one failure of reading a file's contents.

#include <stdexcept>

namespace tavrino {

/// Thrown while reading a file's lines into groups and tables when the file cannot be taken
/// as a results file; the window reports every such failure as "Ошибка в формате файла".
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tavrino
