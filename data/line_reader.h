#pragma once
// Reads a results file line by line, as a text stream would on the system the files
// come from: LF ends a line, a CR directly before it is dropped, and the byte 0x1A
// ends the input.

#include <string>
#include <vector>

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens path for reading. Only a regular file opens: a folder, FIFO, socket or device
  /// is refused without waiting on it. Returns whether the file is open.
  bool Open(const char* path);

  /// The next line, without its line end, into line. Returns false at the end of the
  /// input (or on a read error), and from then on. A line's bytes are kept as read,
  /// NUL bytes included.
  bool Next(std::string& line);

 private:
  // Refills the buffer; false at the end of the input or on a read error.
  bool Fill();

  int m_fd = -1;
  bool m_ended = false;
  std::vector<char> m_buffer;
  std::size_t m_pos = 0;
  std::size_t m_end = 0;
};
