#pragma once
// A file that lives in memory only, with a path that opens it like any regular file.
// The fuzzers hand each input to readers that take a path; going through memory keeps
// parallel workers from sharing a file name and leaves nothing behind on disk.

#include <string>
#include <string_view>

namespace fuzzing {

class MemoryFile {
 public:
  /// Creates the empty file; Path() is empty when the system offers no memory files.
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  /// Replaces the contents with bytes; false when they could not all be written.
  bool Assign(std::string_view bytes);
  /// A path that opens the file afresh, reading from its first byte.
  const std::string& Path() const { return m_path; }

 private:
  int m_fd = -1;
  std::string m_path;
};

}  // namespace fuzzing
