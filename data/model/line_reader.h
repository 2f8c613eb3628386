#pragma once
// Reads a results file line by line, as a text stream would on the system the files
// come from: LF ends a line, a CR directly before it is dropped, and the byte 0x1A
// ends the input.

#include <string>
#include <string_view>
#include <vector>

namespace virelka {

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens path for reading. Only a regular file opens: a folder, FIFO, socket or device
  /// is refused without waiting on it. Returns whether the file is open.
  bool Open(const char* path);
  /// Why the last Open failed: errno of the failed call, or EISDIR / EINVAL for a folder
  /// or another file that is not a regular file; 0 after a successful Open.
  int OpenError() const { return m_openError; }

  /// The next line, without its line end, as a view into the reader's buffer that stays
  /// valid until the next call. The byte after the view is NUL, so the line is also a
  /// NUL-terminated text (which ends early when the line holds a NUL byte). Returns false
  /// at the end of the input (or on a read error), and from then on. A line's bytes are
  /// kept as read, NUL bytes included.
  bool Next(std::string_view& line);

  /// The same, copied into line.
  bool Next(std::string& line);

 private:
  // Reads more of the file behind the bytes not handed out yet, moving them to the
  // front of the buffer and growing it when a line fills it; false at the end of the
  // input or on a read error.
  bool Fill();

  int m_fd = -1;
  int m_openError = 0;
  bool m_ended = false;
  // The bytes read and not yet handed out are m_buffer[m_pos, m_end); the buffer keeps
  // one byte beyond m_end for the NUL after the last line.
  std::vector<char> m_buffer;
  std::size_t m_pos = 0;
  std::size_t m_end = 0;
  std::size_t m_scanned = 0;  // m_buffer[m_pos, m_scanned) holds no LF
};

}  // namespace virelka
